// Glimmerhaul on the fake host: the coins' schedule and classes, the minute on player 1's clock,
// the barrier bands, the winner and the best score in the mode's settings file. The random
// draws are scripted and game time is moved by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gamemodes/glimmerhaul/GlimmerhaulMode.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/PuzzleModeFixture.h"

namespace {

// Path relative to the fixture's folder; the mode reads and rewrites this file.
const char* const kSettings = "data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulSettings.xml";
// A best of 150 and award thresholds of 300, 150 and 60, which the award and record tests work
// from.
const char* const kSettingsText =
    "<mode>\n    <bestscore name=\"Ann\" score=\"150\"/>\n    <awards gold=\"300\" silver=\"150\" bronze=\"60\"/>\n"
    "</mode>\n";

// The mode with its draws scripted and its barriers open.
class ScriptedGlimmerhaul final : public fakes::ScriptedDraws<GlimmerhaulMode> {
public:
    using fakes::ScriptedDraws<GlimmerhaulMode>::ScriptedDraws;
    // Exposes the mode's barrier object ids; both read -1 once the match has ended.
    int TopBarrier() const { return topBarrier_; }
    int BottomBarrier() const { return bottomBarrier_; }
};

class GlimmerhaulTest : public fakes::PuzzleModeTest<ScriptedGlimmerhaul> {
protected:
    // Four spawn points, one for each possible player. Tests that need fewer, or none, replace
    // host.shipSpawns before Start.
    GlimmerhaulTest() : PuzzleModeTest(kSettings, kSettingsText, {{200, 300}, {770, 300}, {350, 450}, {620, 450}}) {}

    // The ids of the coins that have fallen; the tests look each one up with host.Object.
    std::vector<int> Coins() const { return Fallen(); }
    // Adds a loose power-up of the given bonus type and has the player touch it, which is how a
    // coin is collected here.
    void Take(int player, int bonusType) { Touch(player, host.AddTestPowerUp(bonusType)); }
    // Broadcasts WALL_BOUNCE for the ship's object id, as if that ship had hit a wall.
    void BounceOffAWall(int ship) {
        const WallHit hit{host.ships[static_cast<std::size_t>(ship)].objectId, 1, 1};
        const GameEvent event(WALL_BOUNCE, &hit);
        host.Broadcast(&event);
    }
    // The mode keeps each player's coin score in the lives attribute, so Score and SetScore read
    // and write ATTR_LIVES.
    int Score(int p) { return static_cast<int>(host.GetPlayerAttr(ATTR_LIVES, p)); }
    int Time(int p) { return static_cast<int>(host.GetPlayerAttr(ATTR_TIME, p)); }
    void SetScore(int p, int score) { host.SetPlayerAttr(ATTR_LIVES, p, static_cast<float>(score)); }
};

}  // namespace

TEST_F(GlimmerhaulTest, ReadsItsSettingsAndDescribesItself) {
    EXPECT_EQ(mode->GetBestResult(), 150);
    EXPECT_EQ(mode->GetGoldThreshold(), 300);
    EXPECT_EQ(mode->GetSilverThreshold(), 150);
    EXPECT_EQ(mode->GetBronzeThreshold(), 60);
    // The stored best of 150 reaches the silver mark of 150 but not gold at 300, so the small
    // silver trophy shows.
    EXPECT_EQ(mode->GetTrophyImage(), "./data/Trophies/silversmall.png");
    EXPECT_EQ(mode->GetName(), "");
    EXPECT_EQ(mode->GetMapFile(), "./data/gamemodes/puzzles/Glimmerhaul/glimmerhaul.png");
    EXPECT_EQ(mode->GetIcon(), "./data/gamemodes/puzzles/Glimmerhaul/Collect.png");
    EXPECT_EQ(mode->GetIconFocused(), "./data/gamemodes/puzzles/Glimmerhaul/Collect_On.png");
    EXPECT_EQ(mode->GetStartScreen(), "./data/gamemodes/puzzles/Glimmerhaul/Intro_Collect.xml");
    EXPECT_EQ(mode->GetEndScreen(), "./data/announcer/TallyScreenScore.xml");
    EXPECT_TRUE(mode->IsSinglePlayerMode());
    EXPECT_TRUE(mode->IsVersusMode());
    EXPECT_EQ(mode->GetMinPlayers(), 1);
    EXPECT_EQ(mode->GetMaxPlayers(), 4);
    EXPECT_FALSE(mode->UsesLevelSelect());
    // Two players use the two-player display file and a third switches to the four-player one.
    host.AddTestPlayer();
    host.AddTestPlayer();
    EXPECT_EQ(mode->GetHudFile(), "./data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulHud.xml");
    host.AddTestPlayer();
    EXPECT_EQ(mode->GetHudFile(), "./data/gamemodes/puzzles/Glimmerhaul/Glimmerhaul4Hud.xml");
}

TEST_F(GlimmerhaulTest, StartMatchGivesEveryoneAMinuteAndNoScoreUnderTheTwoBarriers) {
    // Only three spawn points for four ships, so the fourth wraps round to the first, at 200, 300.
    host.shipSpawns = {{200, 300}, {770, 300}, {350, 450}};
    Start(4);
    ASSERT_EQ(host.ships.size(), 4u);
    const Vec2 expected[] = {{200, 300}, {770, 300}, {350, 450}, {200, 300}};
    for (int p = 0; p < 4; ++p) {
        const fakes::FakeShip& ship = host.ships[static_cast<std::size_t>(p)];
        EXPECT_EQ(ship.position.x, expected[p].x) << p;
        EXPECT_EQ(ship.position.y, expected[p].y) << p;
        EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, p), 100.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_FUEL, p), 100.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, p), 0.0f);
        EXPECT_EQ(Time(p), 60);
        EXPECT_EQ(Score(p), 0);
        EXPECT_TRUE(host.IsPlayerActive(p));
        EXPECT_TRUE(ship.flags[SHIP_PROTECTED]);
        EXPECT_FALSE(ship.flags[SHIP_IT]);
    }
    // Before a match the end screen is the score tally. After StartMatch it is the versus coins
    // screen.
    EXPECT_EQ(mode->GetEndScreen(), "./data/announcer/EndVsCoins.xml");

    const struct {
        int id;
        Vec2 at;
    } barriers[] = {{mode->TopBarrier(), {74, -45}}, {mode->BottomBarrier(), {76, 600}}};
    for (const auto& b : barriers) {
        const fakes::FakeObject* barrier = host.Object(b.id);
        ASSERT_NE(barrier, nullptr);
        EXPECT_EQ(barrier->layer, LAYER_FG_ANIM);
        EXPECT_EQ(barrier->image, "./data/gamemodes/puzzles/Glimmerhaul/energybarrierstrip1.png");
        EXPECT_EQ(barrier->textureWidth, 882);
        EXPECT_EQ(barrier->textureHeight, 728);
        EXPECT_EQ(barrier->frameWidth, 882);
        EXPECT_EQ(barrier->frameHeight, 182);
        EXPECT_EQ(barrier->fps, 20);
        EXPECT_EQ(barrier->pivot.x, 441);
        EXPECT_EQ(barrier->pivot.y, 364);
        EXPECT_EQ(barrier->colourKey, 0u);
        EXPECT_EQ(barrier->position.x, b.at.x);
        EXPECT_EQ(barrier->position.y, b.at.y);
    }

    // Ending the match marks both barriers for removal and forgets their ids, so a later EndMatch
    // has nothing left to remove.
    mode->EndMatch();
    EXPECT_TRUE(host.Object(barriers[0].id)->removed);
    EXPECT_TRUE(host.Object(barriers[1].id)->removed);
    EXPECT_EQ(mode->TopBarrier(), -1);
    EXPECT_EQ(mode->BottomBarrier(), -1);
}

TEST_F(GlimmerhaulTest, AMapWithoutSpawnPointsStartsEveryShipAtTheFallBack) {
    // With no spawn points, every ship goes to the fall-back point 150, 150.
    host.shipSpawns.clear();
    Start(2);
    for (const fakes::FakeShip& ship : host.ships) {
        EXPECT_EQ(ship.position.x, 150.0f);
        EXPECT_EQ(ship.position.y, 150.0f);
    }
    EXPECT_EQ(mode->GetEndScreen(), "./data/announcer/EndVsCoins.xml");
}

TEST_F(GlimmerhaulTest, TheFirstCoinFallsOnTheFirstUpdateWhateverTheGameTime) {
    for (const int at : {0, 400, 600000}) {
        // Clears the host's records so that each start sees a fresh game; the start times cover
        // zero, a small offset and a large one.
        host.objects.clear();
        host.players.clear();
        host.ships.clear();
        Start(1, at);
        host.gameTime += 20;
        mode->Update();
        EXPECT_EQ(Coins().size(), 1u) << "a match started at game time " << at;
        mode->EndMatch();
    }
}

// The gap must be more than 500 ms: at +500 no coin falls and at +501 one does. Running on for a
// minute then gives well over 100 coins, as nothing caps how many have fallen.
TEST_F(GlimmerhaulTest, ACoinFallsOnTheFirstUpdateAndThenEveryHalfSecondWithoutLimit) {
    Start(1);
    host.gameTime += 1;
    mode->Update();
    ASSERT_EQ(Coins().size(), 1u);
    const int fell = host.gameTime;
    host.gameTime = fell + 500;
    mode->Update();
    EXPECT_EQ(Coins().size(), 1u) << "half a second is not more than half a second";
    host.gameTime = fell + 501;
    mode->Update();
    EXPECT_EQ(Coins().size(), 2u);
    Run(60000, 501);
    EXPECT_GT(Coins().size(), 100u);
}

TEST_F(GlimmerhaulTest, EachClassOfCoinFallsAtItsSpeedFromAPlaceAlongTheTop) {
    struct Case {
        // Draw order matters: the first draw is the x place, the second the class and the third
        // the turn. The script must be used up by each coin.
        int x, cls, turn;  // the three draws, in the order they are drawn
        int bonusType;
        float speed;
    };
    // Classes 0 to 3 give bronze at 50 px/s, 4 and 5 give silver at 80, and 6 gives gold at 120.
    // Each update adds 600 ms, past the 500 ms gap, so each case makes one coin.
    const Case cases[] = {
        {0, 0, 0, COIN_BRONZE_BONUS, 50.0f},      {799, 3, 359, COIN_BRONZE_BONUS, 50.0f},
        {400, 4, 90, COIN_SILVER_BONUS, 80.0f},   {1234, 5, 400, COIN_SILVER_BONUS, 80.0f},
        {55, 6, 180, COIN_GOLD_BONUS, 120.0f},
    };
    Start(1);
    for (const Case& c : cases) {
        mode->draws = {c.x, c.cls, c.turn};
        host.gameTime += 600;
        mode->Update();
        EXPECT_TRUE(mode->draws.empty()) << "three draws";
        const fakes::FakeObject& coin = *host.Object(Coins().back());
        EXPECT_EQ(coin.bonusType, c.bonusType);
        // The x draw wraps at 800 and is moved 72 to the right: 799 gives 871 and 1234 gives 434 +
        // 72 = 506. A turn of 400 becomes 40.
        EXPECT_EQ(coin.position.x, static_cast<float>(c.x % 800 + 72));
        EXPECT_EQ(coin.position.y, 40.0f);
        EXPECT_EQ(coin.velocity.x, 0.0f);
        EXPECT_EQ(coin.velocity.y, c.speed);
        EXPECT_EQ(coin.rotation, static_cast<float>(c.turn % 360));
        EXPECT_EQ(coin.fadeInTime, 0.0f) << "it falls at once";
    }
}

TEST_F(GlimmerhaulTest, ACoinThatCouldNotBeMadeLeavesNothingBehind) {
    // With only health power-ups defined, no coin can be made, and a failed coin must leave no
    // object behind.
    host.powerUpTypesDefined = {HEALTH_BONUS};
    Start(1);
    Run(2000);
    EXPECT_TRUE(Coins().empty());
}

TEST_F(GlimmerhaulTest, EveryClockCountsTheMinuteDownAndPlayerOnesEndsTheMatch) {
    Start(2);
    // After 59,980 ms the clocks still read 1 second. The last 20 ms bring player 1's clock to 0,
    // which decides the match.
    Run(59980);
    EXPECT_EQ(Time(0), 1);
    EXPECT_EQ(Time(1), 1);
    EXPECT_FALSE(mode->IsMatchDecided());
    Run(20);
    EXPECT_EQ(Time(0), 0);
    EXPECT_TRUE(mode->IsMatchDecided()) << "after exactly 60 s of game time";
    Run(10000);
    // Once decided, the clocks stop and the match result is shown only once, however long the
    // updates go on.
    EXPECT_EQ(Time(0), 0) << "the clocks stop at the decision";
    EXPECT_EQ(host.showMatchResultCalls, 1);
}

TEST_F(GlimmerhaulTest, OnlyPlayerOnesClockEndsTheMatch) {
    Start(2);
    // Player 2's clock at zero does not end the match; player 1's does.
    host.SetPlayerAttr(ATTR_TIME, 1, 0.0f);
    Run(100);
    EXPECT_FALSE(mode->IsMatchDecided());
    host.SetPlayerAttr(ATTR_TIME, 0, 0.0f);
    Run(20);
    EXPECT_TRUE(mode->IsMatchDecided());
}

TEST_F(GlimmerhaulTest, CoinsAddTheirWorthUntilTheMatchIsDecided) {
    Start(2);
    // Gold is worth 20, silver 5 (25 - 20) and bronze 1, each added to the taker's score only.
    Take(0, COIN_GOLD_BONUS);
    EXPECT_EQ(Score(0), 20);
    Take(0, COIN_SILVER_BONUS);
    EXPECT_EQ(Score(0), 25);
    Take(1, COIN_BRONZE_BONUS);
    EXPECT_EQ(Score(1), 1);
    EXPECT_EQ(Score(0), 25);
    Run(60000);
    ASSERT_TRUE(mode->IsMatchDecided());
    // After the decision a coin is still taken from the field but its worth is not counted.
    const int id = host.AddTestPowerUp(COIN_GOLD_BONUS);
    Touch(0, id);
    EXPECT_EQ(Score(0), 25) << "after the decision a coin adds nothing";
    EXPECT_TRUE(host.Object(id)->removed) << "but it is still taken";
}

TEST_F(GlimmerhaulTest, AWallHitInABarrierBandWrecksTheShipWhichStartsAgainKeepingItsScore) {
    struct Case {
        float y;
        bool wrecked;
    };
    // The bands are y below 40 and y above 620. Exactly 40.0 and 620.0 are outside them and take
    // only ordinary damage.
    const Case cases[] = {{30.0f, true}, {39.9f, true}, {40.0f, false}, {300.0f, false},
                          {620.0f, false}, {620.5f, true}, {660.0f, true}};
    for (const Case& c : cases) {
        host.players.clear();
        host.ships.clear();
        host.explodedPlayers.clear();
        Start(1);
        Run(2000);
        SetScore(0, 42);
        host.SetPlayerAttr(ATTR_SPECIALS, 0, 2.0f);
        fakes::FakeShip& ship = host.ships[0];
        ship.position = {500.0f, c.y};
        ship.velocity = {0.0f, 100.0f};
        ship.sinceHit = 5.0f;
        BounceOffAWall(0);
        // A hit at 100 px/s costs 3 health outside the bands. Inside a band, health goes straight
        // to 0.
        const float expected = c.wrecked ? 0.0f : 97.0f;  // the tag match's damage: 100 px/s costs 3
        EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), expected) << c.y;
        Run(20);
        if (c.wrecked) {
            EXPECT_EQ(host.explodedPlayers, std::vector<int>{0}) << c.y;
            EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), 100.0f) << c.y;
            EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, 0), 0.0f) << c.y;
            // A wrecked ship is rebuilt one frame later at the first spawn point, with full
            // health, no specials and protection, but its score of 42 stays.
            EXPECT_EQ(ship.position.x, 200.0f) << c.y << ": back at a start point";
            EXPECT_EQ(ship.position.y, 300.0f) << c.y;
            EXPECT_TRUE(ship.flags[SHIP_PROTECTED]) << c.y;
            EXPECT_TRUE(host.IsPlayerActive(0)) << c.y;
        } else {
            EXPECT_TRUE(host.explodedPlayers.empty()) << c.y;
        }
        EXPECT_EQ(Score(0), 42) << c.y;
        mode->EndMatch();
    }
}

TEST_F(GlimmerhaulTest, AWallReportForSomethingThatIsNoShipChangesNothing) {
    Start(1);
    // An id that matches no ship must be ignored without touching any player.
    const WallHit hit{424242, 1, 1};
    const GameEvent event(WALL_BOUNCE, &hit);
    host.Broadcast(&event);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), 100.0f);
}

TEST_F(GlimmerhaulTest, TheWinnerIsStrictlyAheadAndTheEarlierPlayerWinsATie) {
    struct Case {
        std::vector<int> scores;
        int winner;
    };
    // A tie goes to the earlier player: 25, 25 gives 0 and 5, 30, 30, 2 gives 1. When all scores
    // are zero there is no winner (-1), but 0, 0, 0, 1 gives player 4.
    const Case cases[] = {{{25, 25}, 0}, {{0, 0}, -1}, {{10, 30}, 1}, {{5, 30, 30, 2}, 1}, {{0, 0, 0, 1}, 3}};
    for (const Case& c : cases) {
        host.players.clear();
        host.ships.clear();
        Start(static_cast<int>(c.scores.size()));
        for (std::size_t p = 0; p < c.scores.size(); ++p) SetScore(static_cast<int>(p), c.scores[p]);
        Run(60000);
        ASSERT_TRUE(mode->IsMatchDecided());
        EXPECT_EQ(mode->GetWinner(), c.winner) << ::testing::PrintToString(c.scores);
        mode->EndMatch();
    }
}

TEST_F(GlimmerhaulTest, TheBestOfAnyPlayerIsWrittenOnceAndTheAwardIsPlayerOnes) {
    Start(2);
    SetScore(0, 70);
    SetScore(1, 320);
    Run(60000);
    ASSERT_TRUE(mode->IsMatchDecided());
    // The best is the highest of any player, here 320, and only the score attribute in the file is
    // rewritten.
    EXPECT_EQ(mode->GetBestResult(), 320);
    EXPECT_EQ(folder.Read(kSettings),
              "<mode>\n    <bestscore name=\"Ann\" score=\"320\"/>\n    <awards gold=\"300\" silver=\"150\" "
              "bronze=\"60\"/>\n</mode>\n");
    // The award uses player 1's 70, which is at least the bronze 60 and below the silver 150. The
    // trophy uses the best of 320, which passes the gold 300.
    EXPECT_EQ(mode->GetAwardImage(), "./data/announcer/Awarded_Bronze.png") << "player 1's 70";
    EXPECT_EQ(mode->GetTrophyImage(), "./data/Trophies/goldsmall.png") << "the best, 320";
    EXPECT_EQ(host.SoundsPlayed().back(), SOUND_PLAYER_RETIRE);

    // Overwrites the file after the record has been written. Running on and ending the match leave
    // it as it is, so the record is written once.
    folder.Write(kSettings, "<mode/>");
    Run(5000);
    mode->EndMatch();
    EXPECT_EQ(folder.Read(kSettings), "<mode/>") << "written once per run";
}

TEST_F(GlimmerhaulTest, ALowerScoreKeepsTheBestAndResettingWritesZero) {
    Start(1);
    SetScore(0, 40);
    Run(60000);
    ASSERT_TRUE(mode->IsMatchDecided());
    // 40 is below the stored 150, so neither the best nor the file changes. It is also below the
    // bronze 60, so no award shows.
    EXPECT_EQ(mode->GetBestResult(), 150);
    EXPECT_EQ(mode->GetAwardImage(), "") << "40 is below bronze";
    EXPECT_EQ(folder.Read(kSettings), kSettingsText);
    // Resetting writes a best of zero into the same file.
    mode->ResetBestResult();
    EXPECT_EQ(mode->GetBestResult(), 0);
    EXPECT_EQ(folder.Read(kSettings),
              "<mode>\n    <bestscore name=\"Ann\" score=\"0\"/>\n    <awards gold=\"300\" silver=\"150\" "
              "bronze=\"60\"/>\n</mode>\n");
}

TEST_F(GlimmerhaulTest, AMissingSettingsFileIsMadeByTheFirstRecord) {
    // The mode is destroyed and the settings file removed before a fresh mode is built, so it
    // starts without any saved best.
    mode.reset();
    std::remove(kSettings);
    mode = std::make_unique<ScriptedGlimmerhaul>(&host);
    mode->SetActive(true);
    EXPECT_EQ(mode->GetBestResult(), 0);
    Start(1);
    // With no player file, the thresholds come from the shipped file, which matches the fixture's
    // values.
    EXPECT_EQ(mode->GetGoldThreshold(), 300) << "the shipped awards hold without a file";
    EXPECT_EQ(mode->GetSilverThreshold(), 150);
    EXPECT_EQ(mode->GetBronzeThreshold(), 60);
    SetScore(0, 33);
    Run(60000);
    EXPECT_EQ(mode->GetAwardImage(), "") << "33 is below bronze: no award for little";
    // The first record copies the shipped settings with its zero best replaced by 33. The test
    // builds that expected text from the shipped file.
    std::string fresh = folder.Read(PlayerFile::ShippedPath(kSettings));
    const std::string shippedBest = "score=\"0\"";
    ASSERT_NE(fresh.find(shippedBest), std::string::npos);
    fresh.replace(fresh.find(shippedBest), shippedBest.size(), "score=\"33\"");
    EXPECT_EQ(folder.Read(kSettings), fresh) << "the shipped file with the first record";
}
