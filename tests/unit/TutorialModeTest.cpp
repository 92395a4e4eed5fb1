// The tutorial's five levels on the fake host, with game time moved by hand: the progress file,
// the level files, each level's set-up, rules and goal reached and missed, and the order of the
// screens from level 0 to the post-match menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamemodes/tutorial/TutorialMode.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/FakeHost.h"
#include "tests/fakes/Fakes.h"

namespace {

// This path is relative to the run folder. The fixture writes the file before the mode exists,
// because the mode reads its level from it when constructed.
const char* const kProgress = "data/gamemodes/tut_maps/tut_settings.xml";

// The completed attribute takes the text as given, so cases can store numbers out of range, words,
// or a number followed by text.
std::string ProgressFile(const std::string& completed) {
    return "<?xml version=\"1.0\"?>\n<mode>\n    <level completed=\"" + completed + "\"/>\n</mode>\n";
}

// A tutorial on the fake host in a run folder of its own, starting at the level the progress
// file names. Game time starts well past 0, as in a game that has been running a while.
class TutorialTest : public ::testing::Test {
protected:
    // The progress file must be in place before the mode is built, and nullopt leaves no file at
    // all. Starting at 50000 ms means the clocks under test must count from the level's start, not
    // from time 0.
    explicit TutorialTest(std::optional<std::string> progress = ProgressFile("0")) {
        if (progress) folder.Write(kProgress, *progress);
        host.gameTime = 50000;
        host.shipSpawns = {{484, 650}};
        mode = std::make_unique<TutorialMode>(&host);
        mode->SetActive(true);
    }
    // The mode goes before the host and run folder it uses. The last test relies on its
    // destruction removing pictures and listeners from the host.
    ~TutorialTest() override { mode.reset(); }

    // The map's star places, all free.
    void StarPlaces(int count) {
        // The places sit at y 200, 90 pixels apart from x 100 (the third at 280). Each one carries
        // its own index k, which the star test uses to find the place again.
        host.powerUpSpawns.clear();
        for (int k = 0; k < count; ++k) {
            host.powerUpSpawns.push_back(PowerUpSpawn{STAR_BONUS, 100 + 90 * k, 200, k, 0});
        }
    }
    // Moves the tutorial on to the level (from the one it is at), as won levels do.
    void GoTo(int level) {
        while (mode->GetLevel() != level) mode->NextLevel();
    }
    // GoTo only moves forward through NextLevel, so asking for a lower level runs on past level 4,
    // where NextLevel starts the course again at 0.
    void Start(int level) {
        GoTo(level);
        mode->StartMatch();
    }
    // The end of a level as the engine runs it: the mode's end, then the ships go.
    void End() {
        mode->EndMatch();
        host.RemoveAllShips();
    }
    // Game time moves on in frames of stepMs, with an update each frame.
    void Run(int ms, int stepMs = 100) {
        // Runs ceil(ms / stepMs) frames: Run(100) is one frame, Run(9800) is ninety-eight, and any
        // remainder still costs a whole step.
        for (int t = 0; t < ms; t += stepMs) {
            host.gameTime += stepMs;
            mode->Update();
        }
    }
    void Post(int kind) {
        // The event lives on the stack and is handled during the broadcast, so each check that
        // follows a Post sees its effect.
        const GameEvent event(kind);
        host.Broadcast(&event);
    }
    template <class Record> void Post(int kind, const Record& record) {
        // The record is passed by address and needs to last only as long as the broadcast.
        const GameEvent event(kind, &record);
        host.Broadcast(&event);
    }
    // Ship s touches the power-up, as the physics reports it.
    void Touch(int ship, int powerUp) {
        // The pair names the ship's object id first and the power-up's second.
        Post(SHIP_HITS_OBJECT, CollisionPair{host.ships[static_cast<std::size_t>(ship)].objectId, powerUp});
    }
    // The power-ups in play (not removed), by object id.
    std::vector<int> Stars() const {
        // Counts every live object on the power-up layer, so a power-up of another kind would
        // count too; the star tests place only stars.
        std::vector<int> ids;
        for (const auto& [id, object] : host.objects) {
            if (object.layer == LAYER_POWERUP && !object.removed) ids.push_back(id);
        }
        return ids;
    }
    void PlaceShip(int ship, float x, float y) { host.SetShipVector(SHIP_VECTOR_POSITION, ship, x, y); }
    // The attribute is a float and the cast truncates, so 9.9 seconds reads 9, which the band test
    // relies on.
    int Time(int player) { return static_cast<int>(host.GetPlayerAttr(ATTR_TIME, player)); }
    // Also false for an id the host does not know.
    bool Visible(int objectId) { return host.Object(objectId) && host.Object(objectId)->visible; }

    // Declared first, so the run folder exists before the host and the mode are built and is
    // removed after them.
    fakes::TempRunFolder folder{false};
    fakes::FakeHost host;
    std::unique_ptr<TutorialMode> mode;
};

// --- the progress file ---

class TutorialProgressTest : public TutorialTest {
protected:
    // The fixture writes no progress file; each progress test writes its own.
    TutorialProgressTest() : TutorialTest(std::nullopt) {}
};

TEST_F(TutorialProgressTest, TheLevelToStartAtComesFromTheFileAndAnythingElseStartsAtZeroWithOneLogLine) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // nullopt: no file at all
        int level;
        const char* logged;               // the log that gets the one line, "" none
    };
    const Case cases[] = {
        {"level 3", ProgressFile("3"), 3, ""},
        {"level 4", ProgressFile("4"), 4, ""},
        {"level 0", ProgressFile("0"), 0, ""},
        {"a number with text after it, read as far as it goes", ProgressFile("2 levels"), 2, ""},
        {"no file", std::nullopt, 0, "logs/XMLParserLog.txt"},
        {"an empty file", std::string(), 0, "logs/XMLParserLog.txt"},
        {"cut short", std::string("<?xml version=\"1.0\"?>\n<mode>\n    <level compl"), 0, "logs/XMLParserLog.txt"},
        {"garbage", std::string("\x01\x02 not xml at all {"), 0, "logs/XMLParserLog.txt"},
        {"past the last level", ProgressFile("5"), 0, "logs/GameLog.txt"},
        {"below the first", ProgressFile("-1"), 0, "logs/GameLog.txt"},
        {"not a number", ProgressFile("three"), 0, "logs/GameLog.txt"},
        {"no completed", std::string("<mode><level/></mode>"), 0, "logs/GameLog.txt"},
    };
    // Each case gets a fresh run folder and host, so no log line carries over between cases. A
    // file that cannot be read or parsed logs to the XML parser log, and a parsed file without a
    // usable level logs one line to the game log. A number followed by text reads as far as it
    // goes, so '2 levels' gives 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::TempRunFolder inner(false);
        if (c.text) inner.Write(kProgress, *c.text);
        fakes::FakeHost other;
        TutorialMode tutorial(&other);
        EXPECT_EQ(tutorial.GetLevel(), c.level);
        const std::string parserLog = inner.Read("logs/XMLParserLog.txt");
        const std::string gameLog = inner.Read("logs/GameLog.txt");
        const std::string logged = std::string(c.logged);
        // The log the case names must hold text and the other must stay empty; a case naming
        // neither expects both to be empty.
        EXPECT_EQ(parserLog.empty(), logged != "logs/XMLParserLog.txt") << parserLog;
        EXPECT_EQ(gameLog.empty(), logged != "logs/GameLog.txt") << gameLog;
        if (!gameLog.empty()) {
            // The first newline being the last character proves there is a single line.
            EXPECT_EQ(gameLog.find('\n'), gameLog.size() - 1) << "one line";
            EXPECT_NE(gameLog.find("the tutorial starts at level 0"), std::string::npos) << gameLog;
        }
    }
}

TEST_F(TutorialProgressTest, TheProgressIsReadOnceAndNeverWritten) {
    // Level 2 is read at construction. The file is then rewritten to 4, yet neither the level in
    // memory nor, after destruction, the file changes.
    folder.Write(kProgress, ProgressFile("2"));
    fakes::FakeHost other;
    auto tutorial = std::make_unique<TutorialMode>(&other);
    EXPECT_EQ(tutorial->GetLevel(), 2);
    folder.Write(kProgress, ProgressFile("4"));
    EXPECT_TRUE(tutorial->NextLevel());
    EXPECT_EQ(tutorial->GetLevel(), 3) << "the level reached lives in memory";
    tutorial.reset();
    EXPECT_EQ(folder.Read(kProgress), ProgressFile("4"));
}

// --- what the front end reads ---

TEST_F(TutorialTest, IsAOnePlayerModeInNeitherListWithTheTutorialsName) {
    // Asked through a GameMode reference, so the answers come from the overrides the front end
    // calls.
    GameMode& m = *mode;
    EXPECT_EQ(m.GetName(), "Tutorial Mode") << "selects the tutorial's pause menu";
    EXPECT_FALSE(m.IsSinglePlayerMode());
    EXPECT_FALSE(m.IsVersusMode());
    EXPECT_EQ(m.GetMinPlayers(), 1);
    EXPECT_EQ(m.GetMaxPlayers(), 1);
    EXPECT_FALSE(m.UsesLevelSelect());
    EXPECT_EQ(m.GetPostMatchMenu(), "./data/GUI/menus/postmatch_menu_nochar.xml");
}

TEST_F(TutorialTest, EachLevelHasItsFilesAndTheScreensRunInOrderToThePostMatchMenu) {
    struct Level {
        const char* map;
        const char* hud;
        const char* start;
        const char* end;
    };
    const Level levels[] = {
        {"Hover_blocks.png", "OnePlayerTimedHud.xml", "Tutorial_One.xml", "Level_Done.xml"},
        {"tut2.png", "OnePlayerScoreHud.xml", "Tutorial_Two.xml", "Level_Done.xml"},
        {"tut3.png", "OnePlayerTimedHud.xml", "Tutorial_Three.xml", "Level_Done.xml"},
        {"Hover_blocks.png", "OnePlayerTimedHud.xml", "Tutorial_Four.xml", "Level_Done.xml"},
        {"AI_Blocks.png", "OnePlayerTimedHud.xml", "Tutorial_Five.xml", "Tutorial_Done.xml"},
    };
    const std::string maps = "./data/gamemodes/tut_maps/";
    GameMode& m = *mode;
    // The levels table has one row per level, so it must grow with kLevels.
    for (int level = 0; level < TutorialMode::kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(mode->GetLevel(), level);
        mode->StartMatch();
        const Level& l = levels[level];
        EXPECT_EQ(m.GetMapFile(), maps + l.map);
        EXPECT_EQ(m.GetHudFile(), std::string("./data/hud/") + l.hud) << "with the level's players";
        EXPECT_EQ(m.GetStartScreen(), maps + l.start);
        EXPECT_EQ(m.GetEndScreen(), maps + l.end);
        EXPECT_EQ(m.GetPostMatchMenu(), "./data/GUI/menus/postmatch_menu_nochar.xml");
        m.EndMatch();
        // The end screen dismissed: the next level, or after the last the post-match menu.
        EXPECT_EQ(m.NextLevel(), level < 4);
    }
    // After level 4, NextLevel answers false and the mode is back at level 0, start screen
    // included.
    EXPECT_EQ(mode->GetLevel(), 0) << "the course starts again";
    EXPECT_EQ(m.GetStartScreen(), maps + "Tutorial_One.xml");
}

TEST_F(TutorialTest, TheMainMenuTakesTheLastLevelBackToTheFirstAndLeavesTheOthers) {
    GoTo(2);
    // ReloadLevel restarts the course only from level 4; from level 2 the level stays.
    mode->ReloadLevel();
    EXPECT_EQ(mode->GetLevel(), 2) << "an unfinished course goes on where it was";
    GoTo(4);
    mode->ReloadLevel();
    EXPECT_EQ(mode->GetLevel(), 0);
    EXPECT_EQ(mode->GetMapFile(), "./data/gamemodes/tut_maps/Hover_blocks.png");
    EXPECT_EQ(mode->GetStartScreen(), "./data/gamemodes/tut_maps/Tutorial_One.xml");
}

// --- setting a level up ---

TEST_F(TutorialTest, EachLevelStartsItsPlayersAndShipsAsItTeaches) {
    // A single star place: levels 1 to 3 put their star there, while levels 0 and 4 place none.
    StarPlaces(1);
    struct Expected {
        int players;
        Vec2 p1;          // where player 1's ship starts
        float heading;
        int specials;
        int stars;        // power-ups in play after the start
    };
    // Level 3 starts upside down at its fixed place; the others at the map's spawn point.
    const Expected expected[] = {
        {1, {300, 300}, 0.0f, 0, 0},
        {1, {300, 300}, 0.0f, 0, 1},
        {1, {300, 300}, 0.0f, 0, 1},
        {1, {484, 650}, 180.0f, 0, 1},
        {2, {300, 300}, 0.0f, 2, 0},
    };
    // Moves the map's spawn away from level 3's fixed place at 484, 650, so the table tells the
    // two kinds of start apart.
    host.shipSpawns = {{300, 300}};
    for (int level = 0; level < TutorialMode::kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Whatever an earlier match left in the player list goes first: player 1 is index 0.
        host.AddTestPlayer(KITTY);
        host.ships.clear();
        host.objects.clear();
        // Frees the place so each level can take it again, now that the objects are cleared.
        for (PowerUpSpawn& spawn : host.powerUpSpawns) spawn.occupied = 0;
        const Expected& e = expected[level];
        const Vec2 p1 = e.p1;
        Start(level);
        ASSERT_EQ(host.GetPlayerCount(), e.players);
        ASSERT_EQ(host.GetShipCount(), e.players);
        EXPECT_EQ(host.players[0].character, BLARF);
        EXPECT_FALSE(host.players[0].computer);
        EXPECT_EQ(host.ships[0].character, BLARF) << "the ship of the player's character";
        EXPECT_FLOAT_EQ(host.ships[0].position.x, p1.x);
        EXPECT_FLOAT_EQ(host.ships[0].position.y, p1.y);
        EXPECT_EQ(host.ships[0].heading, e.heading);
        for (int p = 0; p < e.players; ++p) {
            EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, p), 100.0f);
            EXPECT_EQ(host.GetPlayerAttr(ATTR_FUEL, p), 100.0f);
            EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, p), static_cast<float>(e.specials));
            EXPECT_EQ(host.GetPlayerAttr(ATTR_LIVES, p), 15.0f);
            EXPECT_EQ(Time(p), 0);
            EXPECT_EQ(host.GetPlayerAttr(ATTR_SHIP, p), static_cast<float>(p));
            EXPECT_TRUE(host.IsPlayerActive(p));
            EXPECT_TRUE(host.ships[static_cast<std::size_t>(p)].flags[SHIP_PROTECTED]);
            // A respawn stamp at the current game time means the ship's effects start again from
            // the level's start.
            EXPECT_EQ(host.ships[static_cast<std::size_t>(p)].respawnStamp, host.gameTime) << "effects reset";
        }
        EXPECT_EQ(static_cast<int>(Stars().size()), e.stars);
        if (e.stars == 1) {
            EXPECT_EQ(host.Object(Stars()[0])->bonusType, STAR_BONUS);
        }
        EXPECT_FALSE(mode->IsMatchDecided());
        EXPECT_EQ(mode->GetWinner(), -1);
        End();
        EXPECT_EQ(host.GetPlayerCount(), 0.0) << "players exist only during a level";
    }
}

TEST_F(TutorialTest, TheLastLevelHoldsASamuiShipAndPlayerOneStartsIt) {
    host.AddTestPlayer(KITTY);  // left from a match before
    Start(4);
    ASSERT_EQ(host.GetPlayerCount(), 2.0);
    EXPECT_EQ(host.players[1].character, SAMUI);
    EXPECT_FALSE(host.players[1].computer);
    EXPECT_FLOAT_EQ(host.ships[1].position.x, 200.0f);
    EXPECT_FLOAT_EQ(host.ships[1].position.y, 500.0f);
    // One call, making player 0 it, matching the flags checked below.
    EXPECT_EQ(host.itCalls, std::vector<int>{0});
    EXPECT_TRUE(host.ships[0].flags[SHIP_IT]);
    EXPECT_FALSE(host.ships[1].flags[SHIP_IT]);
}

// --- level 0: hovering ---

TEST_F(TutorialTest, TheHoverBandIsTheIndicatorLessItsMarginsAndTheShipMustBeWhollyInside) {
    Start(0);
    // The band starts 17 below the indicator (228 + 17 = 245) and is the picture's 209 less 17 at
    // each end, so it runs from 245 to 420. A ship 31 high fits only for 245 < y < 389, so 245 and
    // 389 fail while 245.5 and 388.9 pass.
    struct Case {
        float y;
        bool inside;
    };
    // Band 1: the indicator's top at 228, the band from 245, 175 high; the ship is 31 high.
    for (const Case c : {Case{245.0f, false}, Case{245.5f, true}, Case{246.0f, true}, Case{388.0f, true},
                         Case{388.9f, true}, Case{389.0f, false}, Case{600.0f, false}, Case{100.0f, false}}) {
        PlaceShip(0, 900.0f, c.y);  // across the screen it does not count
        EXPECT_EQ(mode->IsInHoverBand(), c.inside) << "y " << c.y;
    }
    mode->EndMatch();
    // Without players there is no ship to be in a band.
    EXPECT_FALSE(mode->IsInHoverBand()) << "without players";
}

TEST_F(TutorialTest, TenSecondsInEachBandMoveTheBandOnAndTheThirdWinsTheLevel) {
    Start(0);
    const auto on = mode->GetOnIndicators();
    const auto off = mode->GetOffIndicators();
    // Six pictures on the foreground layer at the first band's place, only band 1's Off shown.
    const int heights[] = {209, 179, 109};
    // The band heights are these picture heights less 34, so the last band's 109 gives the 75
    // checked at the end.
    for (int b = 0; b < 3; ++b) {
        for (int id : {on[static_cast<std::size_t>(b)], off[static_cast<std::size_t>(b)]}) {
            const fakes::FakeObject* picture = host.Object(id);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->layer, LAYER_FG_ANIM);
            EXPECT_EQ(picture->textureWidth, 216);
            EXPECT_EQ(picture->frameWidth, 216);
            EXPECT_EQ(picture->textureHeight, heights[b]);
            EXPECT_EQ(picture->fps, 1);
            EXPECT_EQ(picture->colourKey, 0xFF000000u);
            EXPECT_FLOAT_EQ(picture->position.x, 404.0f);
            EXPECT_FLOAT_EQ(picture->position.y, 228.0f);
            EXPECT_EQ(picture->visible, id == off[0]);
        }
    }
    EXPECT_EQ(host.Object(on[0])->image, "./data/gamemodes/tut_maps/hover/Hover_Area_Indicator_01_On.png");
    EXPECT_EQ(host.Object(off[2])->image, "./data/gamemodes/tut_maps/hover/Hover_Area_Indicator_03_Off.png");

    // Each band: where the ship must be, and where the next band's pictures go.
    struct Band {
        float shipY;   // a place inside the band
        int nextTop;   // the band's top afterwards
    };
    // Band 1 moves to 480 and band 2 to 70 once each is done. The third's 800 is below the
    // 768-high screen.
    const Band bands[] = {{300.0f, 480}, {560.0f, 70}, {110.0f, 800}};
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE("band " + std::to_string(b + 1));
        PlaceShip(0, 484.0f, bands[b].shipY);
        Run(100);
        EXPECT_TRUE(Visible(on[static_cast<std::size_t>(b)]));
        EXPECT_FALSE(Visible(off[static_cast<std::size_t>(b)]));
        // After 100 + 9800 = 9900 ms in the band the clock reads 9 and the band is not done; 200
        // ms more passes ten seconds.
        Run(9800);
        EXPECT_EQ(Time(0), 9) << "not yet ten whole seconds in";
        EXPECT_EQ(mode->GetBandsDone(), b);
        Run(200);
        EXPECT_EQ(mode->GetBandsDone(), b + 1);
        EXPECT_EQ(Time(0), 0) << "the clock starts again for the next band";
        EXPECT_EQ(mode->GetHoverBandY(), bands[b].nextTop);
        // The band done is out of sight: hidden, or once all three are done, below the screen.
        for (int id : {on[static_cast<std::size_t>(b)], off[static_cast<std::size_t>(b)]}) {
            EXPECT_TRUE(!Visible(id) || host.Object(id)->position.y >= 768.0f);
        }
        if (b < 2) {
            const int next = b + 1;
            EXPECT_EQ(mode->GetCurrentOnIndicator(), on[static_cast<std::size_t>(next)]);
            EXPECT_EQ(mode->GetCurrentOffIndicator(), off[static_cast<std::size_t>(next)]);
            EXPECT_FLOAT_EQ(host.Object(on[static_cast<std::size_t>(next)])->position.y,
                            static_cast<float>(bands[b].nextTop));
            EXPECT_FALSE(mode->IsMatchDecided());
        }
    }
    EXPECT_FLOAT_EQ(host.Object(on[2])->position.y, 800.0f) << "off the screen";
    EXPECT_EQ(mode->GetHoverBandHeight(), 75);
    EXPECT_TRUE(mode->IsMatchDecided());
    EXPECT_EQ(host.showMatchResultCalls, 0);
    // The result is shown once only: five more seconds bring no second call, and no ship was
    // exploded.
    Run(200);
    EXPECT_EQ(host.showMatchResultCalls, 1) << "the end screen a tenth of a second after the decision";
    Run(5000);
    EXPECT_EQ(host.showMatchResultCalls, 1);
    EXPECT_TRUE(host.explodedPlayers.empty());
}

TEST_F(TutorialTest, LeavingTheBandStartsTheCountAgainAndTheClockShowsNothingWhileOut) {
    Start(0);
    PlaceShip(0, 484.0f, 300.0f);
    // Six seconds inside, then 35 frames outside. The clock shows 0 on every frame outside and the
    // Off picture stays up.
    Run(6000);
    EXPECT_EQ(Time(0), 6);
    PlaceShip(0, 484.0f, 600.0f);
    for (int frame = 0; frame < 35; ++frame) {
        Run(100);
        ASSERT_EQ(Time(0), 0) << "out of the band, frame " << frame;
        EXPECT_TRUE(Visible(mode->GetCurrentOffIndicator()));
        EXPECT_FALSE(Visible(mode->GetCurrentOnIndicator()));
    }
    // Back in: the seconds count from now, so ten whole seconds are needed again.
    PlaceShip(0, 484.0f, 300.0f);
    // Back in the band, 900 ms still reads 0 and 9900 ms leaves the band undone; only 10100 ms
    // after coming back completes it.
    Run(900);
    EXPECT_EQ(Time(0), 0);
    Run(9000);
    EXPECT_EQ(mode->GetBandsDone(), 0);
    Run(200);
    EXPECT_EQ(mode->GetBandsDone(), 1);
}

TEST_F(TutorialTest, LevelZeroKnowsOnlyPlayerOnesThrustAndRefusesItWithAnEmptyTank) {
    Start(0);
    fakes::FakeShip& ship = host.ships[0];
    Post(P1_THRUST_ON);
    EXPECT_TRUE(ship.flags[SHIP_THRUST]);
    Post(P1_THRUST_OFF);
    EXPECT_FALSE(ship.flags[SHIP_THRUST]);

    // With protection off, the keys that are ignored are refused by the level itself, not by the
    // protection at the start.
    host.ships[0].flags[SHIP_PROTECTED] = false;
    for (int kind : {P1_ROTATE_LEFT_ON, P1_ROTATE_RIGHT_ON, P1_SPECIAL_ON}) Post(kind);
    EXPECT_FALSE(ship.flags[SHIP_ROTATE_LEFT]);
    EXPECT_FALSE(ship.flags[SHIP_ROTATE_RIGHT]);
    EXPECT_TRUE(host.specialsFired.empty());
    // The bounce posted by the test counts as one, so exactly one more means the mode broadcast no
    // bounce of its own; velocity and health also stay.
    const int wallBounces = host.CountEvents(WALL_BOUNCE);
    ship.velocity = {0.0f, 300.0f};
    Post(WALL_BOUNCE, WallHit{ship.objectId, 1, 1});
    EXPECT_EQ(host.CountEvents(WALL_BOUNCE), wallBounces + 1);
    EXPECT_FLOAT_EQ(ship.velocity.y, 300.0f) << "no bounce from the mode";
    EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), 100.0f) << "no wall damage";

    // An empty tank refuses thrust in level 0.
    host.SetPlayerAttr(ATTR_FUEL, 0, 0.0f);
    Post(P1_THRUST_ON);
    EXPECT_FALSE(ship.flags[SHIP_THRUST]);

    // Another mode's turn, or the game not running: nothing.
    host.SetPlayerAttr(ATTR_FUEL, 0, 50.0f);
    // First the idle state, then an inactive mode: in both, input is ignored.
    host.state = STATE_IDLE;
    Post(P1_THRUST_ON);
    EXPECT_FALSE(ship.flags[SHIP_THRUST]);
    host.state = STATE_RUNNING;
    mode->SetActive(false);
    Post(P1_THRUST_ON);
    EXPECT_FALSE(ship.flags[SHIP_THRUST]);
}

TEST_F(TutorialTest, APauseLetsGoOfTheControlsSoAKeyLetGoMeanwhileLeavesNoThrustBehind) {
    // Level 0 takes no rotation, so only level 2 also checks the rotate flag. Each level is ended
    // so the next one starts clean.
    for (int level : {0, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Start(level);
        host.ships[0].flags[SHIP_PROTECTED] = false;
        Post(P1_THRUST_ON);
        if (level != 0) Post(P1_ROTATE_LEFT_ON);
        ASSERT_TRUE(host.ships[0].flags[SHIP_THRUST]);
        // The release arrives while paused. Thrust being off after the resume depends on the pause
        // having already let go of the controls.
        host.Pause();
        Post(P1_THRUST_OFF);  // let go while the pause menu shows
        host.Resume();
        EXPECT_FALSE(host.ships[0].flags[SHIP_THRUST]);
        EXPECT_FALSE(host.ships[0].flags[SHIP_ROTATE_LEFT]);
        End();
    }
}

// --- level 1: stars ---

TEST_F(TutorialTest, LevelOneKeepsTheBouncyShieldOnWithoutItsPictures) {
    StarPlaces(3);
    Start(1);
    // Three frames of 100 ms fire the special three times for player 0. The specials count stays
    // 0, and neither the fire sound nor the effects show.
    Run(300);
    EXPECT_EQ(host.specialsFired, (std::vector<int>{0, 0, 0})) << "every frame";
    for (int id : host.SoundsPlayed()) EXPECT_NE(id, SOUND_SPEC_FIRE) << "without its sound";
    EXPECT_FALSE(host.ships[0].flags[SHIP_SHOW_EFFECTS]);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, 0), 0.0f);
}

TEST_F(TutorialTest, EveryStarCountsDownAndBringsTheNextAndTheFifteenthWins) {
    // Runs with eight, two and one places; with one, each new star has to reuse the place just
    // left. Seeding rand with the count keeps each case's placements repeatable.
    for (int places : {8, 2, 1}) {
        SCOPED_TRACE(std::to_string(places) + " star places");
        std::srand(static_cast<unsigned>(places));
        StarPlaces(places);
        host.objects.clear();
        host.ships.clear();
        host.showMatchResultCalls = 0;
        Start(1);
        for (int star = 1; star <= 15; ++star) {
            const std::vector<int> stars = Stars();
            ASSERT_EQ(stars.size(), 1u) << "star " << star << ": one in play at a time";
            // The star's spawn id indexes the list of places, since StarPlaces gave each place its
            // own index.
            const PowerUpSpawn& place = host.powerUpSpawns[static_cast<std::size_t>(host.Object(stars[0])->spawnId)];
            EXPECT_EQ(place.occupied, 1);
            EXPECT_EQ(host.Object(stars[0])->position.x, static_cast<float>(place.x));
            EXPECT_FALSE(mode->IsMatchDecided());
            Touch(0, stars[0]);
            EXPECT_TRUE(host.Object(stars[0])->removed);
            // Lives serve as the count of stars left: 15 at the start, 15 - star after each touch,
            // 0 after the fifteenth.
            EXPECT_EQ(host.GetPlayerAttr(ATTR_LIVES, 0), static_cast<float>(15 - star));
            // One frame passes before the next star is looked for.
            Run(100);
        }
        EXPECT_TRUE(mode->IsMatchDecided());
        Run(200);
        EXPECT_EQ(host.showMatchResultCalls, 1);
        End();
    }
}

TEST_F(TutorialTest, WithEveryStarPlaceTakenNoStarComes) {
    StarPlaces(2);
    // With every place taken, level 1 gets no star; later, with no places at all, level 2 gets
    // none either.
    for (PowerUpSpawn& spawn : host.powerUpSpawns) spawn.occupied = 1;
    Start(1);
    EXPECT_TRUE(Stars().empty());
    host.powerUpSpawns.clear();
    End();
    Start(2);
    EXPECT_TRUE(Stars().empty()) << "no star places at all";
}

// --- levels 2 and 3: one star, no wrecks ---

TEST_F(TutorialTest, FromLevelTwoEveryWallHitCostsHealthByItsSpeedWithNoCoolDown) {
    StarPlaces(1);
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Start(level);
        fakes::FakeShip& ship = host.ships[0];
        ship.velocity = {300.0f, 400.0f};  // 500 pixels a second: 15 health a hit
        ship.sinceHit = 0.0f;              // the hit before was just now
        Post(WALL_CONTACT, WallHit{ship.objectId, 1, 1});
        Post(WALL_CONTACT, WallHit{ship.objectId, 1, 1});
        Post(WALL_CONTACT, WallHit{ship.objectId, 1, 0});  // not the first contact of the step
        // Two first contacts at 500 px/s cost 15 each, so 100 - 30 = 70, even with sinceHit at 0.
        // The contact with 0 in its last field costs nothing, and level 1 takes no damage at all.
        EXPECT_FLOAT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), level == 1 ? 100.0f : 70.0f);
        Post(WALL_CONTACT, WallHit{12345, 1, 1});  // no ship
        EXPECT_FLOAT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), level == 1 ? 100.0f : 70.0f);
        End();
    }
}

TEST_F(TutorialTest, AWreckComesBackWithItsLivesAndItsClockStartsAgain) {
    StarPlaces(1);
    host.shipSpawns = {{700, 200}};
    struct Case {
        int level;
        Vec2 back;
        float heading;
    };
    // In level 2 the wreck comes back at the map spawn, moved to 700, 200 above. In level 3 it
    // comes back at the level's own place, 484, 650, heading 180.
    for (const Case c : {Case{2, {700, 200}, 0.0f}, Case{3, {484, 650}, 180.0f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Start(c.level);
        Run(3000);
        ASSERT_EQ(Time(0), 3);
        fakes::FakeShip& ship = host.ships[0];
        ship.position = {100.0f, 100.0f};
        ship.velocity = {50.0f, -80.0f};
        ship.spin = 90.0f;
        ship.heading = 37.0f;
        // Zero health makes the ship a wreck on the next frame. It explodes and comes back with
        // full health, no specials and no motion, its lives untouched and its clock at 0.
        host.SetPlayerAttr(ATTR_HEALTH, 0, 0.0f);
        Run(100);
        EXPECT_EQ(host.explodedPlayers.back(), 0);
        EXPECT_FLOAT_EQ(ship.position.x, c.back.x);
        EXPECT_FLOAT_EQ(ship.position.y, c.back.y);
        EXPECT_FLOAT_EQ(ship.velocity.x, 0.0f);
        EXPECT_FLOAT_EQ(ship.velocity.y, 0.0f);
        EXPECT_EQ(ship.spin, 0.0f);
        EXPECT_EQ(ship.heading, c.heading);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), 100.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, 0), 0.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_LIVES, 0), 15.0f) << "no life taken";
        EXPECT_EQ(Time(0), 0);
        EXPECT_TRUE(ship.flags[SHIP_PROTECTED]);
        EXPECT_TRUE(host.IsPlayerActive(0));
        End();
    }
}

TEST_F(TutorialTest, ReachingTheOneStarWinsLevelsTwoAndThree) {
    StarPlaces(3);
    for (int level : {2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.showMatchResultCalls = 0;
        Start(level);
        // Twenty seconds without touching the star decide nothing. Once the single star is
        // touched, lives drop to 14 and no other star appears. The next frame then decides the
        // level, and the clock stays frozen from that point.
        Run(20000);
        EXPECT_FALSE(mode->IsMatchDecided()) << "time alone wins nothing";
        ASSERT_EQ(Stars().size(), 1u);
        Touch(0, Stars()[0]);
        EXPECT_EQ(mode->GetStarCounter(), 1);
        EXPECT_TRUE(Stars().empty()) << "no star follows";
        EXPECT_EQ(host.GetPlayerAttr(ATTR_LIVES, 0), 14.0f);
        Run(100);
        EXPECT_TRUE(mode->IsMatchDecided());
        const int stopped = Time(0);
        Run(200);
        EXPECT_EQ(host.showMatchResultCalls, 1);
        EXPECT_EQ(Time(0), stopped) << "the clock stops with the decision";
        End();
    }
}

// --- level 4: the tag ---

class TutorialTagTest : public TutorialTest {
protected:
    TutorialTagTest() {
        // The spawn for player 1's ship; player 2's ship sits at 200, 500 in level 4.
        host.shipSpawns = {{700, 300}};
        Start(4);
    }
    void Collide() {
        // Ship 1 comes first in the pair, as the held ship that player 1 flies into.
        Post(SHIPS_COLLIDE, CollisionPair{host.ships[1].objectId, host.ships[0].objectId});
    }
};

TEST_F(TutorialTagTest, PlayerOnesClockStandsWhileItAndThreeSecondsClearOfTheTagWin) {
    // Player 1 starts as it, so only player 2's clock runs, reaching 5 in five seconds.
    Run(5000);
    EXPECT_EQ(Time(0), 0) << "it all along";
    EXPECT_EQ(Time(1), 5);
    EXPECT_FALSE(mode->IsMatchDecided());

    // Held in place whatever moves it.
    host.ships[1].position = {230.0f, 560.0f};
    Run(100);
    EXPECT_FLOAT_EQ(host.ships[1].position.x, 200.0f);
    EXPECT_FLOAT_EQ(host.ships[1].position.y, 500.0f);

    // Once the tag passes, player 1 needs three clear seconds: 2000 ms decides nothing, while 3000
    // ms reads 3 and wins.
    Collide();
    ASSERT_TRUE(host.ships[1].flags[SHIP_IT]) << "the tag passed";
    ASSERT_FALSE(host.ships[0].flags[SHIP_IT]);
    Run(2000);
    EXPECT_FALSE(mode->IsMatchDecided());
    Run(1000);
    EXPECT_EQ(Time(0), 3);
    EXPECT_TRUE(mode->IsMatchDecided());
    Run(200);
    EXPECT_EQ(host.showMatchResultCalls, 1);
    EXPECT_TRUE(host.explodedPlayers.empty()) << "the it ship loses no health here";
}

TEST_F(TutorialTagTest, TheTagTakenBackStopsTheClockAgain) {
    // The tag passes at 3 s and the clock reaches 2 after two more seconds. Taking the tag back
    // sets it to 0, where it stays for the next five seconds.
    Run(3000);
    Collide();
    Run(2000);
    EXPECT_EQ(Time(0), 2);
    Collide();  // player 1 flies back into the held ship
    ASSERT_TRUE(host.ships[0].flags[SHIP_IT]);
    Run(5000);
    EXPECT_EQ(Time(0), 0);
    EXPECT_FALSE(mode->IsMatchDecided());
}

TEST_F(TutorialTagTest, NoTagWhileTheShipsAreProtectedOrTheTagIsFresh) {
    // At 1 s both ships are still protected, so the tag stays with ship 0. By 4 s it passes, and
    // an immediate second collision leaves it with ship 1.
    Run(1000);
    Collide();
    EXPECT_TRUE(host.ships[0].flags[SHIP_IT]) << "both ships still fade in";
    Run(3000);
    Collide();
    EXPECT_TRUE(host.ships[1].flags[SHIP_IT]);
    Collide();
    EXPECT_TRUE(host.ships[1].flags[SHIP_IT]) << "a tag cannot come straight back";
}

// --- the end of a level ---

TEST_F(TutorialTest, TheEndOfALevelTakesAwayItsIndicatorsAndPlayersAndSoDoesTheModesEnd) {
    Start(0);
    std::vector<int> pictures;
    for (int id : mode->GetOnIndicators()) pictures.push_back(id);
    for (int id : mode->GetOffIndicators()) pictures.push_back(id);
    // EndMatch removes all six indicator pictures, sets the indicator ids the mode keeps to -1 and
    // leaves no players.
    mode->EndMatch();
    for (int id : pictures) EXPECT_TRUE(host.Object(id)->removed);
    EXPECT_EQ(mode->GetCurrentOnIndicator(), -1);
    EXPECT_EQ(mode->GetOffIndicators()[0], -1);
    EXPECT_EQ(host.GetPlayerCount(), 0.0);

    Start(0);
    pictures.clear();
    for (int id : mode->GetOnIndicators()) pictures.push_back(id);
    // Destroying the mode in the middle of a level cleans up the same way and also takes its
    // listeners off the host.
    mode.reset();
    for (int id : pictures) EXPECT_TRUE(host.Object(id)->removed);
    EXPECT_EQ(host.GetPlayerCount(), 0.0);
    EXPECT_TRUE(host.listeners.empty());
}

}  // namespace
