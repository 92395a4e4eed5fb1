#include <gtest/gtest.h>

#include <string>

#include "engine/EngineError.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "platform/Services.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/MediaFakes.h"

namespace {

// Starts an engine on the fakes inside a run folder that the test has filled beforehand.
class EngineStart {
public:
    explicit EngineStart(const fakes::TempRunFolder&) {
        GameClock::Instance().Reset();
        GameClock::Instance().SetSource(clock);
        ResetEngineErrors();
        services.window = &window;
        services.clock = &clock;
        services.messages = &sink;
        services.display = &media.display;
        services.render = &media.render;
        services.images = &media.images;
        engine.Init(services, 1024, 768, 16, 0);
    }
    ~EngineStart() {
        engine.Shutdown();
        SetMessageSink(nullptr);
        ResetEngineErrors();
        GameClock::Instance().SetSource(platform::SystemClock());
        GameClock::Instance().Reset();
    }

    fakes::ManualClock clock;
    fakes::ScriptedWindow window;
    fakes::RecordingSink sink;
    fakes::MediaServices media;
    platform::Services services;
    GameEngine engine;
};

}  // namespace

TEST(EngineDataFiles, StartUpReadsSettingsThenPowerUpsThenPhysics) {
    fakes::TempRunFolder folder(false);
    EngineStart start(folder);
    EXPECT_EQ(folder.Read("logs/XMLParserLog.txt"),
              "File failed to load:./data/players/player_controls.xml\n\n"  // by the input manager
              "File failed to load:./data/players/volume_settings.xml\n\n"  // then the sound manager's
              "File failed to load:./data/players/init.xml\n\n"
              "File failed to load:./data/game_entities/power_ups/power_ups.xml\n\n"
              "File failed to load:./data/physics/physic_defines.xml\n\n");
    // Missing files leave the defaults and bother nobody with a box.
    EXPECT_EQ(start.engine.GetSettings().firsttime, 0);
    EXPECT_TRUE(start.engine.GetPowerUpDefs().empty());
    EXPECT_EQ(start.engine.GetPhysicDefines()->GRAVITY_CONSTANT, 0.0f);
    EXPECT_TRUE(start.sink.shown.empty());
    EXPECT_NE(start.engine.GetDataLoader(), nullptr);
}

TEST(EngineDataFiles, StartUpKeepsWhatTheFilesSay) {
    fakes::TempRunFolder folder(false);
    folder.Write("data/players/init.xml", "<settings firsttime=\"1\" webpage=\"https://quorvel.example/\"/>");
    folder.Write("data/players/volume_settings.xml", "<settings><volume music=\"6\" sfx=\"8\"/></settings>");
    folder.Write("data/game_entities/power_ups/power_ups.xml",
                 "<power_ups><power_up type=\"COIN_GOLD_BONUS\" image=\"./coin.png\" width=\"128\" height=\"32\" "
                 "framewidth=\"32\" fps=\"10\" alpha=\"0\"/></power_ups>");
    folder.Write("data/physics/physic_defines.xml",
                 "<physic_defines><GRAVITY_CONSTANT value=\"-150\"/><SHIP_MASS value=\"10\"/></physic_defines>");
    folder.Write("data/players/player_controls.xml", "<controls/>");
    EngineStart start(folder);
    EXPECT_EQ(folder.Read("logs/XMLParserLog.txt"), "");
    EXPECT_EQ(start.engine.GetSettings().webpage, "https://quorvel.example/");
    ASSERT_EQ(start.engine.GetPowerUpDefs().size(), 1u);
    EXPECT_EQ(start.engine.GetPowerUpDefs().at(COIN_GOLD_BONUS).framewidth, 32);
    EXPECT_EQ(start.engine.GetPhysicDefines()->GRAVITY_CONSTANT, -150.0f);
    EXPECT_EQ(start.engine.GetPhysicDefines()->SHIP_MASS, 10.0f);
}

TEST(EngineDataFiles, ShippedRunFolderStartsWithoutAParserLogLine) {
    fakes::TempRunFolder folder(true);  // a copy of the built run folder
    EngineStart start(folder);
    EXPECT_EQ(folder.Read("logs/XMLParserLog.txt"), "");
    EXPECT_EQ(start.engine.GetPowerUpDefs().size(), 17u);
    EXPECT_LT(start.engine.GetPhysicDefines()->GRAVITY_CONSTANT, 0.0f);
}
