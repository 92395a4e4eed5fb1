#include "engine/XMLDataLoader.h"

#include <algorithm>
#include <iterator>
#include <locale>
#include <memory>
#include <new>
#include <sstream>

#include "engine/EngineError.h"
#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "gameplay/Map.h"
#include "interfaces/PhysicDefines.h"
#include "platform/Files.h"

namespace {

const char* const kPowerUpFile = "./data/game_entities/power_ups/power_ups.xml";
const char* const kMapObjectFile = "./maps/map_objects/map_objects.xml";
const char* const kMapFolder = "./maps/";

// The arena every map is drawn on and collided with.
constexpr std::int32_t kArenaWidth = 1024;
constexpr std::int32_t kArenaHeight = 768;

struct ColourKeyEntry {
    const char* name;
    std::uint32_t value;
};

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

constexpr std::int32_t kBonusTypeCount = static_cast<std::int32_t>(std::size(kBonusTypes));
constexpr std::int32_t kBehaviourCount = static_cast<std::int32_t>(std::size(kBehaviours));
constexpr std::int32_t kControlCount = static_cast<std::int32_t>(std::size(kControls));

// Stream extraction from the start of the text in the classic locale, so a player's locale
// can never turn "0.5" into 0; a failed or overflowing read gives 0.
template <class T>
T ReadNumber(const std::string& text) {
    if (text.empty()) return T(0);
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    return in.fail() ? T(0) : value;
}

template <class T>
std::string WriteNumber(T value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// A data-file object that cannot be made is reported with the method's own text; the method
// then leaves its outputs alone.
std::unique_ptr<XmlFile> OpenFile(const std::string& path, const char* failureText) {
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file && failureText) EngineError(failureText);
    return file;
}

std::int32_t ClampLevel(std::int32_t level) { return std::clamp(level, 0, 10); }

// A name that stays inside the folder it is put in: no folder separators, not one of the two
// dot names.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// A map's foreground file name as the map list may hold it: a plain file name with a
// three-letter extension, so that the XML name made from it by the rename stays beside it.
bool IsMapFileName(const std::string& fg) {
    return IsPlainFileName(fg) && fg.size() >= 4 && fg[fg.size() - 4] == '.';
}

// The map's XML file: its path with the last three characters replaced by "xml". A path too short
// for that names no file.
bool MapXmlPath(const std::string& mapPath, std::string& xmlPath) {
    if (mapPath.size() < 3) return false;
    xmlPath = mapPath.substr(0, mapPath.size() - 3) + "xml";
    return true;
}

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

MapSpriteAttrs ReadMapSprite(const XmlFile& file, const XmlElement* element) {
    MapSpriteAttrs a;
    a.image = file.GetAttribute(element, "image");
    a.width = XMLDataLoader::AttrToInt(file, element, "width");
    a.height = XMLDataLoader::AttrToInt(file, element, "height");
    a.frameWidth = XMLDataLoader::AttrToInt(file, element, "framewidth");
    a.frameHeight = XMLDataLoader::AttrToInt(file, element, "frameheight");
    a.fps = XMLDataLoader::AttrToInt(file, element, "fps");
    a.x = XMLDataLoader::AttrToInt(file, element, "coordX");
    a.y = XMLDataLoader::AttrToInt(file, element, "coordY");
    a.centerX = XMLDataLoader::AttrToInt(file, element, "centerX");
    a.centerY = XMLDataLoader::AttrToInt(file, element, "centerY");
    // Whole numbers in the file.
    a.scaleX = static_cast<float>(XMLDataLoader::AttrToInt(file, element, "scaleX"));
    a.scaleY = static_cast<float>(XMLDataLoader::AttrToInt(file, element, "scaleY"));
    a.waitAnimate = XMLDataLoader::AttrToFloat(file, element, "waitanimate");
    a.waitSpread = XMLDataLoader::AttrToFloat(file, element, "waitspread");
    return a;
}

// Foreground animations and obstacles span their whole image when no frame width is given, and
// are drawn at their own size when either scale is missing; background animations take both as
// read.
void ApplyForegroundDefaults(MapSpriteAttrs& a) {
    if (a.frameWidth == 0) a.frameWidth = a.width;
    if (a.scaleX == 0.0f || a.scaleY == 0.0f) {
        a.scaleX = 1.0f;
        a.scaleY = 1.0f;
    }
}

}  // namespace

XMLDataLoader::XMLDataLoader(GameEngine& engine) : engine_(engine) {}

XMLDataLoader::~XMLDataLoader() = default;

std::int32_t XMLDataLoader::AttrToInt(const XmlFile& file, const XmlElement* element, const std::string& name) {
    return ReadNumber<std::int32_t>(file.GetAttribute(element, name));
}

float XMLDataLoader::AttrToFloat(const XmlFile& file, const XmlElement* element, const std::string& name) {
    return ReadNumber<float>(file.GetAttribute(element, name));
}

std::uint32_t XMLDataLoader::AttrToUnsigned(const XmlFile& file, const XmlElement* element, const std::string& name) {
    const std::string text = file.GetAttribute(element, name);
    // The stream would wrap "-1" round to 4294967295, an opaque white colour or a pad code out
    // of nowhere: a negative number is no unsigned number.
    const std::string::size_type first = text.find_first_not_of(" \t\n\r\f\v");
    if (first != std::string::npos && text[first] == '-') return 0;
    return ReadNumber<std::uint32_t>(text);
}

std::string XMLDataLoader::IntToText(std::int32_t value) { return WriteNumber(value); }

std::string XMLDataLoader::UnsignedToText(std::uint32_t value) { return WriteNumber(value); }

std::string XMLDataLoader::FloatToText(float value) { return WriteNumber(value); }

std::uint32_t XMLDataLoader::ColourKeyFromName(const std::string& name) {
    for (const ColourKeyEntry& entry : kColourKeys) {
        if (name == entry.name) return entry.value;
    }
    return 0xFF000000;
}

std::string XMLDataLoader::ColourKeyName(std::uint32_t colourKey) {
    for (const ColourKeyEntry& entry : kColourKeys) {
        if (colourKey == entry.value) return entry.name;
    }
    return "BLACK";
}

std::int32_t XMLDataLoader::BonusTypeFromName(const std::string& name) {
    for (std::int32_t type = 1; type < kBonusTypeCount; ++type) {
        if (name == kBonusTypes[type]) return type;
    }
    return HEALTH_BONUS;
}

std::string XMLDataLoader::BonusTypeName(std::int32_t bonusType) {
    if (bonusType >= 1 && bonusType < kBonusTypeCount) return kBonusTypes[bonusType];
    return kBonusTypes[HEALTH_BONUS];
}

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

std::int32_t XMLDataLoader::ControlFromName(const std::string& name) {
    for (std::int32_t action = 1; action < kControlCount; ++action) {
        if (name == kControls[action]) return action;
    }
    return 0;
}

std::string XMLDataLoader::ControlName(std::int32_t action) {
    if (action >= 1 && action < kControlCount) return kControls[action];
    return kControls[0];
}

void XMLDataLoader::LoadSettings(Settings& settings, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not load node data");
    if (!file) return;
    XmlElement* root = file->GetRoot("settings");
    if (!root) return;
    settings.firsttime = AttrToInt(*file, root, "firsttime");
    settings.webpage = file->GetAttribute(root, "webpage");
}

void XMLDataLoader::SaveSettings(const Settings& settings, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, nullptr);
    if (!file) return;
    if (!file->GetRoot("settings")) file->AddRoot("settings");
    XmlElement* root = file->GetRoot("settings");
    file->SetAttribute(root, "firsttime", IntToText(settings.firsttime));
    file->SetAttribute(root, "webpage", settings.webpage);
    file->Save();
}

void XMLDataLoader::LoadControls(ControlBindings& bindings, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not load player controls");
    if (!file) return;
    XmlElement* root = file->GetRoot("controls");
    for (XmlElement* control = file->FirstChild(root, "control"); control;
         control = file->NextSibling(control, "control")) {
        ControlBinding binding;
        binding.action = ControlFromName(file->GetAttribute(control, "input"));
        binding.button = AttrToUnsigned(*file, control, "button");
        binding.deviceNumber = AttrToInt(*file, control, "device_number");
        binding.device = AttrToInt(*file, control, "input_device");
        binding.value = AttrToInt(*file, control, "value");
        bindings[binding.action] = binding;
    }
}

void XMLDataLoader::SaveControls(const ControlBindings& bindings, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not save player");
    if (!file) return;
    if (!file->GetRoot("controls")) file->AddRoot("controls");
    XmlElement* root = file->GetRoot("controls");
    file->RemoveChildren(root, "control");
    for (std::size_t i = 0; i < bindings.size(); ++i) file->AddChild(root, "control");
    XmlElement* control = file->FirstChild(root, "control");
    for (const auto& [action, binding] : bindings) {
        file->SetAttribute(control, "input", ControlName(action));
        file->SetAttribute(control, "button", UnsignedToText(binding.button));
        file->SetAttribute(control, "device_number", IntToText(binding.deviceNumber));
        file->SetAttribute(control, "input_device", IntToText(binding.device));
        file->SetAttribute(control, "value", IntToText(binding.value));
        control = file->NextSibling(control, "control");
    }
    file->Save();
}

void XMLDataLoader::LoadVolume(std::int32_t& music, std::int32_t& sfx, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not load volume settings");
    if (!file) return;
    XmlElement* volume = file->FirstChild(file->GetRoot("settings"), "volume");
    // The sound manager turns a level into a gain; outside 0..10 that is no number or louder
    // than full scale.
    music = ClampLevel(AttrToInt(*file, volume, "music"));
    sfx = ClampLevel(AttrToInt(*file, volume, "sfx"));
}

void XMLDataLoader::SaveVolume(std::int32_t music, std::int32_t sfx, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not save volume settings");
    if (!file) return;
    if (!file->GetRoot("settings")) file->AddRoot("settings");
    XmlElement* root = file->GetRoot("settings");
    file->RemoveChildren(root, "volume");
    file->AddChild(root, "volume");
    XmlElement* volume = file->FirstChild(root, "volume");
    file->SetAttribute(volume, "music", IntToText(music));
    file->SetAttribute(volume, "sfx", IntToText(sfx));
    file->Save();
}

void XMLDataLoader::LoadPhysicDefines(const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not init physic defines");
    if (!file) return;
    XmlElement* root = file->GetRoot("physic_defines");
    if (!root) return;
    // Keys in the record's order; the first element of each name counts.
    auto value = [&](const char* key) -> const XmlElement* { return file->FirstChild(root, key); };
    const XmlFile& f = *file;
    PhysicDefines& d = *engine_.GetPhysicDefines();
    d.TERMINALVELOCITY = AttrToFloat(f, value("TERMINALVELOCITY"), "value");
    d.ROTATION_ACCELERATION = AttrToFloat(f, value("ROTATION_ACCELERATION"), "value");
    d.MAX_ROTATION_VELOCITY = AttrToFloat(f, value("MAX_ROTATION_VELOCITY"), "value");
    d.DAMPING_CONSTANT = AttrToFloat(f, value("DAMPING_CONSTANT"), "value");
    d.DAMPING_CONSTANT_THRUST = AttrToFloat(f, value("DAMPING_CONSTANT_THRUST"), "value");
    d.GRAVITY_CONSTANT = AttrToFloat(f, value("GRAVITY_CONSTANT"), "value");
    d.THRUST_CONSTANT = AttrToFloat(f, value("THRUST_CONSTANT"), "value");
    d.SHIP_WIDTH = AttrToInt(f, value("SHIP_WIDTH"), "value");
    d.SHIP_HEIGHT = AttrToInt(f, value("SHIP_HEIGHT"), "value");
    d.SHIP_MASS = AttrToFloat(f, value("SHIP_MASS"), "value");
    d.SHIP_ELASTICITY = AttrToFloat(f, value("SHIP_ELASTICITY"), "value");
    d.MOVEMENT_OF_INERTIA = AttrToFloat(f, value("MOVEMENT_OF_INERTIA"), "value");
    d.WALL_VELOCITY = AttrToFloat(f, value("WALL_VELOCITY"), "value");
    d.SET_ROTATION_INERTIA = AttrToInt(f, value("SET_ROTATION_INERTIA"), "value") != 0;
}

void XMLDataLoader::LoadPowerUps(PowerUpDefs& definitions) {
    std::unique_ptr<XmlFile> file = OpenFile(kPowerUpFile, "could not power up details file");
    if (!file) return;
    XmlElement* root = file->GetRoot("power_ups");
    for (XmlElement* element = file->FirstChild(root, "power_up"); element;
         element = file->NextSibling(element, "power_up")) {
        PowerUpDef definition;
        definition.image = file->GetAttribute(element, "image");
        definition.width = AttrToInt(*file, element, "width");
        definition.height = AttrToInt(*file, element, "height");
        definition.framewidth = AttrToInt(*file, element, "framewidth");
        definition.fps = AttrToInt(*file, element, "fps");
        definition.alpha = AttrToUnsigned(*file, element, "alpha");
        const auto type = static_cast<BonusType>(BonusTypeFromName(file->GetAttribute(element, "type")));
        definitions[type] = definition;
    }
}

void XMLDataLoader::LoadMapObjects(std::vector<Sprite*>& palette) {
    std::unique_ptr<XmlFile> file = OpenFile(kMapObjectFile, "could not fg object list");
    if (!file) return;
    XmlElement* root = file->GetRoot("mapobjects");
    for (XmlElement* object = file->FirstChild(root, "object"); object; object = file->NextSibling(object, "object")) {
        const std::string image = file->GetAttribute(object, "image");
        const std::int32_t width = AttrToInt(*file, object, "width");
        const std::int32_t height = AttrToInt(*file, object, "height");
        const std::int32_t frameWidth = AttrToInt(*file, object, "framewidth");
        const std::int32_t fps = AttrToInt(*file, object, "fps");
        const std::uint32_t colourKey = ColourKeyFromName(file->GetAttribute(object, "alpha"));
        Sprite* sprite = new Sprite();
        engine_.AddObject(sprite);
        engine_.InitSprite(sprite, image, width, height, frameWidth, fps, 0, 0, 0, 0, 1.0f, 1.0f, colourKey);
        sprite->SetLayer(LAYER_FG_ANIM);
        palette.push_back(sprite);
    }
}

void XMLDataLoader::LoadLevelList(LevelList& levels, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not load level list");
    if (!file) return;
    XmlElement* root = file->GetRoot("levels");
    for (XmlElement* level = file->FirstChild(root, "level"); level; level = file->NextSibling(level, "level")) {
        levels[file->GetAttribute(level, "map")] = file->GetAttribute(level, "select");
    }
}

void XMLDataLoader::LoadGameTips(std::vector<GameTip>& tips, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenFile(path, "could not load node data");
    if (!file) return;
    XmlElement* root = file->GetRoot("game_tips");
    for (XmlElement* element = file->FirstChild(root, "tip"); element; element = file->NextSibling(element, "tip")) {
        GameTip tip;
        tip.image = file->GetAttribute(element, "image");
        tip.message = file->GetAttribute(element, "message");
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
        const std::string fg = file->GetAttribute(file->FirstChild(file->GetRoot("map"), "image"), "fg");
        if (fg.empty()) continue;
        if (!IsMapFileName(fg)) {
            XmlFile::LogError("Map foreground is no plain file name in " + name + ":" + fg);
            continue;
        }
        mapFiles.push_back(kMapFolder + fg);
    }
}

std::int32_t XMLDataLoader::AddMapPowerUp(Map* map, std::int32_t bonusType, std::int32_t x, std::int32_t y) {
    if (!map) return -1;
    PowerUpSpawn spawn;
    spawn.bonusType = bonusType;
    spawn.x = x;
    spawn.y = y;
    return map->AddPowerUpSpawn(spawn);
}

void XMLDataLoader::LoadMap(Map* map) {
    if (!map) return;
    const std::string& mapPath = map->Sprite::GetName();
    std::string xmlPath;
    if (!MapXmlPath(mapPath, xmlPath)) {
        XmlFile::LogError("File failed to load:" + mapPath + "\n");
        return;
    }
    std::unique_ptr<XmlFile> file = OpenFile(xmlPath, "could not load map");
    if (!file) return;
    XmlElement* root = file->GetRoot("map");

    if (XmlElement* name = file->FirstChild(root, "name")) {
        std::string levelName = file->GetAttribute(name, "name");
        std::string description = file->GetAttribute(name, "description");
        map->SetColourKey(AttrToUnsigned(*file, name, "alpha"));
        if (levelName.empty()) levelName = "user map";
        if (description.empty()) description = "no description";
        map->SetName(levelName);
        map->SetDescription(description);
    }

    if (XmlElement* image = file->FirstChild(root, "image")) {
        Sprite* background = new Sprite();
        engine_.AddObject(background);
        engine_.InitSprite(background, file->GetAttribute(image, "bg"), kArenaWidth, kArenaHeight, kArenaWidth, 0, 0, 0,
                           0, 0, 1.0f, 1.0f, AttrToUnsigned(*file, image, "alpha"));
        background->SetLayer(LAYER_BACKGROUND);
        map->SetBackground(background);
    }

    XmlElement* elements = file->FirstChild(root, "map_elements");

    // An animation: made, set up and put on its layer; the caller registers it with the map.
    auto makeAnimation = [&](XmlElement* element, bool foreground) {
        MapSpriteAttrs a = ReadMapSprite(*file, element);
        if (foreground) ApplyForegroundDefaults(a);
        Sprite* sprite = new Sprite();
        engine_.AddObject(sprite);
        engine_.InitSprite(sprite, a.image, a.width, a.height, a.frameWidth, a.fps, a.x, a.y, a.centerX, a.centerY,
                           a.scaleX, a.scaleY, ColourKeyFromName(file->GetAttribute(element, "alpha")));
        sprite->SetLayer(foreground ? LAYER_FG_ANIM : LAYER_BG_ANIM);
        sprite->SetLoopPause(a.waitAnimate, a.waitSpread);
        if (a.frameHeight > 0) sprite->SetFrameHeight(a.frameHeight);
        sprite->SetVelocity(AttrToFloat(*file, element, "veloX"), AttrToFloat(*file, element, "veloY"));
        sprite->SetBehaviour(static_cast<SpriteBehaviour>(BehaviourFromName(file->GetAttribute(element, "behave"))));
        return sprite;
    };

    for (XmlElement* e = file->FirstChild(elements, "fg_anim"); e; e = file->NextSibling(e, "fg_anim")) {
        map->AddFgAnim(makeAnimation(e, true));
    }
    for (XmlElement* e = file->FirstChild(elements, "bg_anim"); e; e = file->NextSibling(e, "bg_anim")) {
        map->AddBgAnim(makeAnimation(e, false));
    }
    // A spawn point off the arena would put a ship or a power-up where nothing can reach it and
    // the walls do not hold it.
    for (XmlElement* e = file->FirstChild(elements, "powerup"); e; e = file->NextSibling(e, "powerup")) {
        const std::int32_t x = AttrToInt(*file, e, "coordX");
        const std::int32_t y = AttrToInt(*file, e, "coordY");
        if (!OnArena(x, y)) {
            LogOffArena(xmlPath, "Power-up spawn point", x, y);
            continue;
        }
        AddMapPowerUp(map, BonusTypeFromName(file->GetAttribute(e, "type")), x, y);
    }
    for (XmlElement* e = file->FirstChild(elements, "spawn_point"); e; e = file->NextSibling(e, "spawn_point")) {
        const std::int32_t x = AttrToInt(*file, e, "coordX");
        const std::int32_t y = AttrToInt(*file, e, "coordY");
        if (!OnArena(x, y)) {
            LogOffArena(xmlPath, "Ship spawn point", x, y);
            continue;
        }
        map->AddShipSpawn(x, y);
    }
    for (XmlElement* e = file->FirstChild(elements, "obsticle"); e; e = file->NextSibling(e, "obsticle")) {
        MapSpriteAttrs a = ReadMapSprite(*file, e);
        ApplyForegroundDefaults(a);
        Sprite* sprite = new Sprite();
        engine_.AddObject(sprite);
        // The obstacle's key is a number, not a name.
        engine_.InitSprite(sprite, a.image, a.width, a.height, a.frameWidth, a.fps, a.x, a.y, a.centerX, a.centerY,
                           a.scaleX, a.scaleY, AttrToUnsigned(*file, e, "alpha"));
        sprite->SetLayer(LAYER_OBSTACLE);
        sprite->SetLoopPause(a.waitAnimate, a.waitSpread);
        if (a.frameHeight > 0) sprite->SetFrameHeight(a.frameHeight);
        map->AddObstacle(sprite);
    }
}

void XMLDataLoader::SaveMap(Map* map) {
    if (!map) return;
    const std::string& mapPath = map->Sprite::GetName();
    std::string xmlPath;
    // The map editor writes where the map came from; a path from a data file or a plug-in must
    // not make it write anywhere but ./maps.
    if (!MapXmlPath(mapPath, xmlPath) || xmlPath.rfind(kMapFolder, 0) != 0 ||
        !IsPlainFileName(xmlPath.substr(std::string(kMapFolder).size()))) {
        XmlFile::LogError("File failed to save:" + mapPath);
        return;
    }
    std::unique_ptr<XmlFile> file = OpenFile(xmlPath, "could not save map");
    if (!file) return;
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
        file->RemoveChildren(elements, kind);
        for (std::size_t i = 0; i < sprites.size(); ++i) file->AddChild(elements, kind);
        XmlElement* e = file->FirstChild(elements, kind);
        for (Sprite* sprite : sprites) {
            const Vec2i size = sprite->GetTextureSize();
            const Vec2i position = sprite->GetPositionInt();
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
            file->SetAttribute(e, "alpha", ColourKeyName(sprite->GetColourKey()));
            file->SetAttribute(e, "waitanimate", FloatToText(sprite->GetLoopPauseBase()));
            file->SetAttribute(e, "waitspread", FloatToText(sprite->GetLoopPauseSpread()));
            file->SetAttribute(e, "centerX", IntToText(pivot.x));
            file->SetAttribute(e, "centerY", IntToText(pivot.y));
            file->SetAttribute(e, "frameheight", IntToText(sprite->GetFrameHeight()));
            file->SetAttribute(e, "veloX", FloatToText(velocity.x));
            file->SetAttribute(e, "veloY", FloatToText(velocity.y));
            file->SetAttribute(e, "behave", BehaviourName(sprite->GetBehaviour()));
            e = file->NextSibling(e, kind);
        }
    };
    writeAnimations("fg_anim", map->GetFgAnims());
    writeAnimations("bg_anim", map->GetBgAnims());

    const std::vector<PowerUpSpawn>& powerUps = map->GetPowerUpSpawns();
    file->RemoveChildren(elements, "powerup");
    for (std::size_t i = 0; i < powerUps.size(); ++i) file->AddChild(elements, "powerup");
    XmlElement* e = file->FirstChild(elements, "powerup");
    for (const PowerUpSpawn& spawn : powerUps) {
        file->SetAttribute(e, "type", BonusTypeName(spawn.bonusType));
        file->SetAttribute(e, "coordX", IntToText(spawn.x));
        file->SetAttribute(e, "coordY", IntToText(spawn.y));
        e = file->NextSibling(e, "powerup");
    }

    const std::vector<Vec2i>& ships = map->GetShipSpawns();
    file->RemoveChildren(elements, "spawn_point");
    for (std::size_t i = 0; i < ships.size(); ++i) file->AddChild(elements, "spawn_point");
    e = file->FirstChild(elements, "spawn_point");
    for (const Vec2i& point : ships) {
        file->SetAttribute(e, "coordX", IntToText(point.x));
        file->SetAttribute(e, "coordY", IntToText(point.y));
        e = file->NextSibling(e, "spawn_point");
    }

    file->Save();
}
