// The data files we ship, read by the game's own readers from a copy of content/: each must load
// without a parser-log line, say what the game needs, and name pictures that the content build
// has made in the run folder at the sizes the file claims.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/XmlFile.h"
#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "engine/XMLDataLoader.h"
#include "tests/fakes/Fakes.h"

namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(QUORVEL_SOURCE_DIR) + "/content";

// A run folder holding the shipped data and maps as the content build lays them out.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(kContent + "/data", "data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(kContent + "/maps", "maps", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override { EXPECT_EQ(folder.Read("logs/XMLParserLog.txt"), "") << "a shipped file did not load"; }

    // The pixel size of the PNG that the content build made in the run folder for an image path
    // of the game, or (-1, -1) when there is no such PNG.
    static std::pair<int, int> PictureSize(const std::string& image) {
        const std::string relative = image.rfind("./", 0) == 0 ? image.substr(2) : image;
        std::ifstream png(std::string(QUORVEL_RUN_DIR) + "/" + relative, std::ios::binary);
        unsigned char header[24] = {};
        if (!png.read(reinterpret_cast<char*>(header), sizeof header)) return {-1, -1};
        if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {-1, -1};
        auto big = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
        return {big(16), big(20)};
    }

    fakes::TempRunFolder folder{false};
    GameEngine engine;
    XMLDataLoader loader{engine};
};

}  // namespace

TEST_F(ShippedData, SettingsStartAFirstRunAndNameOnlyAWebAddress) {
    Settings settings;
    loader.LoadSettings(settings, "./data/players/init.xml");
    EXPECT_EQ(settings.firsttime, 1);
    const std::string& page = settings.webpage;
    EXPECT_TRUE(page.empty() || page.rfind("https://", 0) == 0 || page.rfind("http://", 0) == 0) << page;
}

TEST_F(ShippedData, BindingsGiveEveryControlItsOwnInput) {
    ControlBindings bindings;
    loader.LoadControls(bindings, "./data/players/player_controls.xml");
    ASSERT_EQ(bindings.size(), 16u);
    EXPECT_EQ(bindings.begin()->first, 1);
    EXPECT_EQ(bindings.rbegin()->first, 16);
    std::set<std::tuple<int, unsigned, int, int>> inputs;
    for (const auto& [action, binding] : bindings) {
        EXPECT_TRUE(inputs.insert({binding.device, binding.button, binding.value, binding.deviceNumber}).second)
            << "action " << action << " shares its input";
        const int player = (action - 1) / 4 + 1;
        if (player <= 2) {
            EXPECT_EQ(binding.device, 0) << action;  // players 1 and 2 share the keyboard
            EXPECT_GT(binding.button, 0u);
            EXPECT_LE(binding.button, 0xEDu);
        } else {
            EXPECT_EQ(binding.device, 2) << action;  // players 3 and 4 on pads 0 and 1
            EXPECT_EQ(binding.deviceNumber, player - 3) << action;
        }
    }
    // On a pad the thrust and the special are buttons, so the menus can read them as Enter and Esc.
    for (int action : {9, 12, 13, 16}) {
        EXPECT_EQ(bindings[action].value, 0);
        EXPECT_EQ(bindings[action].button & 0xFFFFFF00u, 0xFF004400u);
    }
    // The saved form reads back the same.
    loader.SaveControls(bindings, "./data/players/player_controls.xml");
    ControlBindings back;
    loader.LoadControls(back, "./data/players/player_controls.xml");
    ASSERT_EQ(back.size(), 16u);
    for (const auto& [action, binding] : bindings) {
        EXPECT_EQ(back[action].button, binding.button);
        EXPECT_EQ(back[action].value, binding.value);
    }
}

TEST_F(ShippedData, VolumesAreAudible) {
    int music = 0;
    int sfx = 0;
    loader.LoadVolume(music, sfx, "./data/players/volume_settings.xml");
    EXPECT_GE(music, 1);
    EXPECT_LE(music, 10);
    EXPECT_GE(sfx, 1);
    EXPECT_LE(sfx, 10);
}

TEST_F(ShippedData, PhysicsConstantsLetAShipFly) {
    XmlFile file("./data/physics/physic_defines.xml");
    for (const char* key : {"TERMINALVELOCITY", "ROTATION_ACCELERATION", "MAX_ROTATION_VELOCITY", "DAMPING_CONSTANT",
                            "DAMPING_CONSTANT_THRUST", "GRAVITY_CONSTANT", "THRUST_CONSTANT", "SHIP_WIDTH",
                            "SHIP_HEIGHT", "SHIP_MASS", "SHIP_ELASTICITY", "MOVEMENT_OF_INERTIA", "WALL_VELOCITY",
                            "SET_ROTATION_INERTIA"}) {
        XmlElement* element = file.FirstChild(file.GetRoot("physic_defines"), key);
        ASSERT_NE(element, nullptr) << key;
        EXPECT_NE(file.GetAttribute(element, "value"), "") << key;
    }
    loader.LoadPhysicDefines("./data/physics/physic_defines.xml");
    const PhysicDefines& d = *engine.GetPhysicDefines();
    ASSERT_GT(d.SHIP_MASS, 0.0f);
    // The ship physics adds -G to the vertical acceleration (y grows downward): gravity pulls
    // down only with a negative constant, and thrust must beat it for a ship to climb.
    EXPECT_LT(d.GRAVITY_CONSTANT, 0.0f);
    EXPECT_GT(d.THRUST_CONSTANT / d.SHIP_MASS, -d.GRAVITY_CONSTANT * 2.0f);
    EXPECT_GT(d.TERMINALVELOCITY, 0.0f);
    EXPECT_GT(d.ROTATION_ACCELERATION, 0.0f);
    EXPECT_GE(d.MAX_ROTATION_VELOCITY, d.ROTATION_ACCELERATION);
    EXPECT_GT(d.MOVEMENT_OF_INERTIA, 0.0f);
    // Exhaust puffs lose this share of their speed every frame: it must stay below all of it.
    EXPECT_GT(d.DAMPING_CONSTANT, 0.0f);
    EXPECT_LT(d.DAMPING_CONSTANT / d.SHIP_MASS, 0.5f);
    EXPECT_GT(d.SHIP_ELASTICITY, 0.0f);
    EXPECT_LE(d.SHIP_ELASTICITY, 1.0f);
    EXPECT_GE(d.WALL_VELOCITY, 0.0f);
    EXPECT_EQ(d.SHIP_WIDTH, 53);
    EXPECT_EQ(d.SHIP_HEIGHT, 31);
}

TEST_F(ShippedData, EveryBonusTypeHasItsOwnPowerUpWithAPictureOfItsSize) {
    // Each element names its type by a word of the table, so none falls back to HEALTH_BONUS.
    XmlFile file("./data/game_entities/power_ups/power_ups.xml");
    std::set<int> named;
    int elements = 0;
    for (XmlElement* e = file.FirstChild(file.GetRoot("power_ups"), "power_up"); e;
         e = file.NextSibling(e, "power_up")) {
        ++elements;
        const std::string type = file.GetAttribute(e, "type");
        EXPECT_EQ(XMLDataLoader::BonusTypeName(XMLDataLoader::BonusTypeFromName(type)), type);
        named.insert(XMLDataLoader::BonusTypeFromName(type));
        const std::string alpha = file.GetAttribute(e, "alpha");
        EXPECT_EQ(XMLDataLoader::UnsignedToText(XMLDataLoader::AttrToUnsigned(file, e, "alpha")), alpha) << type;
    }
    EXPECT_EQ(elements, 17);
    EXPECT_EQ(named.size(), 17u);

    PowerUpDefs definitions;
    loader.LoadPowerUps(definitions);
    ASSERT_EQ(definitions.size(), 17u);
    for (const auto& [type, def] : definitions) {
        EXPECT_EQ(PictureSize(def.image), std::make_pair(def.width, def.height)) << def.image;
        ASSERT_GT(def.framewidth, 0) << def.image;
        EXPECT_EQ(def.width % def.framewidth, 0) << def.image;
        EXPECT_EQ(def.fps == 0, def.width == def.framewidth) << def.image;
    }
}

TEST_F(ShippedData, MapObjectPaletteNamesItsKeysAndPictures) {
    XmlFile file("./maps/map_objects/map_objects.xml");
    for (XmlElement* e = file.FirstChild(file.GetRoot("mapobjects"), "object"); e; e = file.NextSibling(e, "object")) {
        const std::string alpha = file.GetAttribute(e, "alpha");
        EXPECT_EQ(XMLDataLoader::ColourKeyName(XMLDataLoader::ColourKeyFromName(alpha)), alpha);
    }
    std::vector<Sprite*> palette;
    loader.LoadMapObjects(palette);
    ASSERT_GE(palette.size(), 4u);
    for (Sprite* object : palette) {
        const Vec2i size = object->GetTextureSize();
        EXPECT_EQ(PictureSize(object->GetName()), std::make_pair(size.x, size.y)) << object->GetName();
        ASSERT_GT(object->GetFrameWidth(), 0);
        EXPECT_EQ(size.x % object->GetFrameWidth(), 0) << object->GetName();
    }
}

TEST_F(ShippedData, LevelListShowsEveryLevelWithAPicture) {
    LevelList levels;
    loader.LoadLevelList(levels, "./data/GUI/menus/LevelSelect/LevelList.xml");
    // Every shipped arena can be chosen, and each entry names a map and picture that exist.
    EXPECT_EQ(levels.size(), 4u);
    for (const auto& [map, picture] : levels) {
        EXPECT_EQ(map.rfind("./maps/", 0), 0u) << map;
        EXPECT_EQ(map.substr(map.size() - 4), ".png") << map;
        EXPECT_EQ(PictureSize(map), std::make_pair(1024, 768)) << map;
        EXPECT_EQ(PictureSize(picture), std::make_pair(281, 169)) << picture;
    }
}

TEST_F(ShippedData, EachArenaGoesByOneNameWhereverItIsWritten) {
    // The name in the map file is what the level selection's picture says; any words the arena's
    // pictures paint with the name's first word in them say the same name.
    const auto slurp = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    int arenas = 0;
    for (const auto& entry : fs::directory_iterator(kContent + "/maps")) {
        if (entry.path().extension() != ".xml") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::smatch found;
        const std::string map = slurp(entry.path());
        ASSERT_TRUE(std::regex_search(map, found, std::regex("<name name=\"([^\"]+)\""))) << "a map without a name";
        const std::string name = found[1];
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string art = slurp(kContent + "/art/maps/" + entry.path().stem().string() + ".svgs.py");
        ASSERT_FALSE(art.empty());
        EXPECT_NE(art.find("level_picture(\"" + name + "\""), std::string::npos) << "the level picture names " << name;
        const std::string firstWord = upper.substr(0, upper.find(' '));
        const std::regex literal("\"([^\"\\n]*)\"");
        for (auto it = std::sregex_iterator(art.begin(), art.end(), literal); it != std::sregex_iterator(); ++it) {
            const std::string text = (*it)[1];
            if (text.find(firstWord) != std::string::npos) {
                EXPECT_EQ(text, upper);
            }
        }
        ++arenas;
    }
    EXPECT_EQ(arenas, 4);
}

TEST_F(ShippedData, GameTipsHaveTextAndPicturesOfOneSize) {
    std::vector<GameTip> tips;
    loader.LoadGameTips(tips, "./data/GUI/menus/game_tips/gametips.xml");
    ASSERT_GE(tips.size(), 8u);
    for (const GameTip& tip : tips) {
        EXPECT_GE(tip.message.size(), 20u) << tip.image;
        EXPECT_EQ(PictureSize(tip.image), PictureSize(tips[0].image)) << tip.image;
    }
    EXPECT_EQ(PictureSize(tips[0].image), std::make_pair(320, 200));
    // The first run shows the first tip: it teaches the controls, and says they are the shipped
    // ones, which the options may have changed since.
    EXPECT_NE(tips[0].message.find("arrow keys"), std::string::npos);
    EXPECT_NE(tips[0].message.find("as shipped"), std::string::npos);
    EXPECT_NE(tips[0].message.find("OPTIONS"), std::string::npos);
}

TEST_F(ShippedData, TheTagMatchLayoutsPlaceEveryPlayersPanelWholeOnTheScreen) {
    // The n-th entry of a kind is player n's, and the portraits replace the PROFILE pictures at
    // the PROFILE size: every player gets one of each kind, whole on the screen, each picture at
    // the size its entry gives.
    const struct {
        const char* file;
        int players;
    } kLayouts[] = {{"./data/hud/basehud.xml", 2}, {"./data/hud/4playhud.xml", 4}};
    const std::pair<int, int> portrait = PictureSize("./data/hud/newhud/left/kitty_L.png");
    for (const auto& layout : kLayouts) {
        SCOPED_TRACE(layout.file);
        std::vector<HudImage> images;
        ASSERT_TRUE(loader.LoadHud(images, layout.file));
        std::map<std::string, int> kinds;
        for (const HudImage& image : images) {
            ++kinds[image.type];
            EXPECT_EQ(PictureSize(image.image), std::make_pair(image.width, image.height)) << image.image;
            EXPECT_EQ(image.framewidth, image.width) << image.image << ": one frame, a bar's whole length";
            EXPECT_EQ(image.fps, 0) << image.image;
            EXPECT_GE(image.coordX, 0);
            EXPECT_GE(image.coordY, 0);
            EXPECT_LE(image.coordX + image.width, 1024) << image.image;
            EXPECT_LE(image.coordY + image.height, 768) << image.image;
            if (image.type == "PROFILE") {
                EXPECT_EQ(std::make_pair(image.width, image.height), portrait);
            }
        }
        for (const char* kind : {"LABEL_1", "PROFILE", "PLAYER_NUM", "SPECIAL_BAR_OVERLAY"}) {
            EXPECT_EQ(kinds[kind], layout.players) << kind;
        }
        for (const char* kind : {"HEALTH_BAR", "FUEL_BAR", "SPECIAL_BAR", "HEART_BAR"}) {
            EXPECT_EQ(kinds[kind] + kinds[std::string(kind) + "_REVERSE"], layout.players) << kind;
        }
        EXPECT_EQ(kinds["TIMER"], layout.players);
        // Three specials and the tag match's three lives fill their bars exactly.
        for (const HudImage& image : images) {
            if (image.type.rfind("SPECIAL_BAR", 0) == 0 && image.type != "SPECIAL_BAR_OVERLAY") {
                EXPECT_EQ(image.width, 51);
            }
            if (image.type.rfind("HEART_BAR", 0) == 0) {
                EXPECT_EQ(image.width, 42);
            }
        }
    }
}
