// Skarnvale on the fake host: the deathballs' schedule, classes and bounces, the players'
// clocks and the end of the match, and the best time in the mode's settings file. The random
// draws are scripted and game time is moved by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "gamemodes/skarnvale/SkarnvaleMode.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/PuzzleModeFixture.h"

namespace {

// The settings path is given to the fixture together with kSettingsText. Tests read this path back
// to see what the mode saved, and ReadsItsSettingsAndDescribesItself shows a new mode taking its
// best and awards from it.
const char* const kSettings = "data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml";
// The settings file starts with a best of 75 seconds and award thresholds of 120, 60 and 30
// seconds. AShorterRunKeepsTheBest compares the saved file byte for byte with this text, so its
// indentation and final newline are part of what the mode must reproduce.
const char* const kSettingsText =
    "<mode>\n    <besttime name=\"Ann\" time=\"75\"/>\n    <awards gold=\"120\" silver=\"60\" bronze=\"30\"/>\n</mode>\n";

// The mode with its draws scripted and its counters open.
class ScriptedSkarnvale final : public fakes::ScriptedDraws<SkarnvaleMode> {
public:
    using fakes::ScriptedDraws<SkarnvaleMode>::ScriptedDraws;
    // BallsOut counts the balls in play. It goes up with each ball the mode makes and down by one
    // for each ball a ship touches, even balls the test added itself (four touches take it down by
    // four).
    int BallsOut() const { return ballsOut_; }
    // Trapdoor is the object id of the trapdoor sprite. It is -1 once EndMatch has removed the
    // sprite.
    int Trapdoor() const { return trapdoor_; }
};

// The host, the settings folder and the scripted mode are shared by every TEST_F below. Start,
// Run, Touch and Fallen come from PuzzleModeTest.
class SkarnvaleTest : public fakes::PuzzleModeTest<ScriptedSkarnvale> {
protected:
    // Four ship spawn points are given to the host. Tests that need fewer replace host.shipSpawns
    // before calling Start.
    SkarnvaleTest() : PuzzleModeTest(kSettings, kSettingsText, {{100, 400}, {800, 400}, {300, 500}, {600, 500}}) {}

    // The deathballs made so far, in the order they were made.
    std::vector<int> Balls() const { return Fallen(); }
    // HitWall broadcasts the event the host sends when an object meets the collision mask. The
    // object id travels as the event's pointer-sized payload.
    void HitWall(int objectId) {
        const GameEvent event(OBJECT_HIT_WALL, static_cast<std::intptr_t>(objectId));
        host.Broadcast(&event);
    }
    // Health is read as a float, so fractional health such as 55.7 stays visible.
    float Health(int p) { return host.GetPlayerAttr(ATTR_HEALTH, p); }
    // Time casts the player's time attribute to whole seconds, which is what the clock tests
    // compare.
    int Time(int p) { return static_cast<int>(host.GetPlayerAttr(ATTR_TIME, p)); }
    // Count tallies how many times one sound id was played since the host was made, not only in
    // the last update.
    int Count(int soundId) {
        int n = 0;
        for (int s : host.SoundsPlayed()) n += s == soundId;
        return n;
    }
};

}  // namespace

TEST_F(SkarnvaleTest, ReadsItsSettingsAndDescribesItself) {
    EXPECT_EQ(mode->GetBestResult(), 75);
    EXPECT_EQ(mode->GetGoldThreshold(), 120);
    EXPECT_EQ(mode->GetSilverThreshold(), 60);
    EXPECT_EQ(mode->GetBronzeThreshold(), 30);
    // The trophy is silver because 75 reaches the silver threshold of 60 but not the gold
    // threshold of 120.
    EXPECT_EQ(mode->GetTrophyImage(), "./data/Trophies/silversmall.png") << "a best of 75 against 120/60/30";
    EXPECT_EQ(mode->GetName(), "");
    EXPECT_EQ(mode->GetMapFile(), "./data/gamemodes/puzzles/Skarnvale/Skarnvale.png");
    EXPECT_EQ(mode->GetIcon(), "./data/gamemodes/puzzles/Skarnvale/Avoid.png");
    EXPECT_EQ(mode->GetIconFocused(), "./data/gamemodes/puzzles/Skarnvale/Avoid_On.png");
    EXPECT_EQ(mode->GetStartScreen(), "./data/gamemodes/puzzles/Skarnvale/Intro_Avoid.xml");
    EXPECT_EQ(mode->GetEndScreen(), "./data/announcer/TallyScreenTime.xml");
    EXPECT_TRUE(mode->IsSinglePlayerMode());
    EXPECT_FALSE(mode->IsVersusMode()) << "kept off the versus list as shipped";
    EXPECT_EQ(mode->GetMinPlayers(), 1);
    EXPECT_EQ(mode->GetMaxPlayers(), 4);
    EXPECT_FALSE(mode->UsesLevelSelect());
    // The HUD file depends on the player count: one player gets SkarnvaleHud.xml, three players
    // get Skarnvale4Hud.xml.
    host.AddTestPlayer();
    EXPECT_EQ(mode->GetHudFile(), "./data/gamemodes/puzzles/Skarnvale/SkarnvaleHud.xml");
    host.AddTestPlayer();
    host.AddTestPlayer();
    EXPECT_EQ(mode->GetHudFile(), "./data/gamemodes/puzzles/Skarnvale/Skarnvale4Hud.xml");
}

TEST_F(SkarnvaleTest, WithoutASettingsFileTheShippedAwardsHoldAndNothingIsAwardedForNothing) {
    // The mode is destroyed before the file is removed and made again after. Settings are read
    // when a mode is constructed, as the end of AnUnreadableSettingsFile shows.
    mode.reset();
    std::filesystem::remove(kSettings);
    mode = std::make_unique<ScriptedSkarnvale>(&host);
    EXPECT_EQ(mode->GetBestResult(), 0);
    EXPECT_EQ(mode->GetGoldThreshold(), 120);
    EXPECT_EQ(mode->GetSilverThreshold(), 60);
    EXPECT_EQ(mode->GetBronzeThreshold(), 30);
    EXPECT_EQ(mode->GetTrophyImage(), "");
    Start(1);
    mode->SetActive(true);
    Run(2000);
    // Run(2000) gives exactly one ball. The first update drops one, and the next drop needs more
    // than 3.5 s.
    EXPECT_EQ(Balls().size(), 1u);
}

TEST_F(SkarnvaleTest, StartMatchPutsEachPlayerAtAStartOfItsOwnWithTheTrapdoorShut) {
    host.shipSpawns = {{100, 400}, {800, 400}};
    Start(3);
    ASSERT_EQ(host.ships.size(), 3u);
    // Three players share two spawn points, so player 2 goes back to the first spawn point.
    const Vec2 expected[] = {{100, 400}, {800, 400}, {100, 400}};
    for (int p = 0; p < 3; ++p) {
        const fakes::FakeShip& ship = host.ships[static_cast<std::size_t>(p)];
        EXPECT_EQ(ship.position.x, expected[p].x) << p;
        EXPECT_EQ(ship.position.y, expected[p].y) << p;
        EXPECT_EQ(ship.character, p) << "the player's character";
        EXPECT_EQ(Health(p), 100.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_FUEL, p), 100.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, p), 0.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_SHIP, p), static_cast<float>(p));
        EXPECT_EQ(Time(p), 0);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_LIVES, p), 30.0f);
        EXPECT_TRUE(host.IsPlayerActive(p));
        EXPECT_TRUE(ship.flags[SHIP_PROTECTED]);
        EXPECT_FALSE(ship.flags[SHIP_IT]) << "nobody is it";
        EXPECT_EQ(ship.respawnStamp, 20000) << "its effects were reset";
    }
    EXPECT_TRUE(host.itCalls.empty());
    EXPECT_FALSE(mode->IsMatchDecided());
    EXPECT_EQ(mode->GetWinner(), -1);
    // The end screen depends on the player count: with more than one player it becomes
    // EndVsGame.xml instead of the tally screen.
    EXPECT_EQ(mode->GetEndScreen(), "./data/announcer/EndVsGame.xml") << "more than one player";

    const fakes::FakeObject* trapdoor = host.Object(mode->Trapdoor());
    ASSERT_NE(trapdoor, nullptr);
    EXPECT_EQ(trapdoor->layer, LAYER_FG_ANIM);
    EXPECT_EQ(trapdoor->image, "./data/gamemodes/puzzles/Skarnvale/trapdoor.png");
    // A 1315-pixel texture cut into 263-pixel frames gives five frames (1315 / 263 = 5). These are
    // the frames 0 to 4 that TrapdoorFrame returns.
    EXPECT_EQ(trapdoor->textureWidth, 1315);
    EXPECT_EQ(trapdoor->textureHeight, 111);
    EXPECT_EQ(trapdoor->frameWidth, 263);
    // With fps 0 the sprite never steps by itself; the mode sets each frame.
    EXPECT_EQ(trapdoor->fps, 0);
    EXPECT_EQ(trapdoor->position.x, 391.0f);
    EXPECT_EQ(trapdoor->position.y, 48.0f);
    // The pivot of 131, 55 is the integer half of the 263 by 111 frame.
    EXPECT_EQ(trapdoor->pivot.x, 131);
    EXPECT_EQ(trapdoor->pivot.y, 55);
    EXPECT_EQ(trapdoor->colourKey, 0u);
    EXPECT_EQ(trapdoor->frame, 0);
}

TEST_F(SkarnvaleTest, OnePlayerEndsOnTheTallyScreenAndAMapWithoutSpawnPointsStartsAtTheFallBack) {
    host.shipSpawns.clear();
    Start(1);
    EXPECT_EQ(mode->GetEndScreen(), "./data/announcer/TallyScreenTime.xml");
    ASSERT_EQ(host.ships.size(), 1u);
    // With no spawn points on the map, the ship starts at 150, 150.
    EXPECT_EQ(host.ships[0].position.x, 150.0f);
    EXPECT_EQ(host.ships[0].position.y, 150.0f);
}

TEST_F(SkarnvaleTest, TheFirstUpdateDropsABallWhateverTheGameTime) {
    // The starting game times range from 0 to ten minutes. The first drop must not wait on a time
    // measured from zero. Objects, players and ships are cleared each round so Balls() counts only
    // that round.
    for (const int at : {0, 1000, 3500, 600000}) {
        host.objects.clear();
        host.players.clear();
        host.ships.clear();
        Start(1, at);
        host.gameTime += 20;
        mode->Update();
        EXPECT_EQ(Balls().size(), 1u) << "a match started at game time " << at;
        mode->EndMatch();
    }
}

TEST_F(SkarnvaleTest, TheFirstUpdateDropsABallAndTheNextFollowsMoreThanThreeAndAHalfSecondsLater) {
    Start(1);
    host.gameTime += 1;
    mode->Update();
    ASSERT_EQ(Balls().size(), 1u) << "at once";
    const int dropped = host.gameTime;
    host.gameTime = dropped + 3500;
    mode->Update();
    // The gap must be strictly more than 3500 ms: 3500 fails and 3501 drops.
    EXPECT_EQ(Balls().size(), 1u) << "3.5 s is not more than 3.5 s";
    host.gameTime = dropped + 3501;
    mode->Update();
    EXPECT_EQ(Balls().size(), 2u);
    // The third drop is timed from the second drop, not the first, so another 3501 ms is enough.
    host.gameTime += 3501;
    mode->Update();
    EXPECT_EQ(Balls().size(), 3u);
    EXPECT_EQ(mode->BallsOut(), 3);
}

TEST_F(SkarnvaleTest, EachClassOfBallFliesDownwardsFromTheTrapdoorAtItsSpeed) {
    struct Case {
        // The draws give a direction of (dx % 30 - 15, dy % 20 + 10). For example, 29 and 19 give
        // (14, 29), of length sqrt(196 + 841) ≈ 32.2, so a medium ball at 60 flies at about (26.1,
        // 54.0). Since dy % 20 + 10 is at least 10, every ball moves down.
        int dx, dy, cls;  // the three draws, in the order they are drawn
        int bonusType;
        float speed;
    };
    const Case cases[] = {
        {15, 10, 0, DEATHBALL_SMALL_BONUS, 120.0f},  // straight down
        {0, 0, 3, DEATHBALL_SMALL_BONUS, 120.0f},    // (-15, 10): the widest to the left
        {29, 19, 4, DEATHBALL_MED_BONUS, 60.0f},     // (14, 29)
        {22, 5, 5, DEATHBALL_MED_BONUS, 60.0f},      // (7, 15)
        {1, 19, 6, DEATHBALL_LARGE_BONUS, 30.0f},    // (-14, 29)
        {45, 30, 13, DEATHBALL_LARGE_BONUS, 30.0f},  // draws are taken modulo: (0, 20), class 6
    };
    Start(1);
    for (const Case& c : cases) {
        const std::size_t before = Balls().size();
        mode->draws = {c.dx, c.dy, c.cls};
        // 3600 ms is past the 3.5 s gap, so each Update here drops exactly one ball.
        host.gameTime += 3600;
        mode->Update();
        // An empty script after the drop means the drop consumed all three scripted draws.
        EXPECT_TRUE(mode->draws.empty()) << "three draws";
        ASSERT_EQ(Balls().size(), before + 1);
        const fakes::FakeObject& ball = *host.Object(Balls().back());
        const float x = static_cast<float>(c.dx % 30 - 15);
        const float y = static_cast<float>(c.dy % 20 + 10);
        const float length = std::sqrt(x * x + y * y);
        EXPECT_EQ(ball.bonusType, c.bonusType);
        // Every ball starts at 512, 70, whatever the draws.
        EXPECT_EQ(ball.position.x, 512.0f);
        EXPECT_EQ(ball.position.y, 70.0f);
        EXPECT_EQ(ball.spawnId, -1) << "no spawn point";
        EXPECT_NEAR(ball.velocity.x, x / length * c.speed, 0.001f);
        EXPECT_NEAR(ball.velocity.y, y / length * c.speed, 0.001f);
        EXPECT_GT(ball.velocity.y, 0.0f) << "downwards";
        EXPECT_EQ(ball.fadeInTime, 0.0f) << "it flies at once";
    }
}

TEST_F(SkarnvaleTest, ThirtyBallsInPlayStopTheDropsUntilOneIsTaken) {
    Start(1);
    // Thirty drops, 3600 ms apart, fill the cap exactly. The next check finds 30 balls in play and
    // makes none.
    for (int i = 0; i < 30; ++i) {
        host.gameTime += 3600;
        mode->Update();
    }
    ASSERT_EQ(Balls().size(), 30u);
    host.gameTime += 3600;
    mode->Update();
    EXPECT_EQ(Balls().size(), 30u) << "the cap";
    // The refused check counts as a drop check: the next comes 3.5 s after it.
    Touch(0, Balls().front());
    EXPECT_EQ(mode->BallsOut(), 29);
    // 3000 ms after the refused check is still within 3.5 s of it, so no drop yet, even though a
    // slot is free.
    host.gameTime += 3000;
    mode->Update();
    EXPECT_EQ(Balls().size(), 30u);
    // 3600 ms after the refused check a ball drops and fills the freed slot again.
    host.gameTime += 600;
    mode->Update();
    EXPECT_EQ(Balls().size(), 31u);
    EXPECT_EQ(mode->BallsOut(), 30);
}

TEST_F(SkarnvaleTest, ABallThatCouldNotBeMadeIsNotCounted) {
    // Only the health bonus is defined, so every attempt to make a deathball fails.
    host.powerUpTypesDefined = {HEALTH_BONUS};  // no deathball has a picture
    Start(1);
    // Forty checks would reach the cap of 30 if failed drops were counted. The single ball after
    // the restriction is cleared shows they were not.
    for (int i = 0; i < 40; ++i) {
        host.gameTime += 3600;
        mode->Update();
    }
    EXPECT_TRUE(Balls().empty());
    EXPECT_EQ(mode->BallsOut(), 0);
    host.powerUpTypesDefined.clear();
    host.gameTime += 3600;
    mode->Update();
    EXPECT_EQ(Balls().size(), 1u) << "the cap was never reached by balls that are not there";
}

TEST(SkarnvaleTrapdoor, FrameFollowsTheTimeSinceTheLastDrop) {
    const struct {
        float s;
        int frame;
    } cases[] = {{0.0f, 2},  {0.5f, 2},  {0.999f, 2}, {1.0f, 3},  {1.05f, 3}, {1.1f, 4},  {1.15f, 4},
                 {1.2f, 0},  {2.0f, 0},  {3.49f, 0},  {3.5f, 1},  {3.55f, 1}, {3.6f, 2},  {3.65f, 2},
                 {3.7f, 0},  {9.0f, 0},  {1000.0f, 0}};
    // Read the table piecewise, with seconds since the last drop and each lower bound included.
    // Below 1.0 the frame is 2, from 1.0 it is 3, from 1.1 it is 4, from 1.2 it is 0, from 3.5 it
    // is 1, from 3.6 it is 2, and from 3.7 it is 0 again. So the trapdoor opens before a drop,
    // holds open for a second and closes in steps.
    for (const auto& c : cases) EXPECT_EQ(SkarnvaleMode::TrapdoorFrame(c.s), c.frame) << c.s;
}

TEST_F(SkarnvaleTest, TheTrapdoorOpensForEachDropAndClosesAfterIt) {
    Start(1);
    host.gameTime += 20;
    mode->Update();
    const int dropped = host.gameTime;
    const fakes::FakeObject& trapdoor = *host.Object(mode->Trapdoor());
    // The first drop resets the time since the last drop, yet the trapdoor shows frame 0 in that
    // update.
    EXPECT_EQ(trapdoor.frame, 0) << "shut in the frame of the first drop, long after the process started";
    const struct {
        int ms;
        int frame;
    } steps[] = {{500, 2}, {1050, 3}, {1150, 4}, {1200, 0}, {3000, 0}, {3500, 1}};
    for (const auto& step : steps) {
        host.gameTime = dropped + step.ms;
        mode->Update();
        EXPECT_EQ(trapdoor.frame, step.frame) << step.ms << " ms after the drop";
    }
}

TEST_F(SkarnvaleTest, ABallLeavesAWallAsIfFromTheNearestEdgeOfTheField) {
    struct Case {
        const char* what;
        Vec2 centre;
        Vec2 velocity;
        Vec2 after;
    };
    // The ball's centre is its position plus its pivot. The nearest edge is found on a field 1024
    // wide and 716 high, and only that edge's velocity component is flipped, and only when the
    // ball moves toward it. For example, a centre of (20, 20) is 20 from both the left and the
    // top, and the top wins, so only vy flips. At (1004, 696) the right and the bottom are both 20
    // away, and the bottom wins.
    const Case cases[] = {
        {"left", {10, 300}, {-50, 20}, {50, 20}},
        {"right", {1014, 300}, {50, -20}, {-50, -20}},
        {"top", {500, 5}, {10, -40}, {10, 40}},
        {"bottom: the field ends at 716", {500, 700}, {10, 40}, {10, -40}},
        {"already leaving the left wall", {10, 300}, {50, 20}, {50, 20}},
        {"corner, as near the left as the top: the top's reflection only", {20, 20}, {-30, -40}, {-30, 40}},
        {"corner, as near the right as the bottom: the bottom's only", {1004, 696}, {30, 40}, {30, -40}},
        {"nearer the top than the left", {30, 20}, {-30, -40}, {-30, 40}},
    };
    for (const Case& c : cases) {
        const int id = host.AddTestPowerUp(DEATHBALL_MED_BONUS);
        fakes::FakeObject& ball = *host.Object(id);
        ball.pivot = {22, 22};
        // The position is offset by the pivot so that the centre lands on c.centre.
        ball.position = {c.centre.x - 22.0f, c.centre.y - 22.0f};
        ball.velocity = c.velocity;
        HitWall(id);
        EXPECT_EQ(ball.velocity.x, c.after.x) << c.what;
        EXPECT_EQ(ball.velocity.y, c.after.y) << c.what;
        // A wall bounce never removes the ball.
        EXPECT_FALSE(ball.removed) << c.what;
    }
}

TEST_F(SkarnvaleTest, BallsHurtByTheirClassAndTwoLargeAndASmallOneWreckAFullShip) {
    Start(2);
    // Run(1600) lets the mode's own first ball drop before ballsBefore is read.
    Run(1600);
    const int large1 = host.AddTestPowerUp(DEATHBALL_LARGE_BONUS);
    const int large2 = host.AddTestPowerUp(DEATHBALL_LARGE_BONUS);
    const int small = host.AddTestPowerUp(DEATHBALL_SMALL_BONUS);
    const int medium = host.AddTestPowerUp(DEATHBALL_MED_BONUS);
    const int ballsBefore = mode->BallsOut();

    // The figures traced here: a medium ball takes 25, a large one 50, and a small one 10 (see the
    // next test). Player 0 goes 100 to 50 to 0, and the small ball then hits a ship already at
    // zero.
    Touch(1, medium);
    EXPECT_EQ(Health(1), 75.0f);
    Touch(0, large1);
    EXPECT_EQ(Health(0), 50.0f);
    EXPECT_TRUE(host.Object(large1)->removed) << "a ball is gone once it hit";
    EXPECT_EQ(Count(SOUND_MENU_BACK), 2);
    Touch(0, large2);
    EXPECT_EQ(Health(0), 0.0f);
    Touch(0, small);
    EXPECT_EQ(mode->BallsOut(), ballsBefore - 4);

    // The explosion happens on the next Update, not at the touch.
    host.gameTime += 20;
    mode->Update();
    EXPECT_EQ(host.explodedPlayers, std::vector<int>{0});
    EXPECT_FALSE(host.IsPlayerActive(0));
    EXPECT_TRUE(host.ships[0].hidden);
    EXPECT_TRUE(host.IsPlayerActive(1));
    EXPECT_FALSE(mode->IsMatchDecided()) << "player 2 still flies";
}

TEST_F(SkarnvaleTest, HealthIsCutToAWholeNumberBeforeABallTakesItsShare) {
    Start(1);
    host.SetPlayerAttr(ATTR_HEALTH, 0, 55.7f);
    Touch(0, host.AddTestPowerUp(DEATHBALL_SMALL_BONUS));
    // The health of 55.7 is cut to 55 first, then the small ball's 10 is taken off, leaving 45.
    EXPECT_EQ(Health(0), 45.0f);
}

TEST_F(SkarnvaleTest, EveryClockRunsUntilTheLastShipIsOutSoPlayerOnesTimeIsTheMatchesTime) {
    Start(2);
    Run(10000);
    EXPECT_EQ(Time(0), 10);
    EXPECT_EQ(Time(1), 10);
    // Player 0 goes out at 10 s but its clock keeps running to 15. Every clock stops only when the
    // match is decided, which happens 20 ms after player 1 goes out.
    host.SetPlayerAttr(ATTR_HEALTH, 0, 0.0f);
    Run(5000);
    EXPECT_FALSE(host.IsPlayerActive(0));
    EXPECT_EQ(Time(0), 15) << "player 1's clock is the match's and runs on";
    EXPECT_EQ(Time(1), 15);
    EXPECT_FALSE(mode->IsMatchDecided());

    host.SetPlayerAttr(ATTR_HEALTH, 1, 0.0f);
    Run(20);
    EXPECT_TRUE(mode->IsMatchDecided());
    EXPECT_EQ(mode->GetWinner(), 1) << "the last one out";
    EXPECT_EQ(mode->GetBestResult(), 75) << "15 s is no record";
    // The retirement sound plays three times: once for each of the two ships and once for the end.
    EXPECT_EQ(Count(SOUND_PLAYER_RETIRE), 3) << "each ship's retirement, then the end";
    Run(5000);
    EXPECT_EQ(Time(0), 15) << "the clocks stop at the decision";
    EXPECT_EQ(Time(1), 15);
    EXPECT_EQ(host.showMatchResultCalls, 1);
}

TEST_F(SkarnvaleTest, WhenTheLastShipsGoOutTogetherTheWinnerIsTheLastOneInOrderThatWasAlive) {
    Start(3);
    Run(5000);
    host.SetPlayerAttr(ATTR_HEALTH, 2, 0.0f);
    Run(3000);
    // The winner is tracked during the match: with player 2 out, it is already 1.
    EXPECT_EQ(mode->GetWinner(), 1);
    host.SetPlayerAttr(ATTR_HEALTH, 0, 0.0f);
    // Players 0 and 1 go out in the same update. The winner is the highest-numbered of the players
    // alive before that update.
    host.SetPlayerAttr(ATTR_HEALTH, 1, 0.0f);
    Run(20);
    EXPECT_TRUE(mode->IsMatchDecided());
    EXPECT_EQ(mode->GetWinner(), 1);
}

TEST_F(SkarnvaleTest, TheEndScreenFollowsTheDecisionAfterASecond) {
    Start(1);
    Run(2000);
    host.SetPlayerAttr(ATTR_HEALTH, 0, 0.0f);
    Run(20);
    ASSERT_TRUE(mode->IsMatchDecided());
    Run(1000);
    // The result screen needs strictly more than one second after the decision, and it is shown
    // only once afterwards.
    EXPECT_EQ(host.showMatchResultCalls, 0) << "not after exactly one second";
    Run(20);
    EXPECT_EQ(host.showMatchResultCalls, 1);
    Run(3000);
    EXPECT_EQ(host.showMatchResultCalls, 1);
}

TEST_F(SkarnvaleTest, ALongerRunIsWrittenAsTheBestTimeOnceAndItsAwardComesFromPlayerOnesTime) {
    Start(1);
    Run(130000);
    host.SetPlayerAttr(ATTR_HEALTH, 0, 0.0f);
    Run(20);
    ASSERT_TRUE(mode->IsMatchDecided());
    // 130 s beats the best of 75, so only the time attribute is rewritten and the name Ann is
    // kept. The award is gold because 130 reaches 120.
    EXPECT_EQ(mode->GetBestResult(), 130);
    EXPECT_EQ(folder.Read(kSettings),
              "<mode>\n    <besttime name=\"Ann\" time=\"130\"/>\n    <awards gold=\"120\" silver=\"60\" bronze=\"30\"/>\n"
              "</mode>\n");
    EXPECT_EQ(mode->GetAwardImage(), "./data/announcer/Awarded_Gold.png");
    EXPECT_EQ(mode->GetTrophyImage(), "./data/Trophies/goldsmall.png");

    // The record is written once per run: nothing after the decision touches the file.
    folder.Write(kSettings, "<mode/>");
    // The file is overwritten before more updates and EndMatch, so any later save would show up as
    // a change.
    Run(5000);
    mode->EndMatch();
    EXPECT_EQ(folder.Read(kSettings), "<mode/>");
}

TEST_F(SkarnvaleTest, AShorterRunKeepsTheBestAndGetsTheAwardOfItsOwnTime) {
    const struct {
        int seconds;
        const char* award;
    } cases[] = {{65, "./data/announcer/Awarded_Silver.png"},
                 {29, ""},
                 {30, "./data/announcer/Awarded_Bronze.png"}};
    for (const auto& c : cases) {
        host.players.clear();
        host.ships.clear();
        Start(1);
        Run(c.seconds * 1000);
        host.SetPlayerAttr(ATTR_HEALTH, 0, 0.0f);
        Run(20);
        ASSERT_TRUE(mode->IsMatchDecided());
        EXPECT_EQ(Time(0), c.seconds);
        EXPECT_EQ(mode->GetAwardImage(), c.award) << c.seconds;
        EXPECT_EQ(mode->GetBestResult(), 75) << c.seconds;
        // The file is written again, but with the best unchanged it must match the starting text
        // byte for byte.
        EXPECT_EQ(folder.Read(kSettings), kSettingsText) << "saved with the best unchanged";
        mode->EndMatch();
    }
}

TEST_F(SkarnvaleTest, ResettingTheBestWritesZeroAtOnce) {
    // The reset rewrites the file at once, keeping the name and the awards.
    mode->ResetBestResult();
    EXPECT_EQ(mode->GetBestResult(), 0);
    EXPECT_EQ(folder.Read(kSettings),
              "<mode>\n    <besttime name=\"Ann\" time=\"0\"/>\n    <awards gold=\"120\" silver=\"60\" bronze=\"30\"/>\n"
              "</mode>\n");
    EXPECT_EQ(mode->GetTrophyImage(), "") << "0 is below every threshold";
}

TEST_F(SkarnvaleTest, AnUnreadableSettingsFileIsKeptAsideAndTheNewBestGoesIntoAFreshOne) {
    mode.reset();
    // A truncated file: its gold of 10 must not be read, and the awards fall back to the shipped
    // 120/60/30.
    const std::string damaged = "<mode><besttime name=\"Ann\" time=\"75\"/><awards gold=\"10\" sil";
    folder.Write(kSettings, damaged);
    mode = std::make_unique<ScriptedSkarnvale>(&host);
    mode->SetActive(true);
    EXPECT_EQ(mode->GetBronzeThreshold(), 30) << "the shipped awards, not 0";
    Start(1);
    Run(40000);
    host.SetPlayerAttr(ATTR_HEALTH, 0, 0.0f);
    Run(20);
    ASSERT_TRUE(mode->IsMatchDecided());
    EXPECT_EQ(mode->GetBestResult(), 40);
    EXPECT_EQ(mode->GetAwardImage(), "./data/announcer/Awarded_Bronze.png") << "40 against 120/60/30";
    // The expected file is the shipped copy with its best of 0 swapped for 40.
    std::string fresh = folder.Read(PlayerFile::ShippedPath(kSettings));
    const std::string shippedBest = "time=\"0\"";
    ASSERT_NE(fresh.find(shippedBest), std::string::npos);
    fresh.replace(fresh.find(shippedBest), shippedBest.size(), "time=\"40\"");
    EXPECT_EQ(folder.Read(kSettings), fresh) << "the shipped file with the new best";
    // The damaged text is kept whole beside the settings file under a ".unreadable" suffix.
    EXPECT_EQ(folder.Read(std::string(kSettings) + ".unreadable"), damaged) << "nothing of the old file is lost";
    const std::string log = folder.Read("logs/GameLog.txt");
    // Counting newlines shows the game log holds exactly one line for the unreadable file.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

    // The next start reads the best back.
    mode = std::make_unique<ScriptedSkarnvale>(&host);
    // The new best of 40 is read back, and 40 reaches bronze (30) but not silver (60).
    EXPECT_EQ(mode->GetBestResult(), 40);
    EXPECT_EQ(mode->GetTrophyImage(), "./data/Trophies/bronzesmall.png");
}

TEST_F(SkarnvaleTest, EndingTheMatchOrTheModeTakesTheTrapdoorAway) {
    Start(1);
    const int trapdoor = mode->Trapdoor();
    mode->EndMatch();
    // EndMatch removes the trapdoor object and clears the id.
    EXPECT_TRUE(host.Object(trapdoor)->removed);
    EXPECT_EQ(mode->Trapdoor(), -1);

    Start(1);
    const int second = mode->Trapdoor();
    mode.reset();
    // Destroying the mode removes the trapdoor of the second start and unregisters every listener
    // it had on the host.
    EXPECT_TRUE(host.Object(second)->removed);
    EXPECT_TRUE(host.listeners.empty());
}
