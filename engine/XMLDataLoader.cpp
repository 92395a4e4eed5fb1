/*
 * Reads and writes the game's XML data: player settings, controls and volumes through PlayerFile,
 * the shipped definitions (physics, power-ups, map objects, level list, tips) and map files, which
 * LoadMap turns into engine sprites and spawn points and SaveMap writes back. Enumerations travel
 * as words through the name tables below, each lookup falling back to a fixed default for an
 * unknown word or value. Numbers are written in the classic locale. A map is known by its
 * foreground image path, and its XML is that path with the last three characters replaced by
 * "xml". Most loads report a file object that cannot be made with EngineError and then leave their
 * outputs as they were.
 */
#include "engine/XMLDataLoader.h"

#include <algorithm>
#include <iterator>
#include <locale>
#include <memory>
#include <new>
#include <sstream>

#include "common/GameLog.h"
#include "common/PlayerFile.h"
#include "common/XmlElementReader.h"
#include "core/SpriteDef.h"
#include "engine/EngineError.h"
#include "engine/GameEngine.h"
#include "engine/media/InputManager.h"
#include "core/Sprite.h"
#include "gameplay/Map.h"
#include "interfaces/ArenaGeometry.h"
#include "interfaces/PhysicDefines.h"
#include "platform/Files.h"

namespace {

// name="text" for an attribute whose text is no number (a whole one, or with isUnsigned one not
// below 0); "" for a number or no text.
std::string NotANumber(const XmlElementReader& element, const char* name, bool isUnsigned = false) {
    const std::string text = element.String(name);
    const bool reads = isUnsigned ? XmlElementReader::ParseUInt(text).has_value()
                                  : XmlElementReader::ParseInt(text).has_value();
    // The condition groups as (text.empty() || reads). With isUnsigned, button="x5" and
    // button="-2" both come back quoted in full, while an absent or empty button gives "" because
    // no number was given.
    return text.empty() || reads ? std::string() : std::string(name) + "=\"" + text + "\"";
}

// Relative paths, resolved against the process's current directory; kMapFolder ends in '/' so that
// joining it with a file name gives a path and SaveMap's prefix test works.
const char* const kPowerUpFile = "./data/game_entities/power_ups/power_ups.xml";
const char* const kMapObjectFile = "./maps/map_objects/map_objects.xml";
const char* const kMapFolder = "./maps/";

struct ColourKeyEntry {
    const char* name;
    std::uint32_t value;
};

// Both colour-key lookups search this table front to back, so the first entry for a name or a
// value is the one used.
const ColourKeyEntry kColourKeys[] = {
    {"BLACK", 0xFF000000}, {"OFFBLACK", 0xFF000001}, {"WHITE", 0xFFFFFFFF}, {"BROWN", 0xFF811F22},
    {"ICE", 0xFFB7BCD1},   {"CRAZY", 0xFFF5D7B1},    {"JAPAN", 0xFF968B7E}, {"RED", 0xFFFF0000},
};

// Indexed by value; BLANK_BONUS (0) has no word in the data files.
const char* const kBonusTypes[] = {
    nullptr,
    "HEALTH_BONUS",
    "FUEL_BONUS",
    "SPECIAL_BONUS",
    "FREEZE_BONUS",
    "BOMB_BONUS",
    "CALTROP_BONUS",
    "CALTROP1_BONUS",
    "STAR_BONUS",
    "DEATHBALL_LARGE_BONUS",
    "DEATHBALL_MED_BONUS",
    "DEATHBALL_SMALL_BONUS",
    "COIN_GOLD_BONUS",
    "COIN_SILVER_BONUS",
    "COIN_BRONZE_BONUS",
    "BUBBLE_LARGE_BONUS",
    "BUBBLE_MED_BONUS",
    "BUBBLE_SMALL_BONUS",
};

const char* const kBehaviours[] = {"BEHAVE_WAIT", "BEHAVE_DESTROY", "BEHAVE_WRAP", "BEHAVE_RESPAWN"};

// Indexed by value; 0 is no control.
const char* const kControls[] = {
    "NONE",
    "P1_THRUST", "P1_ROTATE_LEFT", "P1_ROTATE_RIGHT", "P1_SPECIAL",
    "P2_THRUST", "P2_ROTATE_LEFT", "P2_ROTATE_RIGHT", "P2_SPECIAL",
    "P3_THRUST", "P3_ROTATE_LEFT", "P3_ROTATE_RIGHT", "P3_SPECIAL",
    "P4_THRUST", "P4_ROTATE_LEFT", "P4_ROTATE_RIGHT", "P4_SPECIAL",
};

// The counts come from the tables themselves, so the lookup loops cover any word added to a table.
constexpr std::int32_t kBonusTypeCount = static_cast<std::int32_t>(std::size(kBonusTypes));
constexpr std::int32_t kBehaviourCount = static_cast<std::int32_t>(std::size(kBehaviours));
constexpr std::int32_t kControlCount = static_cast<std::int32_t>(std::size(kControls));

// Insertion in the classic locale, the counterpart of the reader's extraction.
template <class T>
std::string WriteNumber(T value) {
    std::ostringstream out;
    // The classic locale keeps a user locale from writing 1234 as "1,234" or 0.5 as "0,5". Floats
    // keep the stream's default six significant digits, so 1234567.0f is written "1.23457e+06".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// The name of a map whose file has its name element without a name.
const char* const kUnnamedMap = "user map";

// A data-file object that cannot be made is reported with the method's own text; the method
// then leaves its outputs alone.
std::unique_ptr<XmlFile> OpenFile(const std::string& path, const char* failureText) {
    // With nothrow, new gives null only when allocation fails. MapName passes a null failureText
    // so that this failure is not reported.
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file && failureText) EngineError(failureText);
    return file;
}

// Volume levels run 0..10: 15 becomes 10 and -3 becomes 0.
std::int32_t ClampLevel(std::int32_t level) { return std::clamp(level, 0, 10); }

// A name that stays inside the folder it is put in: no folder separators, not one of the two
// dot names.
bool IsPlainFileName(const std::string& name) {
    // For example, "arena.xml" passes, while "sub/arena.xml", "..\x.xml", "." and ".." do not.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// A map's foreground file name as the map list may hold it: a plain file name with a
// three-letter extension, so that the XML name made from it by the rename stays beside it.
bool IsMapFileName(const std::string& fg) {
    // The dot must sit fourth from the end. "arena.png" passes (its '.' is at index 5 of 9), while
    // "map.jpeg" and "map" do not. So MapXmlPath's swap of the last three characters turns
    // "arena.png" into "arena.xml".
    return IsPlainFileName(fg) && fg.size() >= 4 && fg[fg.size() - 4] == '.';
}

// Half-open bounds: x runs from 0 to kArenaWidth - 1 and y likewise, so x == kArenaWidth is
// already off the arena.
bool OnArena(std::int32_t x, std::int32_t y) { return x >= 0 && x < kArenaWidth && y >= 0 && y < kArenaHeight; }

void LogOffArena(const std::string& xmlPath, const char* what, std::int32_t x, std::int32_t y) {
    XmlFile::LogError(std::string(what) + " off the arena in " + xmlPath + ": " + XMLDataLoader::IntToText(x) +
                      "," + XMLDataLoader::IntToText(y));
}

// The attributes of an animation or obstacle element, as read.
struct MapSpriteAttrs {
    std::string image;
    std::int32_t width = 0, height = 0, frameWidth = 0, frameHeight = 0, fps = 0;
    std::int32_t x = 0, y = 0, centerX = 0, centerY = 0;
    float scaleX = 0.0f, scaleY = 0.0f;
    float waitAnimate = 0.0f, waitSpread = 0.0f;
};

MapSpriteAttrs ReadMapSprite(const XmlElementReader& element) {
    MapSpriteAttrs a;
    a.image = element.String("image");
    a.width = element.Int("width");
    a.height = element.Int("height");
    a.frameWidth = element.Int("framewidth");
    a.frameHeight = element.Int("frameheight");
    a.fps = element.Int("fps");
    a.x = element.Int("coordX");
    a.y = element.Int("coordY");
    a.centerX = element.Int("centerX");
    a.centerY = element.Int("centerY");
    // Whole numbers in the file.
    a.scaleX = static_cast<float>(element.Int("scaleX"));
    a.scaleY = static_cast<float>(element.Int("scaleY"));
    a.waitAnimate = element.Float("waitanimate");
    a.waitSpread = element.Float("waitspread");
    return a;
}

// The sprite of an animation or obstacle; a frame height of 0 or below keeps one row.
SpriteDef MapSpriteDef(const MapSpriteAttrs& a, std::uint32_t colourKey, SpriteLayer layer) {
    // Fields left out of the designated initialisers, frame height among them, keep SpriteDef's
    // own defaults.
    SpriteDef def{.image = a.image,
                  .textureWidth = a.width,
                  .textureHeight = a.height,
                  .frameWidth = a.frameWidth,
                  .fps = a.fps,
                  .position = {a.x, a.y},
                  .pivot = {a.centerX, a.centerY},
                  .scale = {a.scaleX, a.scaleY},
                  .colourKey = colourKey,
                  .layer = layer};
    if (a.frameHeight > 0) def.frameHeight = a.frameHeight;
    return def;
}

// Foreground animations and obstacles span their whole image when no frame width is given, and
// are drawn at their own size when either scale is missing; background animations take both as
// read.
void ApplyForegroundDefaults(MapSpriteAttrs& a) {
    // For example, width 64 with framewidth 0 gives a single frame 64 pixels wide.
    if (a.frameWidth == 0) a.frameWidth = a.width;
    // A missing scale resets both: scaleX 2 with scaleY 0 becomes 1 by 1, and the 2 is dropped.
    if (a.scaleX == 0.0f || a.scaleY == 0.0f) {
        a.scaleX = 1.0f;
        a.scaleY = 1.0f;
    }
}

}  // namespace

// Swaps the last three characters for "xml" without checking that they follow a dot:
// "./maps/arena.png" gives "./maps/arena.xml". A path shorter than three characters gives false
// and leaves xmlPath unchanged.
bool XMLDataLoader::MapXmlPath(const std::string& mapPath, std::string& xmlPath) {
    if (mapPath.size() < 3) return false;
    xmlPath = mapPath.substr(0, mapPath.size() - 3) + "xml";
    return true;
}

XMLDataLoader::XMLDataLoader(GameEngine& engine) : engine_(engine) {}

XMLDataLoader::~XMLDataLoader() = default;

// A missing or unparsable attribute reads as 0, so it cannot be told from a written 0. The float
// and unsigned readers below behave the same way.
std::int32_t XMLDataLoader::AttrToInt(const XmlFile& file, const XmlElement* element, const std::string& name) {
    return XmlElementReader::ParseInt(file.GetAttribute(element, name)).value_or(0);
}

float XMLDataLoader::AttrToFloat(const XmlFile& file, const XmlElement* element, const std::string& name) {
    return XmlElementReader::ParseFloat(file.GetAttribute(element, name)).value_or(0.0f);
}

std::uint32_t XMLDataLoader::AttrToUnsigned(const XmlFile& file, const XmlElement* element, const std::string& name) {
    return XmlElementReader::ParseUInt(file.GetAttribute(element, name)).value_or(0);
}

std::string XMLDataLoader::IntToText(std::int32_t value) { return WriteNumber(value); }

std::string XMLDataLoader::UnsignedToText(std::uint32_t value) { return WriteNumber(value); }

std::string XMLDataLoader::FloatToText(float value) { return WriteNumber(value); }

// Names must match exactly, case included; an unknown name gives the BLACK value, the table's
// first entry.
std::uint32_t XMLDataLoader::ColourKeyFromName(const std::string& name) {
    for (const ColourKeyEntry& entry : kColourKeys) {
        if (name == entry.name) return entry.value;
    }
    return 0xFF000000;
}

// A key that is not in the table is named "BLACK", so saving it and loading it back yields the
// BLACK value.
std::string XMLDataLoader::ColourKeyName(std::uint32_t colourKey) {
    for (const ColourKeyEntry& entry : kColourKeys) {
        if (colourKey == entry.value) return entry.name;
    }
    return "BLACK";
}

// The loop starts at 1 because entry 0 is null and stands for BLANK_BONUS. An unknown word becomes
// HEALTH_BONUS.
std::int32_t XMLDataLoader::BonusTypeFromName(const std::string& name) {
    for (std::int32_t type = 1; type < kBonusTypeCount; ++type) {
        if (name == kBonusTypes[type]) return type;
    }
    return HEALTH_BONUS;
}

// Out-of-range types, BLANK_BONUS (0) among them, are written as HEALTH_BONUS's word and so read
// back as health bonuses.
std::string XMLDataLoader::BonusTypeName(std::int32_t bonusType) {
    if (bonusType >= 1 && bonusType < kBonusTypeCount) return kBonusTypes[bonusType];
    return kBonusTypes[HEALTH_BONUS];
}

// The table index is the enum value; an unknown word gives BEHAVE_WAIT.
std::int32_t XMLDataLoader::BehaviourFromName(const std::string& name) {
    for (std::int32_t behaviour = 0; behaviour < kBehaviourCount; ++behaviour) {
        if (name == kBehaviours[behaviour]) return behaviour;
    }
    return BEHAVE_WAIT;
}

std::string XMLDataLoader::BehaviourName(std::int32_t behaviour) {
    if (behaviour >= 0 && behaviour < kBehaviourCount) return kBehaviours[behaviour];
    return kBehaviours[BEHAVE_WAIT];
}

// The loop starts at 1, so "NONE" and any unknown word both fall through to 0, meaning no control.
std::int32_t XMLDataLoader::ControlFromName(const std::string& name) {
    for (std::int32_t action = 1; action < kControlCount; ++action) {
        if (name == kControls[action]) return action;
    }
    return 0;
}

// Any action outside 1..16 is named "NONE".
std::string XMLDataLoader::ControlName(std::int32_t action) {
    if (action >= 1 && action < kControlCount) return kControls[action];
    return kControls[0];
}

void XMLDataLoader::LoadSettings(Settings& settings, const std::string& path) {
    // Each default is the value already held, so an attribute the file lacks leaves that setting
    // as it was.
    const auto read = [&settings](XmlFile& file) {
        const XmlElementReader root(file.GetRoot("settings"));
        settings.firsttime = root.Int("firsttime", settings.firsttime);
        settings.webpage = root.String("webpage", settings.webpage);
    };
    // Only a file object that cannot be made is reported; other results of Read are not reported
    // here.
    if (PlayerFile(path).Read(read) == PlayerFile::Result::NoFileObject) EngineError("could not load node data");
}

SaveAnswer XMLDataLoader::SaveSettings(const Settings& settings, const std::string& path) {
    PlayerFile file(path);
    // Answer turns Write's result into the caller's SaveAnswer. Unlike the other saves, no
    // EngineError is raised here.
    return file.Answer(file.Write("the settings", [&settings](XmlFile& xml) {
        if (!xml.GetRoot("settings")) xml.AddRoot("settings");
        XmlElement* root = xml.GetRoot("settings");
        xml.SetAttribute(root, "firsttime", IntToText(settings.firsttime));
        xml.SetAttribute(root, "webpage", settings.webpage);
    }));
}

void XMLDataLoader::LoadControls(ControlBindings& bindings, const std::string& path) {
    // What the player's own file gives, as it reads, and its controls in file order (a control
    // given twice stands where its later entry, the one that wins, stands).
    ControlBindings players;
    std::vector<std::int32_t> fileOrder;
    const auto read = [&](XmlFile& file) {
        // Only the file at path itself counts as the player's own. Entries from any other file
        // that Read passes are taken as they stand.
        const bool own = file.GetPath() == path;
        for (const XmlElementReader control : XmlElementReader(file.GetRoot("controls")).Children("control")) {
            ControlBinding binding;
            binding.action = ControlFromName(control.String("input"));
            binding.button = control.UInt("button");
            binding.deviceNumber = control.Int("device_number");
            binding.device = control.Int("input_device");
            binding.value = control.Int("value");
            if (own) {
                // A number that does not read would leave a control on no input without a word:
                // the entry as shipped stands in.
                std::string unread;
                // For example, a P1_THRUST entry with button="x5" and value="?" logs "P1_THRUST
                // has button="x5", value="?", which is no number".
                for (const std::string& text :
                     {NotANumber(control, "button", true), NotANumber(control, "device_number"),
                      NotANumber(control, "input_device"), NotANumber(control, "value")}) {
                    if (!text.empty()) unread += (unread.empty() ? "" : ", ") + text;
                }
                if (!unread.empty()) {
                    WriteGameLog(path + ": " + ControlName(binding.action) + " has " + unread +
                                 ", which is no number; its shipped binding stands in");
                    // Skipping also keeps the action out of players and fileOrder, so whatever an
                    // earlier file gave for it stays in bindings, and it claims its input later,
                    // among the controls not from the own file.
                    continue;
                }
                players[binding.action] = binding;
                // Erase then append moves a repeated action to its last position: P1_THRUST,
                // P1_SPECIAL, P1_THRUST gives the order P1_SPECIAL, P1_THRUST.
                std::erase(fileOrder, binding.action);
                fileOrder.push_back(binding.action);
            }
            // Every file writes here, so a later file's entry replaces an earlier one for the same
            // action.
            bindings[binding.action] = binding;
        }
    };
    if (PlayerFile(path).Read(read) == PlayerFile::Result::NoFileObject) {
        EngineError("could not load player controls");
        return;
    }
    // One input drives one control: two controls on one key would move together, and one of
    // them, in the player's eyes, would be dead. The first to claim an input keeps it: the
    // player's entries in file order, then the controls the file leaves to the shipped one; each
    // later claimant stays unbound.
    std::vector<std::int32_t> claims = fileOrder;
    // Controls given only by another file follow, in the iteration order of bindings.
    for (const auto& [action, binding] : bindings) {
        if (!players.count(action)) claims.push_back(action);
    }
    ControlBindings claimed;
    for (const std::int32_t action : claims) {
        // Actions outside kFirstControl..kLastControl take part in no clash check and stay in
        // bindings as read.
        if (action < kFirstControl || action > kLastControl) continue;
        ControlBinding& binding = bindings[action];
        // An input is the device, button, value and device number together, and FindBinding looks
        // for an earlier claimant holding the same one. For example, P1_THRUST and then P2_THRUST
        // on the same key leaves P2_THRUST unbound, logged as holding P1_THRUST's input.
        const ControlAction owner = InputManager::FindBinding(
            claimed, InputCode{binding.device, binding.button, binding.value, binding.deviceNumber});
        if (owner != CONTROL_NONE) {
            WriteGameLog(path + ": " + ControlName(action) + " is left unbound: its " +
                         (players.count(action) ? "input is " + ControlName(owner) + "'s, given earlier"
                                                : "shipped input is " + ControlName(owner) + "'s") +
                         " in this file");
            // The reset keeps only the action, so the caller's bindings show the control with no
            // input; it is still entered in claimed.
            binding = ControlBinding{.action = action};
        }
        claimed[action] = binding;
    }
}

SaveAnswer XMLDataLoader::SaveControls(const ControlBindings& bindings, const std::string& path) {
    const auto write = [&bindings](XmlFile& file) {
        if (!file.GetRoot("controls")) file.AddRoot("controls");
        XmlElement* root = file.GetRoot("controls");
        // ReplaceChildren's elements are filled in step with the loop, one per binding, in the
        // iteration order of bindings.
        const std::vector<XmlElement*> controls = file.ReplaceChildren(root, "control", bindings.size());
        std::size_t i = 0;
        for (const auto& [action, binding] : bindings) {
            XmlElement* control = controls[i++];
            file.SetAttribute(control, "input", ControlName(action));
            file.SetAttribute(control, "button", UnsignedToText(binding.button));
            file.SetAttribute(control, "device_number", IntToText(binding.deviceNumber));
            file.SetAttribute(control, "input_device", IntToText(binding.device));
            file.SetAttribute(control, "value", IntToText(binding.value));
        }
    };
    PlayerFile file(path);
    // Only NoFileObject raises EngineError; every result still reaches the caller through Answer.
    const PlayerFile::Result result = file.Write("the control bindings", write);
    if (result == PlayerFile::Result::NoFileObject) EngineError("could not save player");
    return file.Answer(result);
}

void XMLDataLoader::LoadVolume(std::int32_t& music, std::int32_t& sfx, const std::string& path) {
    // Silent where no file says otherwise, as the sound manager starts.
    std::int32_t musicRead = 0;
    std::int32_t sfxRead = 0;
    const auto read = [&](XmlFile& file) {
        const XmlElementReader volume = XmlElementReader(file.GetRoot("settings")).Child("volume");
        // The held value is the default, so a missing attribute keeps 0 or whatever an earlier
        // file gave.
        musicRead = volume.Int("music", musicRead);
        sfxRead = volume.Int("sfx", sfxRead);
    };
    if (PlayerFile(path).Read(read) == PlayerFile::Result::NoFileObject) {
        EngineError("could not load volume settings");
        return;
    }
    // The sound manager turns a level into a gain; outside 0..10 that is no number or louder
    // than full scale.
    music = ClampLevel(musicRead);
    sfx = ClampLevel(sfxRead);
}

SaveAnswer XMLDataLoader::SaveVolume(std::int32_t music, std::int32_t sfx, const std::string& path) {
    const auto write = [music, sfx](XmlFile& file) {
        if (!file.GetRoot("settings")) file.AddRoot("settings");
        XmlElement* root = file.GetRoot("settings");
        // Any volume children are replaced by a single one. The levels are written as given,
        // without clamping, and are clamped again on the next load.
        XmlElement* volume = file.ReplaceChildren(root, "volume", 1).front();
        file.SetAttribute(volume, "music", IntToText(music));
        file.SetAttribute(volume, "sfx", IntToText(sfx));
    };
    PlayerFile file(path);
    const PlayerFile::Result result = file.Write("the volumes", write);
    if (result == PlayerFile::Result::NoFileObject) EngineError("could not save volume settings");
    return file.Answer(result);
}

void XMLDataLoader::LoadPhysicDefines(const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not init physic defines");
    if (!file) return;
    const XmlElementReader root(file->GetRoot("physic_defines"));
    // A file without a physic_defines root leaves the engine's values unchanged.
    if (!root.Exists()) return;
    // Keys in the record's order; the first element of each name counts.
    auto real = [&](const char* key) { return root.Child(key).Float("value"); };
    auto whole = [&](const char* key) { return root.Child(key).Int("value"); };
    // Writes straight into the engine's PhysicDefines, one field at a time.
    PhysicDefines& d = *engine_.GetPhysicDefines();
    d.TERMINALVELOCITY = real("TERMINALVELOCITY");
    d.ROTATION_ACCELERATION = real("ROTATION_ACCELERATION");
    d.MAX_ROTATION_VELOCITY = real("MAX_ROTATION_VELOCITY");
    d.DAMPING_CONSTANT = real("DAMPING_CONSTANT");
    d.DAMPING_CONSTANT_THRUST = real("DAMPING_CONSTANT_THRUST");
    d.GRAVITY_CONSTANT = real("GRAVITY_CONSTANT");
    d.THRUST_CONSTANT = real("THRUST_CONSTANT");
    // The ship size is read as whole numbers; the other defines are read as floats.
    d.SHIP_WIDTH = whole("SHIP_WIDTH");
    d.SHIP_HEIGHT = whole("SHIP_HEIGHT");
    d.SHIP_MASS = real("SHIP_MASS");
    d.SHIP_ELASTICITY = real("SHIP_ELASTICITY");
    d.MOVEMENT_OF_INERTIA = real("MOVEMENT_OF_INERTIA");
    d.WALL_VELOCITY = real("WALL_VELOCITY");
    // A whole number, so "0.5" is off.
    d.SET_ROTATION_INERTIA = whole("SET_ROTATION_INERTIA") != 0;
}

void XMLDataLoader::LoadPowerUps(PowerUpDefs& definitions) {
    // Keyed by bonus type: a type given twice keeps its later entry, and an unknown type word
    // lands on HEALTH_BONUS and replaces that entry.
    std::unique_ptr<XmlFile> file = OpenFile(kPowerUpFile, "could not power up details file");
    if (!file) return;
    for (const XmlElementReader element : XmlElementReader(file->GetRoot("power_ups")).Children("power_up")) {
        PowerUpDef definition;
        definition.image = element.String("image");
        definition.width = element.Int("width");
        definition.height = element.Int("height");
        definition.framewidth = element.Int("framewidth");
        definition.fps = element.Int("fps");
        // Here the colour key is a number, while map objects and animations give theirs by name.
        definition.alpha = element.UInt("alpha");
        definitions[static_cast<BonusType>(BonusTypeFromName(element.String("type")))] = definition;
    }
}

void XMLDataLoader::LoadMapObjects(std::vector<Sprite*>& palette) {
    std::unique_ptr<XmlFile> file = OpenFile(kMapObjectFile, "could not fg object list");
    if (!file) return;
    // Appends without clearing; palette holds the pointers that CreateObject returns.
    for (const XmlElementReader object : XmlElementReader(file->GetRoot("mapobjects")).Children("object")) {
        palette.push_back(engine_.CreateObject({.image = object.String("image"),
                                                .textureWidth = object.Int("width"),
                                                .textureHeight = object.Int("height"),
                                                .frameWidth = object.Int("framewidth"),
                                                .fps = object.Int("fps"),
                                                .colourKey = ColourKeyFromName(object.String("alpha")),
                                                .layer = LAYER_FG_ANIM}));
    }
}

void XMLDataLoader::LoadLevelList(LevelList& levels, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not load level list");
    if (!file) return;
    for (const XmlElementReader level : XmlElementReader(file->GetRoot("levels")).Children("level")) {
        // A map listed twice keeps its last select value; neither text is checked.
        levels[level.String("map")] = level.String("select");
    }
}

void XMLDataLoader::LoadGameTips(std::vector<GameTip>& tips, const std::string& path) {
    // Appends in file order, after any tips already in the vector.
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not load node data");
    if (!file) return;
    for (const XmlElementReader element : XmlElementReader(file->GetRoot("game_tips")).Children("tip")) {
        GameTip tip;
        tip.image = element.String("image");
        tip.message = element.String("message");
        tips.push_back(tip);
    }
}

void XMLDataLoader::ListMaps(std::vector<std::string>& mapFiles) {
    mapFiles.clear();
    // Each file is opened under its full path rather than from inside ./maps: the current
    // directory is the whole process's, and the sound thread opens files by relative paths.
    for (const std::string& name : platform::ListFiles(kMapFolder, ".xml")) {
        std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(kMapFolder + name, name));
        if (!file) continue;
        const std::string fg = XmlElementReader(file->GetRoot("map")).Child("image").String("fg");
        // An empty fg is skipped without a log.
        if (fg.empty()) continue;
        if (!IsMapFileName(fg)) {
            XmlFile::LogError("Map foreground is no plain file name in " + name + ":" + fg);
            continue;
        }
        // The listed entry is the foreground image path, not the XML just read. "a.xml" with fg
        // "b.png" lists "./maps/b.png", and MapXmlPath later leads from that to "./maps/b.xml".
        mapFiles.push_back(kMapFolder + fg);
    }
}

std::string XMLDataLoader::MapName(const std::string& mapPath) {
    std::string xmlPath;
    // Every failure gives an empty string with no EngineError. A name element without a name
    // attribute gives "user map"; no name element at all gives "".
    if (!MapXmlPath(mapPath, xmlPath)) return {};
    std::unique_ptr<XmlFile> file = OpenFile(xmlPath, nullptr);
    if (!file) return {};
    const XmlElementReader name = XmlElementReader(file->GetRoot("map")).Child("name");
    return name.Exists() ? name.String("name", kUnnamedMap) : std::string();
}

std::int32_t XMLDataLoader::AddMapPowerUp(Map* map, std::int32_t bonusType, std::int32_t x, std::int32_t y) {
    // The bonus type is stored without a range check.
    if (!map) return -1;
    PowerUpSpawn spawn;
    spawn.bonusType = bonusType;
    spawn.x = x;
    spawn.y = y;
    return map->AddPowerUpSpawn(spawn);
}

void XMLDataLoader::LoadMap(Map* map) {
    if (!map) return;
    // Sprite::GetName is read as the map's image path, and the XML path is derived from it.
    const std::string& mapPath = map->Sprite::GetName();
    std::string xmlPath;
    if (!MapXmlPath(mapPath, xmlPath)) {
        XmlFile::LogError("File failed to load:" + mapPath + "\n");
        return;
    }
    std::unique_ptr<XmlFile> file = OpenFile(xmlPath, "could not load map");
    if (!file) return;
    const XmlElementReader root(file->GetRoot("map"));

    if (const XmlElementReader name = root.Child("name"); name.Exists()) {
        // The map's colour key is a number here, while animations below give theirs by name.
        map->SetColourKey(name.UInt("alpha"));
        map->SetName(name.String("name", kUnnamedMap));
        map->SetDescription(name.String("description", "no description"));
    }

    // The background is always made arena-sized and one frame wide, whatever the image's own size.
    if (const XmlElementReader image = root.Child("image"); image.Exists()) {
        map->SetBackground(engine_.CreateObject({.image = image.String("bg"),
                                                 .textureWidth = kArenaWidth,
                                                 .textureHeight = kArenaHeight,
                                                 .frameWidth = kArenaWidth,
                                                 .colourKey = image.UInt("alpha"),
                                                 .layer = LAYER_BACKGROUND}));
    }

    const XmlElementReader elements = root.Child("map_elements");

    // An animation: made, set up and put on its layer; the caller registers it with the map.
    auto makeAnimation = [&](const XmlElementReader& element, bool foreground) {
        MapSpriteAttrs a = ReadMapSprite(element);
        if (foreground) ApplyForegroundDefaults(a);
        Sprite* sprite = engine_.CreateObject(MapSpriteDef(a, ColourKeyFromName(element.String("alpha")),
                                                           foreground ? LAYER_FG_ANIM : LAYER_BG_ANIM));
        sprite->SetLoopPause(a.waitAnimate, a.waitSpread);
        sprite->SetVelocity(element.Float("veloX"), element.Float("veloY"));
        // An unknown behave word gives BEHAVE_WAIT. Velocity is read as floats with no default
        // applied.
        sprite->SetBehaviour(static_cast<SpriteBehaviour>(BehaviourFromName(element.String("behave"))));
        return sprite;
    };

    // Each kind is added in file order, foreground animations first.
    for (const XmlElementReader e : elements.Children("fg_anim")) map->AddFgAnim(makeAnimation(e, true));
    for (const XmlElementReader e : elements.Children("bg_anim")) map->AddBgAnim(makeAnimation(e, false));
    // A spawn point off the arena would put a ship or a power-up where nothing can reach it and
    // the walls do not hold it.
    for (const XmlElementReader e : elements.Children("powerup")) {
        const std::int32_t x = e.Int("coordX");
        const std::int32_t y = e.Int("coordY");
        // For example, coordX 0 with coordY equal to kArenaHeight is logged and dropped, and the
        // rest of the map still loads.
        if (!OnArena(x, y)) {
            LogOffArena(xmlPath, "Power-up spawn point", x, y);
            continue;
        }
        // An unknown type word spawns a health bonus.
        AddMapPowerUp(map, BonusTypeFromName(e.String("type")), x, y);
    }
    for (const XmlElementReader e : elements.Children("spawn_point")) {
        const std::int32_t x = e.Int("coordX");
        const std::int32_t y = e.Int("coordY");
        if (!OnArena(x, y)) {
            LogOffArena(xmlPath, "Ship spawn point", x, y);
            continue;
        }
        map->AddShipSpawn(x, y);
    }
    // Obstacles take the foreground defaults, but unlike animations no velocity or behaviour is
    // read for them.
    for (const XmlElementReader e : elements.Children("obsticle")) {
        MapSpriteAttrs a = ReadMapSprite(e);
        ApplyForegroundDefaults(a);
        // The obstacle's key is a number, not a name.
        Sprite* sprite = engine_.CreateObject(MapSpriteDef(a, e.UInt("alpha"), LAYER_OBSTACLE));
        sprite->SetLoopPause(a.waitAnimate, a.waitSpread);
        map->AddObstacle(sprite);
    }
}

bool XMLDataLoader::SaveMap(Map* map) {
    if (!map) return false;
    const std::string& mapPath = map->Sprite::GetName();
    std::string xmlPath;
    // The map editor writes where the map came from; a path from a data file or a plug-in must
    // not make it write anywhere but ./maps.
    if (!MapXmlPath(mapPath, xmlPath) || xmlPath.rfind(kMapFolder, 0) != 0 ||
        !IsPlainFileName(xmlPath.substr(std::string(kMapFolder).size()))) {
        XmlFile::LogSaveFailure(mapPath, "not a file of the maps folder");
        return false;
    }
    // Only the name's two attributes, the animations, the power-ups and the ship spawns are
    // written below. The image element, the name's alpha and the obstacles stay as the opened file
    // holds them.
    std::unique_ptr<XmlFile> file = OpenFile(xmlPath, "could not save map");
    if (!file) return false;
    // Each element is fetched again after AddRoot or AddChild rather than taken from them.
    if (!file->GetRoot("map")) file->AddRoot("map");
    XmlElement* root = file->GetRoot("map");
    if (!file->FirstChild(root, "name")) file->AddChild(root, "name");
    XmlElement* name = file->FirstChild(root, "name");
    file->SetAttribute(name, "name", map->GetName());
    file->SetAttribute(name, "description", map->GetDescription());
    if (!file->FirstChild(root, "map_elements")) file->AddChild(root, "map_elements");
    XmlElement* elements = file->FirstChild(root, "map_elements");

    // Every attribute a load reads of an animation, so that a saved map reads back as it was.
    auto writeAnimations = [&](const char* kind, const std::vector<Sprite*>& sprites) {
        // The returned elements are filled in step with sprites, one element per sprite.
        const std::vector<XmlElement*> written = file->ReplaceChildren(elements, kind, sprites.size());
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const Sprite* sprite = sprites[i];
            XmlElement* e = written[i];
            const Vec2i size = sprite->GetTextureSize();
            // A drifting animation is written where it started, not where it has drifted to.
            const Vec2i position = map->GetAnimHome(sprite);
            const Vec2 scale = sprite->GetScale();
            const Vec2i pivot = sprite->GetPivot();
            const Vec2 velocity = sprite->GetVelocity();
            file->SetAttribute(e, "image", sprite->GetName());
            file->SetAttribute(e, "width", IntToText(size.x));
            file->SetAttribute(e, "height", IntToText(size.y));
            file->SetAttribute(e, "framewidth", IntToText(sprite->GetFrameWidth()));
            file->SetAttribute(e, "fps", IntToText(sprite->GetFps()));
            file->SetAttribute(e, "coordX", IntToText(position.x));
            file->SetAttribute(e, "coordY", IntToText(position.y));
            file->SetAttribute(e, "scaleX", FloatToText(scale.x));
            file->SetAttribute(e, "scaleY", FloatToText(scale.y));
            // The colour key goes out as a name; a key that is not in the name table is written as
            // "BLACK".
            file->SetAttribute(e, "alpha", ColourKeyName(sprite->GetColourKey()));
            file->SetAttribute(e, "waitanimate", FloatToText(sprite->GetLoopPauseBase()));
            file->SetAttribute(e, "waitspread", FloatToText(sprite->GetLoopPauseSpread()));
            file->SetAttribute(e, "centerX", IntToText(pivot.x));
            file->SetAttribute(e, "centerY", IntToText(pivot.y));
            file->SetAttribute(e, "frameheight", IntToText(sprite->GetFrameHeight()));
            file->SetAttribute(e, "veloX", FloatToText(velocity.x));
            file->SetAttribute(e, "veloY", FloatToText(velocity.y));
            file->SetAttribute(e, "behave", BehaviourName(sprite->GetBehaviour()));
        }
    };
    writeAnimations("fg_anim", map->GetFgAnims());
    writeAnimations("bg_anim", map->GetBgAnims());

    const std::vector<PowerUpSpawn>& powerUps = map->GetPowerUpSpawns();
    // Spawn points are written as stored, without the arena check that LoadMap applies; the next
    // load drops any point off the arena.
    const std::vector<XmlElement*> powerUpElements = file->ReplaceChildren(elements, "powerup", powerUps.size());
    for (std::size_t i = 0; i < powerUps.size(); ++i) {
        file->SetAttribute(powerUpElements[i], "type", BonusTypeName(powerUps[i].bonusType));
        file->SetAttribute(powerUpElements[i], "coordX", IntToText(powerUps[i].x));
        file->SetAttribute(powerUpElements[i], "coordY", IntToText(powerUps[i].y));
    }

    const std::vector<Vec2i>& ships = map->GetShipSpawns();
    const std::vector<XmlElement*> shipElements = file->ReplaceChildren(elements, "spawn_point", ships.size());
    for (std::size_t i = 0; i < ships.size(); ++i) {
        file->SetAttribute(shipElements[i], "coordX", IntToText(ships[i].x));
        file->SetAttribute(shipElements[i], "coordY", IntToText(ships[i].y));
    }

    // The method returns the result of Save. A refused path or a file object that cannot be made
    // gives false before anything is written.
    return file->Save();
}
