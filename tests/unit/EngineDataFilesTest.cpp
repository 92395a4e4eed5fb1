#include <gtest/gtest.h>

#include <string>

#include "engine/GameEngine.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// The engine on its own, on the fakes, without input devices or sound.
const fakes::EngineOptions kBare{.input = fakes::Piece::None, .sound = fakes::Piece::None, .frontEnd = false};

// The same in a run folder with nothing in it, which the test fills before the engine starts.
fakes::EngineOptions EmptyFolder() {
    fakes::EngineOptions options = kBare;
    options.copyRunFolder = false;
    options.start = false;
    return options;
}

}  // namespace

TEST(EngineDataFiles, StartUpReadsSettingsThenPowerUpsThenPhysics) {
    fakes::EngineHarness game(EmptyFolder());
    // A player's file that is missing is no fault and goes unlogged; empty ones show the order.
    for (const char* file : {"init.xml", "player_controls.xml", "volume_settings.xml"}) {
        game.folder.Write(std::string("data/players/") + file, "");
    }
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(game.folder.Read("logs/XMLParserLog.txt"),
              "File failed to load:./data/players/player_controls.xml\n\n"  // by the input manager
              "File failed to load:./data/particles/particles.xml\n\n"      // the particle templates
              "File failed to load:./data/players/volume_settings.xml\n\n"  // then the sound manager's
              "File failed to load:./data/players/init.xml\n\n"
              "File failed to load:./data/game_entities/power_ups/power_ups.xml\n\n"
              "File failed to load:./data/physics/physic_defines.xml\n\n");
    // Missing files leave the defaults and bother nobody with a box.
    EXPECT_EQ(game.engine.GetSettings().firsttime, 0);
    EXPECT_TRUE(game.engine.GetPowerUpDefs().empty());
    EXPECT_EQ(game.engine.GetPhysicDefines()->GRAVITY_CONSTANT, 0.0f);
    EXPECT_TRUE(game.sink.shown.empty());
    EXPECT_NE(game.engine.GetDataLoader(), nullptr);
}

TEST(EngineDataFiles, StartUpKeepsWhatTheFilesSay) {
    fakes::EngineHarness game(EmptyFolder());
    const fakes::TempRunFolder& folder = game.folder;
    folder.Write("data/players/init.xml", "<settings firsttime=\"1\" webpage=\"https://quorvel.example/\"/>");
    folder.Write("data/players/volume_settings.xml", "<settings><volume music=\"6\" sfx=\"8\"/></settings>");
    folder.Write("data/game_entities/power_ups/power_ups.xml",
                 "<power_ups><power_up type=\"COIN_GOLD_BONUS\" image=\"./coin.png\" width=\"128\" height=\"32\" "
                 "framewidth=\"32\" fps=\"10\" alpha=\"0\"/></power_ups>");
    folder.Write("data/physics/physic_defines.xml",
                 "<physic_defines><GRAVITY_CONSTANT value=\"-150\"/><SHIP_MASS value=\"10\"/></physic_defines>");
    folder.Write("data/players/player_controls.xml", "<controls/>");
    folder.Write("data/particles/particles.xml", "<particles/>");
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(folder.Read("logs/XMLParserLog.txt"), "");
    EXPECT_EQ(game.engine.GetSettings().webpage, "https://quorvel.example/");
    ASSERT_EQ(game.engine.GetPowerUpDefs().size(), 1u);
    EXPECT_EQ(game.engine.GetPowerUpDefs().at(COIN_GOLD_BONUS).framewidth, 32);
    EXPECT_EQ(game.engine.GetPhysicDefines()->GRAVITY_CONSTANT, -150.0f);
    EXPECT_EQ(game.engine.GetPhysicDefines()->SHIP_MASS, 10.0f);
}

TEST(EngineDataFiles, ShippedRunFolderStartsWithoutAParserLogLine) {
    fakes::EngineHarness game(kBare);  // in a copy of the built run folder
    EXPECT_EQ(game.folder.Read("logs/XMLParserLog.txt"), "");
    EXPECT_EQ(game.engine.GetPowerUpDefs().size(), 17u);
    EXPECT_LT(game.engine.GetPhysicDefines()->GRAVITY_CONSTANT, 0.0f);
}
