// The two puzzle modes end to end: the real engine booted headless in a copy of the run folder,
// the shipped plug-ins 40Skarnvale.gmd and 30Glimmerhaul.gmd as the current mode, one player, on
// the manual clock. The pilot flies into the deathballs or the coins by being put where they are
// before a frame; everything else (the drops, the physics' contacts, the damage, the scores, the
// end of the match, the record in the mode's settings file, the in-game display and the start and
// tally screens) is the game's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "gameplay/Ship.h"
#include "engine/FrontEnd.h"
#include "frontend/Announcer.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GameHud.h"
#include "frontend/GuiManager.h"
#include "engine/GameModeEntry.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/PowerUp.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const std::string kSkarnvale = GameModeKey("40Skarnvale.gmd");
const std::string kGlimmerhaul = GameModeKey("30Glimmerhaul.gmd");
const char* const kSkarnvaleSettings = "data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml";
const char* const kGlimmerhaulSettings = "data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulSettings.xml";
const char* const kSkarnvaleGraph = "./data/gamemodes/puzzles/Skarnvale/Skarnvale.ain";
const char* const kGlimmerhaulGraph = "./data/gamemodes/puzzles/Glimmerhaul/glimmerhaul.ain";
constexpr int kEnter = 28;

// Joins the dispatcher before the engine loads the plug-ins, so it hears every event before the
// modes do (while a touched power-up still exists).
class Listener final : public EventListener {
public:
    explicit Listener(HostInterface& host) : host_(host) { EventDispatcher::Instance().AddListener(this); }
    ~Listener() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == SHIP_HITS_OBJECT) touched.push_back(host_.GetPowerUpType(event.Record<CollisionPair>()->secondId));
        if (event.kind == OBJECT_HIT_WALL) ++wallHits;
        if (event.kind == WALL_CONTACT) ++shipWallContacts;
        if (event.kind == PLAYER_DIED) ++deaths;
        if (event.kind == PLAY_SOUND && event.Record<SoundRequest>()->play &&
            event.Record<SoundRequest>()->soundId == SOUND_PLAYER_RETIRE) {
            ++retires;
        }
    }
    std::vector<int> touched;  // bonus types of the power-ups the ships touched, in order
    int wallHits = 0;
    int shipWallContacts = 0;
    int deaths = 0;
    int retires = 0;

private:
    HostInterface& host_;
};

Announcer& AnnouncerOf(GameEngine& engine) {
    return *static_cast<GameFrontEnd&>(engine.GetFrontEnd()).GetAnnouncer();
}

// The score board's element of that type, or null.
const Sprite* BoardElement(Announcer& announcer, const std::string& type) {
    const std::vector<AnnounceElement>& elements = announcer.GetScreen().elements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].type == type) return announcer.GetElementSprites()[i].get();
    }
    return nullptr;
}

// The game with its own front end, silent, its run folder laid out with the mode's settings file
// before it starts; the players of the match join and the test flies their ships.
struct PuzzleGame {
    PuzzleGame(const char* settingsFile, const std::string& settings, const std::string& modeKey, int players)
        // Silent: the sound thread draws from the game's one random generator when a track ends,
        // which would make the deathballs and coins differ from run to run.
        : harness({.sound = fakes::Piece::None, .start = false}), host(harness.engine), listener(harness.engine) {
        harness.folder.Write(settingsFile, settings);
        harness.Start();
        GameEngine& engine = harness.engine;
        engine.SetCurrentMode(modeKey);
        mode = engine.GetCurrentMode();
        engine.SetPlayerCount(players);
#ifdef QUORVEL_COMPUTER_PLAYERS
        // That build marks every player a computer player; here the test flies the ships.
        for (int p = 0; p < players; ++p) engine.GetPlayerStats()->SetComputer(p, false);
#endif
        AnnouncerOf(engine).SetPostMatchMenu([this] { ++postMatchMenus; });
    }
    // The match starts behind its game tip; the key that closes the tip asks for the mode's start
    // screen, which holds the match until a key is tapped once it says so. Answers whether the
    // match then runs.
    bool StartThroughTheStartScreen() {
        GameEngine& engine = harness.engine;
        engine.StartMatch();
        engine.GetGuiManager()->EndGameTip();
        Announcer& announcer = AnnouncerOf(engine);
        startScreen = announcer.GetScreen().elements.empty() ? "" : announcer.GetScreen().elements[0].image;
        if (!harness.StepUntil([&] { return announcer.CanSkip(); }, 10000)) return false;
        harness.Tap(kEnter);
        harness.StepUntil([&] { return engine.GetGameState() != STATE_PAUSED; }, 2000);
        return engine.GetGameState() == STATE_RUNNING;
    }
    // The live power-ups of the bonus types first..last, in the engine's object list.
    std::vector<PowerUp*> PowerUps(int first, int last) {
        std::vector<PowerUp*> found;
        for (Sprite* sprite : harness.engine.GetObjects()) {
            auto* p = dynamic_cast<PowerUp*>(sprite);
            if (p && !p->IsRemoved() && p->GetBonusType() >= first && p->GetBonusType() <= last) found.push_back(p);
        }
        return found;
    }
    // Puts player 1's ship where the power-up is, so the next frame's physics finds them touching.
    void FlyInto(const PowerUp& target) {
        const Vec2 centre = AddVec2fi(target.GetPosition(), target.GetPivot());
        const Vec2 pivot = host.GetShipVector(SHIP_VECTOR_PIVOT, 0);
        host.SetShipVector(SHIP_VECTOR_POSITION, 0, centre.x - pivot.x, centre.y - pivot.y);
        host.SetShipVector(SHIP_VECTOR_VELOCITY, 0, 0.0f, 0.0f);
    }
    // Frames until the announcer's strip comes in with the end screen, at most two seconds of
    // them; answers how many.
    int UntilTheEndScreen() {
        Announcer& announcer = AnnouncerOf(harness.engine);
        int frames = 0;
        while (!(announcer.GetStripState() == Announcer::STRIP_SLIDING_IN && !announcer.IsStartScreen()) &&
               frames < 100) {
            harness.Step(20);
            ++frames;
        }
        return frames;
    }
    // The display's text of the player's element in that list.
    std::string HudText(GameHud::PlayerList list, int player) {
        const Sprite* sprite = harness.engine.GetFrontEnd().GetGameHud()->GetPlayerSprite(list, player);
        return sprite ? sprite->GetText() : "(none)";
    }
    // The game log of the match: empty when every picture loaded. The build with computer players
    // makes the arena's AI-node graph at its first match and says so.
    std::string MatchLog(const std::string& graphFile) {
        std::string log = harness.folder.Read("logs/GameLog.txt");
#ifdef QUORVEL_COMPUTER_PLAYERS
        const std::string graphLine = "AI graph missing or unreadable, built anew: " + graphFile + "\n";
        if (log.rfind(graphLine, 0) == 0) log.erase(0, graphLine.size());
#endif
        return log;
    }

    fakes::EngineHarness harness;
    HostInterface& host;
    Listener listener;
    GameMode* mode = nullptr;
    std::string startScreen;  // the start screen's first picture
    int postMatchMenus = 0;
};

int Attr(HostInterface& host, int attribute) { return static_cast<int>(host.GetPlayerAttr(attribute, 0)); }

}  // namespace

TEST(PuzzleModesE2E, AOnePlayerSkarnvaleRunEndsWhenThePlayerIsOutAndItsTallyShowsItsTimeAndAward) {
    PuzzleGame game(kSkarnvaleSettings,
                    "<mode>\n    <besttime name=\"Ann\" time=\"12\"/>\n    <awards gold=\"600\" silver=\"25\" bronze=\"10\"/>\n"
                    "</mode>\n",
                    kSkarnvale, 1);
    GameEngine& engine = game.harness.engine;
    HostInterface& host = game.host;
    GameMode* mode = game.mode;
    ASSERT_NE(mode, nullptr) << "40Skarnvale.gmd loads";
    EXPECT_EQ(mode->GetBestResult(), 12) << "read from the settings file at start-up";
    EXPECT_EQ(mode->GetTrophyImage(), "./data/Trophies/bronzesmall.png");
    std::srand(4711);

    ASSERT_TRUE(game.StartThroughTheStartScreen()) << "the start screen let the match go";
    EXPECT_EQ(game.startScreen, "./data/gamemodes/puzzles/Skarnvale/intro.png");
    EXPECT_EQ(engine.GetFrontEnd().GetGameHud()->GetLayoutFile(), "./data/gamemodes/puzzles/Skarnvale/SkarnvaleHud.xml");
    ASSERT_EQ(host.GetShipCount(), 1);
    EXPECT_EQ(host.GetShipSpawnCount(), 4) << "the mode's own map";
    const int start = host.GetGameTime();

    // 25 seconds in which the pilot holds the ship where it started: a ball drops at once and
    // then every 3.5 s, and the balls bounce round the pit off its walls.
    std::set<int> balls;
    const Vec2 home = host.GetShipVector(SHIP_VECTOR_POSITION, 0);
    for (int frame = 0; frame < 25 * 50; ++frame) {
        host.SetShipVector(SHIP_VECTOR_POSITION, 0, home.x, home.y);
        host.SetShipVector(SHIP_VECTOR_VELOCITY, 0, 0.0f, 0.0f);
        game.harness.Step(20);
        for (PowerUp* ball : game.PowerUps(DEATHBALL_LARGE_BONUS, DEATHBALL_SMALL_BONUS)) balls.insert(ball->GetId());
        if (frame == 12 * 50 + 15) {
            EXPECT_EQ(balls.size(), 4u) << "drops at 0, 3.5, 7 and 10.5 s";
        }
    }
    EXPECT_EQ(balls.size(), 8u) << "and at 14, 17.5, 21 and 24.5 s";
    EXPECT_GT(game.listener.wallHits, 0) << "the balls met the walls";
    for (PowerUp* ball : game.PowerUps(DEATHBALL_LARGE_BONUS, DEATHBALL_SMALL_BONUS)) {
        EXPECT_GT(ball->GetPosition().y, 0.0f) << "every ball stays in the pit";
        EXPECT_LT(ball->GetPosition().y, 716.0f);
    }
    EXPECT_EQ(game.HudText(GameHud::TIMERS, 0), "0:25") << "the display's clock";

    // Then the pilot flies into the balls until the ship is out.
    int frames = 0;
    while (host.IsPlayerActive(0) && frames < 120 * 50) {
        std::vector<PowerUp*> live = game.PowerUps(DEATHBALL_LARGE_BONUS, DEATHBALL_SMALL_BONUS);
        if (!live.empty()) game.FlyInto(*live.front());
        game.harness.Step(20);
        ++frames;
    }
    ASSERT_FALSE(host.IsPlayerActive(0)) << "still in play after " << frames << " frames";
    EXPECT_GE(game.listener.touched.size(), 2u) << "more than one ball to empty a tank of 100";
    EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), 0.0f);
    const int time = Attr(host, ATTR_TIME);
    EXPECT_EQ(time, (host.GetGameTime() - start) / 1000) << "player 1's clock ran to the end";
    EXPECT_EQ(game.listener.retires, 2) << "the ship's retirement, then the end";

    // The record is written at once; the tally screen comes a second later.
    EXPECT_EQ(game.harness.folder.Read(kSkarnvaleSettings),
              "<mode>\n    <besttime name=\"Ann\" time=\"" + std::to_string(time) +
                  "\"/>\n    <awards gold=\"600\" silver=\"25\" bronze=\"10\"/>\n</mode>\n");
    EXPECT_EQ(mode->GetBestResult(), time);
    EXPECT_EQ(game.UntilTheEndScreen(), 51) << "the end delay, then the tally";
    Announcer& announcer = AnnouncerOf(engine);
    EXPECT_EQ(announcer.GetScreen().elements.front().image, "./data/announcer/tally/time_panel.png");
    for (int i = 0; i < 150; ++i) game.harness.Step(20);  // the strip comes in, the board fills
    EXPECT_EQ(Attr(host, ATTR_TIME), time) << "the clock stopped at the decision";
    const std::string shown = Announcer::FormatTime(time);
    const struct {
        const char* type;
        std::string text;
    } numbers[] = {{"P1_TIME", shown}, {"HIGH_TIME", shown}, {"GOLD_TIME", "10:00"}, {"SILVER_TIME", "0:25"},
                   {"BRONZE_TIME", "0:10"}};
    for (const auto& n : numbers) {
        const Sprite* element = BoardElement(announcer, n.type);
        ASSERT_NE(element, nullptr) << n.type;
        EXPECT_EQ(element->GetText(), n.text) << n.type;
        EXPECT_TRUE(element->IsDrawText()) << n.type;
    }
    const Sprite* trophy = BoardElement(announcer, "TROPHY");
    ASSERT_NE(trophy, nullptr);
    EXPECT_EQ(trophy->GetName(), "./data/announcer/Awarded_Silver.png") << time << " s against 600/25/10";
    EXPECT_TRUE(trophy->IsVisible());
    EXPECT_EQ(mode->GetTrophyImage(), "./data/Trophies/silversmall.png") << "the new best";
    ASSERT_NE(BoardElement(announcer, "NOT_KEPT"), nullptr);
    EXPECT_EQ(BoardElement(announcer, "NOT_KEPT")->GetText(), "") << "the best was written: no note";

    // A key leads on: Skarnvale has no next level, so the post-match menu follows.
    game.harness.input.PressKey(kEnter);
    game.harness.Step(20);
    game.harness.input.ReleaseKey(kEnter);
    game.harness.Step(20);
    EXPECT_EQ(game.postMatchMenus, 1);
    host.EndMatch();
    EXPECT_EQ(engine.GetGameState(), STATE_IDLE);
    EXPECT_TRUE(game.PowerUps(DEATHBALL_LARGE_BONUS, DEATHBALL_SMALL_BONUS).empty());
    EXPECT_EQ(game.MatchLog(kSkarnvaleGraph), "") << "every picture of the match loads";
}

TEST(PuzzleModesE2E, EachPuzzleCardWaitsForAKeyAndSaysSo) {
    const struct {
        const char* settingsFile;
        const char* settings;
        std::string modeKey;
        int clock;  // player 1's at the start
    } puzzles[] = {
        {kSkarnvaleSettings, "<mode><besttime name=\"\" time=\"0\"/><awards gold=\"60\" silver=\"20\" bronze=\"10\"/></mode>",
         kSkarnvale, 0},
        {kGlimmerhaulSettings,
         "<mode><bestscore name=\"\" score=\"0\"/><awards gold=\"300\" silver=\"150\" bronze=\"60\"/></mode>",
         kGlimmerhaul, 60},
    };
    for (const auto& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.modeKey);
        PuzzleGame game(puzzle.settingsFile, puzzle.settings, puzzle.modeKey, 1);
        GameEngine& engine = game.harness.engine;
        ASSERT_NE(game.mode, nullptr);
        engine.StartMatch();
        engine.GetGuiManager()->EndGameTip();
        Announcer& announcer = AnnouncerOf(engine);
        ASSERT_TRUE(announcer.IsStartScreen());
        // A first-time player reads for twenty seconds: the card stays and the run waits.
        for (int frame = 0; frame < 20 * 50; ++frame) game.harness.Step(20);
        EXPECT_EQ(engine.GetGameState(), STATE_PAUSED);
        EXPECT_EQ(announcer.GetStripState(), Announcer::STRIP_RESTING);
        EXPECT_EQ(Attr(game.host, ATTR_TIME), puzzle.clock) << "the run's clock has not started";
        const std::vector<AnnounceElement>& elements = announcer.GetScreen().elements;
        ASSERT_EQ(elements.size(), 2u);
        EXPECT_TRUE(announcer.GetElementSprites()[0]->IsVisible()) << "the card";
        EXPECT_EQ(elements[1].image, "./data/announcer/press_key_start.png");
        EXPECT_TRUE(announcer.GetElementSprites()[1]->IsVisible()) << "the line that asks for a key";
        // A key starts the run.
        game.harness.Tap(kEnter);
        EXPECT_TRUE(game.harness.StepUntil([&] { return engine.GetGameState() == STATE_RUNNING; }, 2000));
        game.host.EndMatch();
    }
}

TEST(PuzzleModesE2E, AGlimmerhaulVersusBoardCountsTheCoinsHauledAndNothingElse) {
    PuzzleGame game(kGlimmerhaulSettings,
                    "<mode><bestscore name=\"\" score=\"0\"/><awards gold=\"300\" silver=\"150\" bronze=\"60\"/></mode>",
                    kGlimmerhaul, 3);
    GameEngine& engine = game.harness.engine;
    HostInterface& host = game.host;
    ASSERT_NE(game.mode, nullptr);
    std::srand(5);
    ASSERT_TRUE(game.StartThroughTheStartScreen());
    // The hauls, then the last second of the minute; no coin has fallen as far as a ship yet.
    const int hauls[] = {40, 25, 11};
    for (int p = 0; p < 3; ++p) {
        host.SetPlayerAttr(ATTR_LIVES, p, static_cast<float>(hauls[p]));
        host.SetPlayerAttr(ATTR_TIME, p, 1.0f);
    }
    Announcer& announcer = AnnouncerOf(engine);
    ASSERT_TRUE(game.harness.StepUntil([&] { return !announcer.IsStartScreen() && announcer.IsShowing(); }, 5000));
    for (int i = 0; i < 150; ++i) game.harness.Step(20);  // the board fills
    ASSERT_TRUE(announcer.IsShowing());
    ASSERT_FALSE(announcer.IsStartScreen());
    EXPECT_EQ(game.mode->GetWinner(), 0);
    EXPECT_EQ(BoardElement(announcer, "WINNER_ICON")->GetName(), "./data/announcer/scoreboard/1.png");
    // The best was written: the note that it was not is not there, nor its plate.
    ASSERT_NE(BoardElement(announcer, "NOT_KEPT"), nullptr);
    EXPECT_EQ(BoardElement(announcer, "NOT_KEPT")->GetText(), "");
    EXPECT_EQ(BoardElement(announcer, "NOT_KEPT")->GetName(), "");

    // One column: every player's haul, dashes for the seat nobody took; no lives, no times.
    const std::vector<AnnounceElement>& elements = announcer.GetScreen().elements;
    const char* const shown[] = {"40", "25", "11", "--"};
    for (int k = 1; k <= 4; ++k) {
        const Sprite* haul = BoardElement(announcer, "P" + std::to_string(k) + "_SCORE");
        ASSERT_NE(haul, nullptr) << k;
        EXPECT_EQ(haul->GetText(), shown[k - 1]) << k;
        EXPECT_TRUE(haul->IsDrawText()) << k;
    }
    std::vector<std::string> headings;
    const std::string headingFolder = "./data/announcer/scoreboard/heading_";
    for (const AnnounceElement& element : elements) {
        EXPECT_EQ(element.type.find("_TIME"), std::string::npos) << element.type;
        if (element.image.rfind(headingFolder, 0) == 0) headings.push_back(element.image);
    }
    // The column's one heading names what it counts and stands right above it.
    ASSERT_EQ(headings, std::vector<std::string>{headingFolder + "coins.png"});
    const AnnounceElement* heading = nullptr;
    for (const AnnounceElement& element : elements) {
        if (element.image == headings[0]) heading = &element;
    }
    for (const AnnounceElement& element : elements) {
        if (element.type.find("_SCORE") == std::string::npos) continue;
        EXPECT_LE(heading->coordX, element.coordX) << element.type;
        EXPECT_GE(heading->coordX + heading->width, element.coordX + element.width) << element.type;
        EXPECT_LE(heading->coordY + heading->height, element.coordY) << element.type;
    }

    // Then a key goes on to the post-match menu.
    game.harness.Tap(kEnter);
    EXPECT_EQ(game.postMatchMenus, 1);
    host.EndMatch();
    EXPECT_EQ(game.MatchLog(kGlimmerhaulGraph), "") << "every picture of the board loads";
}

TEST(PuzzleModesE2E, AGlimmerhaulRunEndsAfterSixtySecondsOfGameTimeAcrossAPauseAndWritesItsScore) {
    PuzzleGame game(kGlimmerhaulSettings,
                    "<mode>\n    <bestscore name=\"Ann\" score=\"3\"/>\n    <awards gold=\"300\" silver=\"150\" bronze=\"1\"/>\n"
                    "</mode>\n",
                    kGlimmerhaul, 1);
    GameEngine& engine = game.harness.engine;
    HostInterface& host = game.host;
    GameMode* mode = game.mode;
    ASSERT_NE(mode, nullptr) << "30Glimmerhaul.gmd loads";
    std::srand(1234);

    ASSERT_TRUE(game.StartThroughTheStartScreen()) << "the start screen let the match go";
    EXPECT_EQ(game.startScreen, "./data/gamemodes/puzzles/Glimmerhaul/intro.png");
    EXPECT_EQ(engine.GetFrontEnd().GetGameHud()->GetLayoutFile(),
              "./data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulHud.xml");
    const int start = host.GetGameTime();
    const std::int64_t startClock = game.harness.clock.now;

    // The pilot flies into the coins, one after another, with a pause of ten seconds half way.
    auto fly = [&](int ms) {
        for (int t = 0; t < ms; t += 20) {
            // Only coins that have fallen clear of the top barrier: touching it would wreck the ship.
            for (PowerUp* coin : game.PowerUps(COIN_GOLD_BONUS, COIN_BRONZE_BONUS)) {
                if (coin->GetPosition().y > 120.0f) {
                    game.FlyInto(*coin);
                    break;
                }
            }
            game.harness.Step(20);
        }
    };
    fly(30000);
    EXPECT_EQ(Attr(host, ATTR_TIME), 30);
    EXPECT_EQ(game.HudText(GameHud::TIMERS, 0), "0:30") << "the display's clock";
    engine.Pause();
    for (int i = 0; i < 500; ++i) game.harness.Step(20);
    EXPECT_EQ(host.GetGameTime() - start, 30000) << "game time stands still during the pause";
    EXPECT_EQ(Attr(host, ATTR_TIME), 30) << "and so does the clock";
    engine.Resume();
    fly(29980);
    EXPECT_EQ(game.listener.retires, 0) << "not decided yet, one frame before the minute is up";
    fly(20);
    EXPECT_EQ(Attr(host, ATTR_TIME), 0);
    EXPECT_EQ(game.listener.retires, 1) << "decided at 60 s of game time";
    EXPECT_EQ(host.GetGameTime() - start, 60000);
    EXPECT_EQ(game.harness.clock.now - startClock, 70000) << "seventy seconds went by, ten of them paused";

    // The score is the worth of the coins taken: bronze 1, silver 5, gold 20.
    int expected = 0;
    for (int type : game.listener.touched) {
        expected += type == COIN_GOLD_BONUS ? 20 : (type == COIN_SILVER_BONUS ? 5 : (type == COIN_BRONZE_BONUS ? 1 : 0));
    }
    const int score = Attr(host, ATTR_LIVES);
    EXPECT_GT(game.listener.touched.size(), 20u);
    EXPECT_EQ(score, expected);
    EXPECT_EQ(game.HudText(GameHud::SCORE_COUNTERS, 0), std::to_string(score)) << "the display's score";
    EXPECT_EQ(game.harness.folder.Read(kGlimmerhaulSettings),
              "<mode>\n    <bestscore name=\"Ann\" score=\"" + std::to_string(score) +
                  "\"/>\n    <awards gold=\"300\" silver=\"150\" bronze=\"1\"/>\n</mode>\n");
    EXPECT_EQ(mode->GetBestResult(), score);
    EXPECT_EQ(mode->GetWinner(), 0);

    // A second later the tally: the score and the award; the match is held under it, so no coin
    // falls on the ship any more.
    EXPECT_EQ(game.UntilTheEndScreen(), 51) << "the end delay, then the tally";
    for (int i = 0; i < 150; ++i) game.harness.Step(20);
    Announcer& announcer = AnnouncerOf(engine);
    ASSERT_NE(BoardElement(announcer, "P1_SCORE"), nullptr);
    EXPECT_EQ(BoardElement(announcer, "P1_SCORE")->GetText(), std::to_string(score));
    EXPECT_EQ(BoardElement(announcer, "HIGH_SCORE")->GetText(), std::to_string(score));
    EXPECT_EQ(BoardElement(announcer, "GOLD_SCORE")->GetText(), "300");
    const char* award = score >= 300 ? "Gold" : (score >= 150 ? "Silver" : "Bronze");
    EXPECT_EQ(BoardElement(announcer, "TROPHY")->GetName(), std::string("./data/announcer/Awarded_") + award + ".png");
    EXPECT_EQ(Attr(host, ATTR_LIVES), score);

    host.EndMatch();
    EXPECT_TRUE(game.PowerUps(COIN_GOLD_BONUS, COIN_BRONZE_BONUS).empty());
    EXPECT_EQ(game.MatchLog(kGlimmerhaulGraph), "") << "every picture of the match loads";
}

// A run whose best cannot be written (its records file read-only) says so on its tally, under the
// best, with the system's reason; the file stays as it was. A run that leaves the best the game
// read loses nothing when the file cannot be written, and says nothing. (A best written leaves the
// note empty: the runs above.)
TEST(PuzzleModesE2E, ARunWhoseBestCannotBeWrittenSaysSoAndWhyUnderTheBest) {
    const struct {
        const char* file;
        const std::string& modeKey;
        const char* board;  // the tally's first picture
    } runs[] = {{kSkarnvaleSettings, kSkarnvale, "./data/announcer/tally/time_panel.png"},
                {kGlimmerhaulSettings, kGlimmerhaul, "./data/announcer/tally/score_panel.png"}};
    // The best each mode read as the game started, in the file as it holds it.
    const auto recordsOf = [](int best) {
        const std::string value = std::to_string(best);
        return "<mode><besttime name=\"\" time=\"" + value + "\"/><bestscore name=\"\" score=\"" + value +
               "\"/></mode>";
    };
    PuzzleGame game(kSkarnvaleSettings, recordsOf(3), kSkarnvale, 1);
    HostInterface& host = game.host;
    GameEngine& engine = game.harness.engine;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.modeKey);
        engine.SetCurrentMode(run.modeKey);
        game.mode = engine.GetCurrentMode();
        ASSERT_NE(game.mode, nullptr);
        const int heldBest = game.mode->GetBestResult();
        ASSERT_LT(heldBest, 5);
        const std::string records = recordsOf(heldBest);
        game.harness.folder.Write(run.file, records);
        std::filesystem::permissions(std::filesystem::path(game.harness.folder.Path()) / run.file,
                                     std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        const bool survival = run.modeKey == kSkarnvale;
        // Nothing survived or hauled, then five seconds or five points, more than the best; each
        // run ends at once.
        for (const int result : {0, 5}) {
            SCOPED_TRACE(result);
            ASSERT_TRUE(game.StartThroughTheStartScreen());
            host.SetPlayerAttr(survival ? ATTR_TIME : ATTR_LIVES, 0, static_cast<float>(result));
            host.SetPlayerAttr(survival ? ATTR_HEALTH : ATTR_TIME, 0, 0.0f);
            game.harness.Step(20);
            ASSERT_EQ(game.mode->GetBestResult(), result == 0 ? heldBest : 5) << "decided";
            EXPECT_LT(game.UntilTheEndScreen(), 100) << "the tally comes";
            for (int i = 0; i < 100; ++i) game.harness.Step(20);
            Announcer& announcer = AnnouncerOf(engine);
            EXPECT_EQ(announcer.GetScreen().elements.front().image, run.board);
            const Sprite* note = BoardElement(announcer, "NOT_KEPT");
            ASSERT_NE(note, nullptr);
            if (result == 0) {
                EXPECT_EQ(note->GetText(), "") << "the best the game read is the file's still";
            } else {
                EXPECT_EQ(note->GetText(), "Not kept (Permission denied): the best lasts only until the game ends.");
                EXPECT_TRUE(note->IsDrawText());
                EXPECT_EQ(BoardElement(announcer, survival ? "HIGH_TIME" : "HIGH_SCORE")->GetText(),
                          survival ? "0:05" : "5")
                    << "the best it speaks of";
            }
            EXPECT_EQ(game.harness.folder.Read(run.file), records) << "the file is as it was";
            host.EndMatch();
        }
    }
}

namespace {

// Pixels that differ between two pictures, inside the box (left, top, right, bottom) and outside.
struct Difference {
    int inside = 0;
    int outside = 0;
};

Difference Compare(const platform::Image& a, const platform::Image& b, int left, int top, int right, int bottom) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                  static_cast<std::size_t>(x);
            if (a.argb[i] == b.argb[i]) continue;
            const bool in = x >= left && x < right && y >= top && y < bottom;
            (in ? d.inside : d.outside) += 1;
        }
    }
    return d;
}

// The sprites of the engine's object list drawn from the picture file.
std::vector<Sprite*> SpritesOf(GameEngine& engine, const std::string& image) {
    std::vector<Sprite*> found;
    for (Sprite* sprite : engine.GetObjects()) {
        if (!sprite->IsRemoved() && sprite->GetName() == image) found.push_back(sprite);
    }
    return found;
}

// A match of the mode on SDL's own render device (the dummy video driver and the software
// renderer), so that a frame is the picture a player would see; silent, on the manual clock.
struct PictureGame {
    PictureGame(const std::string& modeKey, int players, const char* settingsFile, const std::string& settings)
        : harness({.screen = fakes::Piece::Sdl, .sound = fakes::Piece::None, .start = false}) {
        if (!harness.Ready()) return;
        harness.folder.Write(settingsFile, settings);
        harness.Start();
        GameEngine& engine = harness.engine;
        engine.SetCurrentMode(modeKey);
        engine.SetPlayerCount(players);
#ifdef QUORVEL_COMPUTER_PLAYERS
        for (int p = 0; p < players; ++p) engine.GetPlayerStats()->SetComputer(p, false);
#endif
        for (int p = 0; p < players; ++p) engine.SetPlayerAttr(ATTR_CHARACTER, p, static_cast<float>(3 * p + 1));
        engine.StartMatch();
        harness.SkipGameTip();
    }
    // The game log of the match, without the computer players' graph line (see PuzzleGame).
    std::string MatchLog(const std::string& graphFile) {
        std::string log = harness.folder.Read("logs/GameLog.txt");
#ifdef QUORVEL_COMPUTER_PLAYERS
        const std::string graphLine = "AI graph missing or unreadable, built anew: " + graphFile + "\n";
        if (log.rfind(graphLine, 0) == 0) log.erase(0, graphLine.size());
#endif
        return log;
    }
    fakes::EngineHarness harness;
};

}  // namespace

TEST(PuzzleModesE2E, AGlimmerhaulShipSettlingSlowlyOnTheFloorInTheBottomBarrierIsWrecked) {
    PuzzleGame game(kGlimmerhaulSettings,
                    "<mode><bestscore name=\"\" score=\"0\"/><awards gold=\"300\" silver=\"150\" bronze=\"60\"/></mode>",
                    kGlimmerhaul, 1);
    ASSERT_NE(game.mode, nullptr) << "30Glimmerhaul.gmd loads";
    std::srand(1234);
    // Kitty's flat keel meets a flat floor along its width at once: no touch on a few points
    // first, which would bounce the ship off before it could settle.
    game.host.SetPlayerAttr(ATTR_CHARACTER, 0, static_cast<float>(KITTY));
    ASSERT_TRUE(game.StartThroughTheStartScreen());
    GameEngine& engine = game.harness.engine;
    HostInterface& host = game.host;
    ASSERT_TRUE(game.harness.StepUntil([&] { return !host.GetShipFlag(SHIP_PROTECTED, 0); }, 10000));
    host.SetShipFlag(SHIP_THRUST, 0, true);  // flown: gravity pulls it
    host.SetShipFlag(SHIP_THRUST, 0, false);

    // The last free place above the vault's floor, in the bottom band (below y 620), found with
    // the arena's own mask test; the ship is put there sinking at 10 px/s.
    Ship* ship = host.GetShip(0);
    ASSERT_NE(ship, nullptr);
    float y = 630.0f;
    for (;; y += 0.05f) {
        ship->SetPosition(480.0f, y + 0.05f);
        if (engine.GetRenderer()->TestMaskCollision(*ship, nullptr) != MASK_CLEAR) break;
        ASSERT_LT(y, 700.0f) << "no floor under the ship";
    }
    host.SetShipVector(SHIP_VECTOR_VELOCITY, 0, 0.0f, 10.0f);
    host.SetShipVector(SHIP_VECTOR_POSITION, 0, 480.0f, y);
    ASSERT_GT(y, 620.0f);
    ASSERT_EQ(ship->GetCharacter(), KITTY);
    const int before = game.listener.shipWallContacts;
    for (int frame = 0; frame < 10 && game.listener.deaths == 0; ++frame) game.harness.Step(20);
    EXPECT_EQ(game.listener.shipWallContacts, before + 1) << "the touch-down is heard";
    EXPECT_EQ(game.listener.deaths, 1) << "and wrecks the ship in the barrier";
    host.EndMatch();
}

TEST(PuzzleModesE2E, ASkarnvaleMatchShowsThePitTheTrapdoorAndTheBalls) {
    std::srand(99);
    PictureGame game(kSkarnvale, 1, kSkarnvaleSettings,
                     "<mode><besttime name=\"\" time=\"0\"/><awards gold=\"60\" silver=\"20\" bronze=\"10\"/></mode>");
    ASSERT_TRUE(game.harness.Ready()) << "SDL could not be set up";
    GameEngine& engine = game.harness.engine;
    HostInterface& host = engine;
    // Eleven seconds with the pilot hovering in the left half: four balls are out.
    for (int frame = 0; frame < 11 * 50; ++frame) {
        host.SetShipVector(SHIP_VECTOR_POSITION, 0, 200.0f, 420.0f);
        host.SetShipVector(SHIP_VECTOR_VELOCITY, 0, 0.0f, 0.0f);
        host.SetShipFlag(SHIP_THRUST, 0, true);
        game.harness.Step(20);
    }
    const platform::Image shown = game.harness.Picture();
    ASSERT_EQ(shown.width, 1024);
    EXPECT_TRUE(platform::sdl::SavePng(std::string(QUORVEL_RUN_DIR) + "/../tests/skarnvale_play.png", shown));
    // One player: the display's panel, number and bar for a second one went with the match's
    // first frame; its portrait entry shows nothing.
    for (const Sprite* sprite : engine.GetObjects()) {
        if (sprite->GetLayer() != LAYER_HUD || sprite->GetPosition().x < 800.0f) continue;
        EXPECT_EQ(sprite->GetName(), "./data/gamemodes/puzzles/hud/empty.png");
    }

    // The trapdoor hangs where the balls come out, and only there.
    std::vector<Sprite*> trapdoor = SpritesOf(engine, "./data/gamemodes/puzzles/Skarnvale/trapdoor.png");
    ASSERT_EQ(trapdoor.size(), 1u);
    trapdoor[0]->SetVisible(false);
    const Difference door = Compare(shown, game.harness.Picture(), 391, 48, 654, 159);
    trapdoor[0]->SetVisible(true);
    EXPECT_GT(door.inside, 3000) << "the trapdoor";
    EXPECT_EQ(door.outside, 0);

    // Every ball is drawn where it flies.
    std::vector<PowerUp*> balls;
    for (Sprite* sprite : engine.GetObjects()) {
        auto* p = dynamic_cast<PowerUp*>(sprite);
        if (p && !p->IsRemoved() && p->GetBonusType() >= DEATHBALL_LARGE_BONUS && p->GetBonusType() <= DEATHBALL_SMALL_BONUS) {
            balls.push_back(p);
        }
    }
    EXPECT_GE(balls.size(), 2u) << "four have dropped; the ship may have met one or two";
    for (PowerUp* ball : balls) {
        const Vec2i at = ball->GetPositionInt();
        ball->SetVisible(false);
        const Difference seen = Compare(shown, game.harness.Picture(), at.x, at.y, at.x + ball->GetFrameWidth(),
                                        at.y + ball->GetFrameHeight());
        ball->SetVisible(true);
        EXPECT_GT(seen.inside, ball->GetFrameWidth() * ball->GetFrameHeight() / 4) << "a ball at " << at.x << "," << at.y;
    }
    // The ship goes out; a second later the tally comes in left of the announcer's strip, with
    // the medal this run earned.
    host.SetPlayerAttr(ATTR_HEALTH, 0, 0.0f);
    for (int frame = 0; frame < 4 * 50; ++frame) game.harness.Step(20);
    Announcer& announcer = AnnouncerOf(engine);
    ASSERT_TRUE(announcer.IsShowing());
    const platform::Image tally = game.harness.Picture();
    EXPECT_TRUE(platform::sdl::SavePng(std::string(QUORVEL_RUN_DIR) + "/../tests/skarnvale_tally.png", tally));
    const std::vector<AnnounceElement>& elements = announcer.GetScreen().elements;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        if (elements[e].type != "TROPHY") continue;
        Sprite& medal = *announcer.GetElementSprites()[e];
        EXPECT_EQ(medal.GetName(), "./data/announcer/Awarded_Bronze.png") << "11 s against 60/20/10";
        medal.SetVisible(false);
        const Difference seen = Compare(tally, game.harness.Picture(), 335, 232, 535, 432);
        medal.SetVisible(true);
        EXPECT_GT(seen.inside, 10000) << "the medal";
        EXPECT_EQ(seen.outside, 0);
    }
    host.EndMatch();
    EXPECT_EQ(game.MatchLog(kSkarnvaleGraph), "") << "every picture of the match loads";
}

TEST(PuzzleModesE2E, AGlimmerhaulMatchShowsTheVaultItsBarriersAndTheCoins) {
    std::srand(7);
    PictureGame game(kGlimmerhaul, 2, kGlimmerhaulSettings,
                     "<mode><bestscore name=\"\" score=\"0\"/><awards gold=\"300\" silver=\"150\" bronze=\"60\"/></mode>");
    ASSERT_TRUE(game.harness.Ready()) << "SDL could not be set up";
    GameEngine& engine = game.harness.engine;
    HostInterface& host = engine;
    for (int frame = 0; frame < 8 * 50; ++frame) {
        host.SetShipVector(SHIP_VECTOR_POSITION, 0, 300.0f, 360.0f);
        host.SetShipVector(SHIP_VECTOR_POSITION, 1, 680.0f, 300.0f);
        for (int s = 0; s < 2; ++s) host.SetShipVector(SHIP_VECTOR_VELOCITY, s, 0.0f, 0.0f);
        host.SetShipFlag(SHIP_THRUST, 1, true);
        game.harness.Step(20);
    }
    const platform::Image shown = game.harness.Picture();
    ASSERT_EQ(shown.width, 1024);
    EXPECT_TRUE(platform::sdl::SavePng(std::string(QUORVEL_RUN_DIR) + "/../tests/glimmerhaul_play.png", shown));

    // The barriers crackle along the top and the bottom edge of the hall, over the walls there.
    std::vector<Sprite*> barriers = SpritesOf(engine, "./data/gamemodes/puzzles/Glimmerhaul/energybarrierstrip1.png");
    ASSERT_EQ(barriers.size(), 2u);
    for (Sprite* barrier : barriers) {
        const Vec2i at = barrier->GetPositionInt();
        barrier->SetVisible(false);
        const Difference band = Compare(shown, game.harness.Picture(), at.x, at.y, at.x + 882, at.y + 182);
        barrier->SetVisible(true);
        EXPECT_GT(band.inside, 20000) << "the barrier at y " << at.y;
        EXPECT_EQ(band.outside, 0);
    }
    int coins = 0;
    for (Sprite* sprite : engine.GetObjects()) {
        auto* p = dynamic_cast<PowerUp*>(sprite);
        coins += p && !p->IsRemoved() && p->GetBonusType() >= COIN_GOLD_BONUS && p->GetBonusType() <= COIN_BRONZE_BONUS;
    }
    EXPECT_GT(coins, 8) << "the coins falling";
    host.EndMatch();
    EXPECT_EQ(game.MatchLog(kGlimmerhaulGraph), "") << "every picture of the match loads";
}
