#pragma once
// The engine's reader and writer of XML data files: one method per file or kind of file, each
// opening its own XmlFile, turning attribute text into typed values and handing the results to
// the caller. It keeps nothing between calls. A file that does not load leaves the outputs as
// each method says, with a line in the parser log as the only trace.
//
// The data files spell enumerated values as upper-case words (colour keys, bonus types, sprite
// behaviours, control actions) and numbers as decimal text; the conversions below are shared
// by every file method.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/PlayerFile.h"
#include "common/XmlFile.h"
#include "engine/AnnounceScreen.h"
#include "engine/GameTip.h"
#include "engine/HudImage.h"
#include "engine/MenuScreen.h"
#include "engine/PowerUpDef.h"
#include "engine/Settings.h"
#include "gameplay/ParticleTemplate.h"
#include "gameplay/ai/AINode.h"
#include "interfaces/BonusType.h"
#include "interfaces/InputCodes.h"
#include "interfaces/SpriteLayer.h"

class GameEngine;
class Map;
class Sprite;

// The map from map path to the picture of the level-selection screen, in byte order of the path.
using LevelList = std::map<std::string, std::string>;
// One definition per bonus type, ascending.
using PowerUpDefs = std::map<BonusType, PowerUpDef>;

class XMLDataLoader {
public:
    explicit XMLDataLoader(GameEngine& engine);
    ~XMLDataLoader();
    XMLDataLoader(const XMLDataLoader&) = delete;
    XMLDataLoader& operator=(const XMLDataLoader&) = delete;

    // Attribute conversions. Empty, absent or unreadable text gives 0; a number is read from
    // the start of the text (leading blanks skipped, reading stops at the first other
    // character: "12px" is 12, "3.9" is 3 for the whole-number readers). Decimal only: "0x10"
    // is 0. A number outside the type's range gives 0, and so does a negative text for the
    // unsigned reader. The same as XmlElementReader's reads with the default 0; new readers use
    // that, bound to one element.
    static std::int32_t AttrToInt(const XmlFile& file, const XmlElement* element, const std::string& name);
    static float AttrToFloat(const XmlFile& file, const XmlElement* element, const std::string& name);
    static std::uint32_t AttrToUnsigned(const XmlFile& file, const XmlElement* element, const std::string& name);

    // Decimal text; floats in general format with six significant digits, no trailing zeros and
    // no decimal point for whole values (1.0 is "1").
    static std::string IntToText(std::int32_t value);
    static std::string UnsignedToText(std::uint32_t value);
    static std::string FloatToText(float value);

    // Name tables, compared exactly and case-sensitively. Each has a fall-back for any word or
    // value outside it: colour keys BLACK, bonus types HEALTH_BONUS (1), behaviours
    // BEHAVE_WAIT (0), control actions NONE (0).
    static std::uint32_t ColourKeyFromName(const std::string& name);
    static std::string ColourKeyName(std::uint32_t colourKey);
    static std::int32_t BonusTypeFromName(const std::string& name);
    static std::string BonusTypeName(std::int32_t bonusType);
    static std::int32_t BehaviourFromName(const std::string& name);
    static std::string BehaviourName(std::int32_t behaviour);
    static std::int32_t ControlFromName(const std::string& name);
    static std::string ControlName(std::int32_t action);

    // The players' own files: settings, control bindings, volumes. Each is read from its shipped
    // file ("shipped/" before the name) and then from the player's over it, and written to the
    // player's; a player's file that does not read is kept beside and replaced (see PlayerFile).

    // "./data/players/init.xml": `firsttime` and `webpage` from the root `settings`; what the
    // files do not give stays as the record had it.
    void LoadSettings(Settings& settings, const std::string& path);
    // Sets `firsttime` and `webpage` on the root `settings` (added when missing); every other
    // attribute and child stays. Answers whether the file holds them now, and if not, why.
    SaveAnswer SaveSettings(const Settings& settings, const std::string& path);

    // "./data/players/player_controls.xml": adds each `control` under its action, a later one
    // (the player's over the shipped) replacing an earlier; the map is not cleared first. No two
    // controls end on one input: the first to give it keeps it (the player's entries in file
    // order, then the shipped ones the player's file leaves out), and each other one is left
    // unbound with a game-log line.
    void LoadControls(ControlBindings& bindings, const std::string& path);
    // Replaces every `control` by one per binding, in ascending order of the action. Answers
    // whether the file holds them now, and if not, why (the game log says so too).
    SaveAnswer SaveControls(const ControlBindings& bindings, const std::string& path);

    // "./data/players/volume_settings.xml": both levels from the `volume` of the root
    // `settings`, each held to 0..10; a level no file gives is 0.
    void LoadVolume(std::int32_t& music, std::int32_t& sfx, const std::string& path);
    // Replaces every `volume` by one; other children of `settings` stay. Answers whether the file
    // holds them now, and if not, why.
    SaveAnswer SaveVolume(std::int32_t music, std::int32_t sfx, const std::string& path);

    // "./data/physics/physic_defines.xml" into the engine's physics constants: each key is the
    // first child of that name under `physic_defines`; a missing key stores 0. Without the root
    // the record is left as it was.
    void LoadPhysicDefines(const std::string& path);

    // "./data/game_entities/power_ups/power_ups.xml": one definition per `power_up`, a later one
    // of the same type replacing an earlier.
    void LoadPowerUps(PowerUpDefs& definitions);
    // "./maps/map_objects/map_objects.xml", the map editor's palette: one sprite per `object`,
    // added to the engine's object list (which owns it) on the foreground-animation layer at
    // (0, 0), and appended to the palette.
    void LoadMapObjects(std::vector<Sprite*>& palette);

    // The map list: clears it and fills it with "./maps/" + the `fg` of each map file in ./maps,
    // in byte order of the file names. A file that does not load (logged with its bare name),
    // has no `map` root or `image` element, or whose `fg` is empty adds nothing; an `fg` that is
    // no plain file name with a three-letter extension is skipped with a parser-log line, so
    // nothing derived from it can lead out of ./maps. The current directory is never changed.
    void ListMaps(std::vector<std::string>& mapFiles);

    // Fills the map from the XML file of its path (its sprite name with the last three characters
    // made "xml"): name, description and colour key, the background, the animations, the
    // obstacles and the spawn points, with the defaults of the map file for anything absent.
    // Every sprite made is appended to the engine's object list, which owns it. A file that does
    // not load, or a path too short to name one, leaves the map as it was with a parser-log
    // line; a spawn point off the 1024 x 768 arena is left out with a parser-log line. Never
    // writes the file.
    void LoadMap(Map* map);

    // The name LoadMap gives the map of that path, read from its XML file alone: empty when the
    // file does not load or has no name element. Nothing else is read and no sprite is made.
    std::string MapName(const std::string& mapPath);

    // Adds a power-up spawn point of that bonus type and place to the map, free; answers its id.
    std::int32_t AddMapPowerUp(Map* map, std::int32_t bonusType, std::int32_t x, std::int32_t y);

    // Writes the map's name and description, its animations (all that a load reads of them) and
    // its spawn points into its XML file; the `image` element, the obstacles and anything else
    // stay as they were. A missing file is created. Only a file directly in ./maps is written:
    // any other path is refused with a parser-log line. Answers whether the file was written.
    bool SaveMap(Map* map);
    // The map's XML file: its path with the last three characters replaced by "xml". False for a
    // path too short to name one.
    static bool MapXmlPath(const std::string& mapPath, std::string& xmlPath);

    // "./data/GUI/menus/LevelSelect/LevelList.xml": each `level` sets the picture of its map.
    void LoadLevelList(LevelList& levels, const std::string& path);
    // "./data/GUI/menus/game_tips/gametips.xml": appends one tip per `tip`, in file order.
    void LoadGameTips(std::vector<GameTip>& tips, const std::string& path);

    // --- The particle templates (XMLDataLoaderParticles.cpp) ---
    // "./data/particles/particles.xml": appends one record per `particle` under the root
    // `particles`, in file order, with the file's fall-backs applied (see ParticleTemplate).
    // Types are not checked here: the particle system skips names it does not know.
    void LoadParticles(std::vector<ParticleTemplate>& templates);

    // --- In-game display layouts (XMLDataLoaderHud.cpp) ---
    // Appends one record per `hud_image` of the root `hud`, in file order; the list is not
    // cleared first. A missing number reads as 0, a missing text as empty, `alpha` as a decimal
    // ARGB number. A file without the root (missing, empty, cut short, garbage) reads nothing and
    // shows the box "hud xml filename not found" captioned "xml file not found"; the answer says
    // whether the root was there.
    bool LoadHud(std::vector<HudImage>& images, const std::string& path);
    // Replaces every `hud_image` of the root `hud` (made when missing) by one per record, in
    // list order, with every attribute the reader reads (`alpha` as a decimal number, so the file
    // reads back as the records); the root's other content stays.
    void SaveHud(const std::vector<HudImage>& images, const std::string& path);

    // --- Menu screens (XMLDataLoaderMenus.cpp) ---
    // A menu screen file into out: the root `menu_screen`, its `menu_box` children and their
    // `box_item` children in document order, each attribute optional (see MenuScreen.h for the
    // defaults). Answers whether the file had its root; without one (a file that is missing,
    // empty, cut short, garbage or of another kind) out is left as it was.
    bool LoadMenuScreen(MenuScreen& out, const std::string& path);
#ifdef QUORVEL_DEVELOPER
    // Writes the record into the file (made when missing): the root's attributes, then every
    // `menu_box` replaced by one per box of the record with its items, every field written, so
    // the file reads back as the record. Other content of the root stays.
    void SaveMenuScreen(const MenuScreen& screen, const std::string& path);
#endif

#ifdef QUORVEL_COMPUTER_PLAYERS
    // AI-node graph files (the computer players' build only).
    // Whether the file exists and parses as XML; the document is dropped.
    static bool CanLoad(const std::string& path);
    // Replaces every `AINode` under the root `NodeList` (added when missing) by one per node, in
    // order, each with its `AIChild` links; other content stays. False when the file could not be
    // written, or its file object not made ("could not save Node Data").
    static bool SaveNodes(const std::vector<AINode>& nodes, const std::string& path);
    // Appends the file's nodes, checked: a node off the arena or repeating an id is left out, a
    // link to no node of the file or with a cost that is negative or no finite number is left out
    // (one game-log line names what was left out), and the nodes take ids by their place in the
    // vector, their links following. False, with nothing appended, when the file has no root
    // `NodeList` or its file object cannot be made ("could not load node data").
    static bool LoadNodes(std::vector<AINode>& nodes, const std::string& path);
#endif

    // --- Announcer screens (XMLDataLoaderAnnouncer.cpp) ---
    // An announcer screen file: the three values of the root `announce` (a negative display time
    // reads as 0: -1 is the announcer's own mark of a strip that only rests), then one element
    // per `element` in file order, APPENDED to the screen's list (the caller empties it first).
    // An element's framewidth of 0 or nothing is its width; an empty entrance or exit is "FADE".
    // A file without the root leaves the record as it was.
    void LoadAnnounceScreen(AnnounceScreen& screen, const std::string& path);

private:
    GameEngine& engine_;
};
