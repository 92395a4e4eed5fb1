// The tag match of DefaultMode on the fake host, with game time moved by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamemodes/DefaultMode.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"
#include "interfaces/ArenaGeometry.h"
#include "interfaces/Character.h"
#include "tests/fakes/ArenaScene.h"
#include "tests/fakes/FakeHost.h"

namespace {

// DefaultMode with the bonus hooks that the base leaves empty noted, and access to its counters.
class TagMode final : public DefaultMode {
public:
    using DefaultMode::DefaultMode;
    void OnStarBonus(int p, int o) override { Note("Star", p, o, 0); }
    void OnDeathballBonus(int p, int o, int g) override { Note("Deathball", p, o, g); }
    void OnCoinBonus(int p, int o, int g) override { Note("Coin", p, o, g); }
    void OnBubbleBonus(int p, int o, int g) override { Note("Bubble", p, o, g); }
    int PowerUpsOnField() const { return powerUpsOnField_; }
    std::vector<std::string> bonuses;

private:
    void Note(const char* what, int p, int o, int g) {
        bonuses.push_back(std::string(what) + "(" + std::to_string(p) + "," + std::to_string(o) + "," +
                          std::to_string(g) + ")");
    }
};

class TagMatchTest : public ::testing::Test {
protected:
    // Each test gets a fresh host and mode, and the mode is switched active before any test body
    // runs.
    TagMatchTest() : mode(&host) { mode.SetActive(true); }

    // Players join, the map has the spawn points, and the match starts at game time `at`.
    void Start(int players, int at = 20000) {
        // Players get ids 0 to players-1, and the tests read host.ships[p] as player p's ship; the
        // first test checks this through the ship's character.
        for (int p = 0; p < players; ++p) host.AddTestPlayer(p);
        host.gameTime = at;
        // The start time given here is what the first test finds stamped as each ship's respawn
        // time, 20000 by default.
        mode.StartMatch();
    }
    // Game time moves on in frames of stepMs, with an update each frame.
    void Run(int ms, int stepMs = 100) {
        // Each frame adds stepMs to the game time and then calls Update, so Run(1500) is 15
        // updates ending 1500 ms later. A length that is not a whole number of steps rounds up:
        // Run(150) moves the time by 200.
        for (int t = 0; t < ms; t += stepMs) {
            host.gameTime += stepMs;
            mode.Update();
        }
    }
    // Returns the index of the one ship flagged SHIP_IT, or -1 when no ship has it. The test fails
    // if a second flagged ship turns up, and the later index is then returned.
    int It() const {
        int it = -1;
        for (std::size_t s = 0; s < host.ships.size(); ++s) {
            if (host.ships[s].flags[SHIP_IT]) {
                EXPECT_EQ(it, -1) << "two ships are it";
                it = static_cast<int>(s);
            }
        }
        return it;
    }
    // The pass timer is written after mode.MakeIt, so every ship, the new it included, starts with
    // 100 whatever MakeIt left there.
    void MakeIt(int ship) {
        mode.MakeIt(ship);
        for (fakes::FakeShip& s : host.ships) s.sinceIt = 100.0f;  // the tag may pass at once
    }
    // Broadcasts SHIPS_COLLIDE for the two ships' object ids in the order given. The pair is a
    // local, so the event's pointer is only good during Broadcast.
    void Collide(int firstShip, int secondShip) {
        const CollisionPair pair{host.ships[static_cast<std::size_t>(firstShip)].objectId,
                                 host.ships[static_cast<std::size_t>(secondShip)].objectId};
        const GameEvent event(SHIPS_COLLIDE, &pair);
        host.Broadcast(&event);
    }
    float Health(int p) { return host.GetPlayerAttr(ATTR_HEALTH, p); }
    // The lives attribute is a float on the host and is cut to a whole number here.
    int Lives(int p) { return static_cast<int>(host.GetPlayerAttr(ATTR_LIVES, p)); }
    // Counts the entries equal to id; each comparison adds 1 when true and 0 otherwise.
    int Count(const std::vector<int>& sounds, int id) {
        int n = 0;
        for (int s : sounds) n += s == id;
        return n;
    }

    // The host is declared before the mode, so it is built first and outlives the mode that holds
    // its address.
    fakes::FakeHost host;
    // Both objects are members, so their lifetime is the test's.
    TagMode mode;
};

TEST_F(TagMatchTest, StartMatchMakesAProtectedShipPerPlayerAndOneIt) {
    host.shipSpawns = {{100, 100}, {800, 600}};
    // The seed fixes the random choices made in StartMatch, spawn point and first it, so the run
    // repeats.
    std::srand(3);
    Start(2);
    ASSERT_EQ(host.ships.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        const fakes::FakeShip& ship = host.ships[static_cast<std::size_t>(p)];
        EXPECT_EQ(ship.character, p) << "the player's character";
        // Both players' ships have the pivot (26, 15). The respawn test uses it to work out a
        // ship's centre as position plus pivot.
        EXPECT_EQ(ship.pivot.x, 26);
        EXPECT_EQ(ship.pivot.y, 15);
        const bool atASpawnPoint = (ship.position.x == 100.0f && ship.position.y == 100.0f) ||
                                   (ship.position.x == 800.0f && ship.position.y == 600.0f);
        EXPECT_TRUE(atASpawnPoint) << p;
        EXPECT_EQ(Health(p), 100.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_FUEL, p), 100.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, p), 2.0f);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_SHIP, p), static_cast<float>(p));
        EXPECT_EQ(host.GetPlayerAttr(ATTR_TIME, p), 0.0f);
        EXPECT_EQ(Lives(p), 3);
        EXPECT_TRUE(host.IsPlayerActive(p));
        EXPECT_TRUE(ship.flags[SHIP_PROTECTED]);
        EXPECT_EQ(ship.respawnStamp, 20000) << "the effects reset stamps the respawn";
    }
    // With two points and two ships, the second start keeps off the first ship's point, so their x
    // values differ.
    EXPECT_NE(host.ships[0].position.x, host.ships[1].position.x) << "the second ship keeps clear of the first";
    // StartMatch picks the first it through a single host call.
    EXPECT_EQ(host.itCalls.size(), 1u);
    EXPECT_NE(It(), -1);
    EXPECT_FALSE(mode.IsMatchDecided());
}

// With no ship spawn points, every ship starts at (150, 150).
TEST_F(TagMatchTest, WithoutSpawnPointsEveryShipStartsAtTheFallBack) {
    Start(3);
    for (const fakes::FakeShip& ship : host.ships) {
        EXPECT_EQ(ship.position.x, 150.0f);
        EXPECT_EQ(ship.position.y, 150.0f);
    }
}

TEST_F(TagMatchTest, FewerSpawnPointsThanPlayersShareThePointsTheyHave) {
    host.shipSpawns = {{400, 300}};
    Start(4);
    ASSERT_EQ(host.ships.size(), 4u);
    for (const fakes::FakeShip& ship : host.ships) {
        // With one point for four players, each ship ends up on that point even though other ships
        // already stand there.
        EXPECT_EQ(ship.position.x, 400.0f) << "the last point looked at, near a ship or not";
        EXPECT_EQ(ship.position.y, 300.0f);
    }
    EXPECT_NE(It(), -1);
}

TEST_F(TagMatchTest, TheTagPassesOnContactButNotBackWithinASecond) {
    Start(2);
    // The wait outlasts the 1.5 s spawn protection that the fade test measures.
    Run(1500);  // protection over
    MakeIt(0);
    // Events are cleared so the sound list holds only what the tag plays.
    host.events.clear();
    Collide(0, 1);
    EXPECT_EQ(It(), 1);
    EXPECT_EQ(host.SoundsPlayed(), std::vector<int>{SOUND_TAG});

    Run(1000);
    // After 10 frames of 100 ms the tag cannot pass back; after 11 it can. So the hold is more
    // than 1.0 s and at most 1.1 s of game time.
    Collide(1, 0);
    EXPECT_EQ(It(), 1) << "1.0 s after the tag is still too soon";
    Run(100);
    Collide(1, 0);
    EXPECT_EQ(It(), 0);
    EXPECT_EQ(Count(host.SoundsPlayed(), SOUND_TAG), 2);
}

TEST_F(TagMatchTest, AProtectedShipCanNeitherBeTaggedNorTagNorFire) {
    Start(2);
    Run(1500);
    MakeIt(0);
    // A protected target blocks the tag in either order of the pair. A protected tagger blocks it
    // too, as checked below.
    host.SetShipFlag(SHIP_PROTECTED, 1, true);
    Collide(0, 1);
    Collide(1, 0);
    EXPECT_EQ(It(), 0);
    host.SetShipFlag(SHIP_PROTECTED, 1, false);
    host.SetShipFlag(SHIP_PROTECTED, 0, true);
    Collide(0, 1);
    EXPECT_EQ(It(), 0);
    EXPECT_EQ(Count(host.SoundsPlayed(), SOUND_TAG), 0);

    // P1_SPECIAL_ON belongs to player 0, who is protected at this point. Nothing fires, and the
    // count stays at the 2 given at the start.
    const GameEvent special(P1_SPECIAL_ON);
    host.Broadcast(&special);
    EXPECT_TRUE(host.specialsFired.empty());
    EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, 0), 2.0f);
}

TEST_F(TagMatchTest, ContactBetweenShipsNeitherOfWhichIsItOrOfNoShipChangesNothing) {
    Start(3);
    Run(1500);
    MakeIt(2);
    Collide(0, 1);
    // 4242 is the object id of no ship, so this pair has only one ship in it.
    const CollisionPair strangers{4242, host.ships[2].objectId};
    const GameEvent event(SHIPS_COLLIDE, &strangers);
    host.Broadcast(&event);
    EXPECT_EQ(It(), 2);
    EXPECT_EQ(Count(host.SoundsPlayed(), SOUND_TAG), 0);
}

TEST_F(TagMatchTest, TheItShipLosesTwoHealthASecondAndDiesAfterFiftySeconds) {
    host.shipSpawns = {{300, 300}};
    Start(2);
    // The ship is made it while spawn protection still runs, and it loses health all the same: 10
    // s at 2 a second takes 100 down to 80.
    MakeIt(0);
    Run(10000);
    EXPECT_NEAR(Health(0), 80.0f, 0.01f);
    EXPECT_EQ(Health(1), 100.0f);

    // The position, speed and heading are moved off their start values so the respawn reset below
    // can be seen.
    host.ships[0].position = {700.0f, 500.0f};
    host.ships[0].velocity = {50.0f, 0.0f};
    host.ships[0].heading = 90.0f;
    host.events.clear();
    // 10 s plus 39.9 s leaves 0.2 health. The next 200 ms cross 50 s of being it, where 100 health
    // at 2 a second runs out.
    Run(39900);
    EXPECT_TRUE(host.explodedPlayers.empty()) << "49.9 s of being it";
    Run(200);
    ASSERT_EQ(host.explodedPlayers, std::vector<int>{0});
    EXPECT_EQ(host.CountEvents(PLAYER_DIED), 1);
    EXPECT_EQ(Lives(0), 2);
    EXPECT_EQ(Health(0), 100.0f) << "respawned whole";
    // The only spawn point is (300, 300), so the respawn must land there.
    EXPECT_EQ(host.ships[0].position.x, 300.0f);
    EXPECT_EQ(host.ships[0].position.y, 300.0f);
    EXPECT_EQ(host.ships[0].velocity.x, 0.0f);
    EXPECT_EQ(host.ships[0].heading, 0.0f);
    EXPECT_TRUE(host.ships[0].flags[SHIP_PROTECTED]);
    EXPECT_EQ(It(), 0) << "the player who died is it again";
    EXPECT_TRUE(host.IsPlayerActive(0));
}

TEST_F(TagMatchTest, SpawnProtectionFadesTheShipInOverOneAndAHalfSeconds) {
    Start(2);
    // The alpha byte starts at zero, so the fully opaque result shows the fade wrote it.
    host.ships[0].colour = 0x00336699;
    Run(800);
    // 0.8 s / 1.5 s of the way: alpha (int)(0.8 / 1.5 * 255) = 136, the colour kept.
    EXPECT_EQ(host.ships[0].colour, 0x88336699u);
    EXPECT_TRUE(host.ships[0].flags[SHIP_PROTECTED]);
    Run(700);
    EXPECT_EQ(host.ships[0].colour, 0xFF336699u);
    EXPECT_FALSE(host.ships[0].flags[SHIP_PROTECTED]);
}

TEST_F(TagMatchTest, APlayerOutOfLivesLeavesAndANewItIsChosenAmongTheRest) {
    Start(3);
    Run(1500);
    MakeIt(1);
    // One life and no health make the next frame take the player's last life.
    host.SetPlayerAttr(ATTR_LIVES, 1, 1.0f);
    host.SetPlayerAttr(ATTR_HEALTH, 1, 0.0f);
    host.events.clear();
    // One frame at 1.6 s of the match is enough to retire player 1, hide the ship and choose a new
    // it from players 0 and 2.
    Run(100);
    EXPECT_FALSE(host.IsPlayerActive(1));
    EXPECT_TRUE(host.ships[1].hidden);
    EXPECT_FALSE(host.ships[1].flags[SHIP_IT]);
    EXPECT_TRUE(host.ships[1].flags[SHIP_PROTECTED]) << "an out player's ship stays protected";
    EXPECT_EQ(Lives(1), 0);
    EXPECT_EQ(Count(host.SoundsPlayed(), SOUND_PLAYER_RETIRE), 1);
    const int it = It();
    EXPECT_TRUE(it == 0 || it == 2) << it;
    EXPECT_FALSE(mode.IsMatchDecided()) << "two players are left";

    // Player 1 went out at 1.6 s and keeps 1 whole second. Player 0 runs on to 6.6 s, which counts
    // as 6.
    Run(5000);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_TIME, 1), 1.0f) << "an out player's time stands";
    EXPECT_EQ(host.GetPlayerAttr(ATTR_TIME, 0), 6.0f);
}

TEST_F(TagMatchTest, TheLastPlayerLeftWinsAndTheEndScreenIsAskedForOnceASecondLater) {
    Start(2);
    Run(1500);
    MakeIt(0);
    host.SetPlayerAttr(ATTR_LIVES, 0, 1.0f);
    host.SetPlayerAttr(ATTR_HEALTH, 0, 1.0f);
    host.events.clear();
    // Player 0 is the only one who can go out here, so player 1 is left as the winner.
    Run(600);  // 1 health at 2 a second
    EXPECT_FALSE(host.IsPlayerActive(0));
    EXPECT_TRUE(mode.IsMatchDecided());
    EXPECT_EQ(mode.GetWinner(), 1);
    EXPECT_EQ(It(), -1) << "the winner is no longer it";
    // The decision plays the panel swish once, but the end screen waits.
    EXPECT_EQ(Count(host.SoundsPlayed(), SOUND_PANEL_SWISH), 1);
    EXPECT_EQ(host.showMatchResultCalls, 0);

    const int decidedAt = host.gameTime;
    // The check runs every 50 ms up to 1000 ms past the time reading taken here, then one more
    // frame to 1050 ms. That frame must bring the one call for the end screen.
    while (host.gameTime - decidedAt <= 1000) {
        EXPECT_EQ(host.showMatchResultCalls, 0) << host.gameTime - decidedAt;
        Run(50, 50);
    }
    EXPECT_EQ(host.showMatchResultCalls, 1);
    // Five more seconds bring no second end screen and no second swish, and the winner does not
    // change.
    Run(5000);
    EXPECT_EQ(host.showMatchResultCalls, 1);
    EXPECT_EQ(Count(host.SoundsPlayed(), SOUND_PANEL_SWISH), 1);
    EXPECT_EQ(mode.GetWinner(), 1);
}

TEST_F(TagMatchTest, TheLastTwoGoingOutTogetherEndTheMatchWithoutAWinner) {
    Start(2);
    Run(1500);
    for (int p = 0; p < 2; ++p) {
        // Both players run out of their last life in the same frame, so no one is left to win and
        // GetWinner returns -1.
        host.SetPlayerAttr(ATTR_LIVES, p, 1.0f);
        host.SetPlayerAttr(ATTR_HEALTH, p, 0.0f);
    }
    Run(100);
    EXPECT_FALSE(host.IsPlayerActive(0));
    EXPECT_FALSE(host.IsPlayerActive(1));
    EXPECT_TRUE(mode.IsMatchDecided());
    EXPECT_EQ(mode.GetWinner(), -1);
    // The end screen still comes once within 1.5 s, as it does when a single player is left.
    Run(1500);
    EXPECT_EQ(host.showMatchResultCalls, 1);
    EXPECT_EQ(Count(host.SoundsPlayed(), SOUND_PANEL_SWISH), 1);
}

TEST_F(TagMatchTest, EachActivePlayersTimeGrowsOncePerSecondOfGameTime) {
    Start(2);
    // 3.5 s of game time counts as 3 whole seconds for each player.
    Run(3500);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_TIME, 0), 3.0f);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_TIME, 1), 3.0f);
    // Frames while the game time stands still (a pause) count nothing.
    for (int i = 0; i < 50; ++i) mode.Update();
    EXPECT_EQ(host.GetPlayerAttr(ATTR_TIME, 0), 3.0f);
    // 3.5 s plus 0.5 s reaches 4.0 s, and the fourth second counts.
    Run(500);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_TIME, 0), 4.0f);
}

TEST_F(TagMatchTest, PowerUpsSpawnOnFreePointsAtMostFiveAndMoreThanSevenSecondsApart) {
    // There are seven free points, with types cycling through three bonuses from HEALTH_BONUS and
    // x at 100 px steps. Each point's place in the vector is the spawnId its object reports.
    for (int k = 0; k < 7; ++k) host.powerUpSpawns.push_back({HEALTH_BONUS + k % 3, 100 * k, 50, k, 0});
    // The match starts at 8000, so the first spawn cannot depend on the process clock having
    // passed 7 s.
    Start(2, 8000);
    Run(100);
    ASSERT_EQ(host.objects.size(), 1u) << "the first one comes in the first frame";
    const fakes::FakeObject& first = host.objects.begin()->second;
    // The spawned object's spawnId indexes the point it came from, and that point is marked
    // occupied.
    const PowerUpSpawn& point = host.powerUpSpawns[static_cast<std::size_t>(first.spawnId)];
    EXPECT_EQ(first.bonusType, point.bonusType);
    EXPECT_EQ(first.position.x, static_cast<float>(point.x));
    EXPECT_EQ(first.scale.x, 1.0f);
    EXPECT_EQ(point.occupied, 1);

    Run(7000);
    // The first power-up came at 8100. At 15100 exactly 7.0 s have gone by and nothing spawns; at
    // 15200 the second one comes.
    EXPECT_EQ(host.objects.size(), 1u) << "7.0 s is not more than 7.0 s";
    Run(100);
    EXPECT_EQ(host.objects.size(), 2u);
    // A minute more would allow many spawns at one per 7 s, but the count on the field stops at
    // five.
    Run(60000);
    EXPECT_EQ(host.objects.size(), 5u) << "at most five";
    EXPECT_EQ(mode.PowerUpsOnField(), 5);
    std::vector<int> spawnIds;
    for (const auto& [id, object] : host.objects) spawnIds.push_back(object.spawnId);
    std::sort(spawnIds.begin(), spawnIds.end());
    // Sorted ids with no repeats mean no two power-ups share a point.
    EXPECT_EQ(std::unique(spawnIds.begin(), spawnIds.end()), spawnIds.end()) << "never on an occupied point";
}

TEST(TagMatchPowerUps, TheFirstRunningFrameSpawnsOneWhateverTheGameTimeAtTheStart) {
    // A match may start within the first seven seconds of the process: the first power-up does
    // not wait for them.
    for (const int start : {0, 2000, 6999, 7000, 8000}) {
        fakes::FakeHost host;
        TagMode mode(&host);
        mode.SetActive(true);
        host.powerUpSpawns = {{HEALTH_BONUS, 10, 10, 0, 0}};
        for (int p = 0; p < 2; ++p) host.AddTestPlayer(p);
        host.gameTime = start;
        mode.StartMatch();
        host.gameTime += 16;
        mode.Update();
        EXPECT_EQ(host.objects.size(), 1u) << "match started at " << start;
        // The point is freed by hand, so only the timer holds back the next spawn.
        host.powerUpSpawns[0].occupied = 0;  // the point is free again at once
        mode.Update();
        // 16 ms plus 7000 ms after the first spawn is exactly 7 s, so nothing spawns; 1 ms more
        // passes the bound.
        host.gameTime += 7000;
        mode.Update();
        EXPECT_EQ(host.objects.size(), 1u) << "the next one still waits more than 7 s, from " << start;
        host.gameTime += 1;
        mode.Update();
        EXPECT_EQ(host.objects.size(), 2u) << start;
    }
}

TEST_F(TagMatchTest, NoPowerUpWhenEveryPointIsTakenOrItsTypeHasNoDefinition) {
    // Every point is marked occupied from the start, so no power-up can spawn.
    host.powerUpSpawns = {{HEALTH_BONUS, 10, 10, 0, 1}, {FUEL_BONUS, 20, 20, 1, 1}};
    Start(2, 8000);
    Run(1000);
    EXPECT_TRUE(host.objects.empty());

    host.powerUpSpawns = {{STAR_BONUS, 10, 10, 0, 0}};
    // The only defined type is HEALTH_BONUS, so a STAR_BONUS point stays empty.
    host.powerUpTypesDefined = {HEALTH_BONUS};
    Run(1000);
    EXPECT_TRUE(host.objects.empty());
    EXPECT_EQ(mode.PowerUpsOnField(), 0) << "nothing appeared, so nothing is counted";

    // Changing the point's type to a defined one is enough for the next frame to spawn.
    host.powerUpSpawns[0].bonusType = HEALTH_BONUS;
    Run(100);
    EXPECT_EQ(host.objects.size(), 1u) << "the next frame spawns once a definition exists";
}

TEST_F(TagMatchTest, PowerUpsActOnTheShipThatTouchesThem) {
    Start(2);
    struct Case {
        int type;
        const char* hook;       // "" for the base's own bonuses
        float health, fuel, specials;
        int sound;
    };
    // Health 50.7 is read as 50, so HEALTH_BONUS gives 70, BOMB_BONUS 10 and the caltrops 45. Rows
    // that leave health alone show the 50.7 unchanged. FUEL_BONUS takes fuel from 50 to 80.
    const Case cases[] = {
        {HEALTH_BONUS, "", 70.0f, 50.0f, 1.0f, SOUND_SPEC_PICKUP},
        {FUEL_BONUS, "", 50.7f, 80.0f, 1.0f, SOUND_SPEC_PICKUP},
        {SPECIAL_BONUS, "", 50.7f, 50.0f, 2.0f, SOUND_SPEC_PICKUP},
        {FREEZE_BONUS, "", 50.7f, 50.0f, 1.0f, SOUND_SPEC_PICKUP},
        {BOMB_BONUS, "", 10.0f, 50.0f, 1.0f, SOUND_SPEC_PICKUP},
        {CALTROP_BONUS, "", 45.0f, 50.0f, 1.0f, SOUND_SPEC_PICKUP},
        {CALTROP1_BONUS, "", 45.0f, 50.0f, 1.0f, SOUND_SPEC_PICKUP},
        {STAR_BONUS, "Star(1,*,0)", 50.7f, 50.0f, 1.0f, SOUND_SPEC_PICKUP},
        {DEATHBALL_LARGE_BONUS, "Deathball(1,*,3)", 50.7f, 50.0f, 1.0f, SOUND_MENU_BACK},
        {DEATHBALL_SMALL_BONUS, "Deathball(1,*,1)", 50.7f, 50.0f, 1.0f, SOUND_MENU_BACK},
        {COIN_GOLD_BONUS, "Coin(1,*,3)", 50.7f, 50.0f, 1.0f, SOUND_SPEC_PICKUP},
        {COIN_BRONZE_BONUS, "Coin(1,*,1)", 50.7f, 50.0f, 1.0f, SOUND_SPEC_PICKUP},
        {BUBBLE_LARGE_BONUS, "Bubble(1,*,1)", 50.7f, 50.0f, 1.0f, SOUND_BUBBLE_POP},
        {BUBBLE_SMALL_BONUS, "Bubble(1,*,3)", 50.7f, 50.0f, 1.0f, SOUND_BUBBLE_POP},
        {40, "", 50.7f, 50.0f, 1.0f, SOUND_SPEC_PICKUP},
    };
    // Health, fuel, specials, speed, spin and freeze are reset for each case, so one bonus's
    // effect cannot carry into the next.
    for (const Case& c : cases) {
        host.SetPlayerAttr(ATTR_HEALTH, 1, 50.7f);  // the bonuses read it as a whole 50
        host.SetPlayerAttr(ATTR_FUEL, 1, 50.0f);
        host.SetPlayerAttr(ATTR_SPECIALS, 1, 1.0f);
        host.ships[1].velocity = {30.0f, 40.0f};
        host.ships[1].spin = 90.0f;
        host.ships[1].frozenFor = 0.0f;
        mode.bonuses.clear();
        host.events.clear();
        // Read before the pickup, so the drop of one applies to objects made by AddTestPowerUp
        // too.
        const int before = mode.PowerUpsOnField();
        const int object = host.AddTestPowerUp(c.type);

        const CollisionPair pair{host.ships[1].objectId, object};
        const GameEvent event(SHIP_HITS_OBJECT, &pair);
        // The ship comes first in the pair and the object second.
        host.Broadcast(&event);

        const std::string what = "type " + std::to_string(c.type);
        EXPECT_EQ(Health(1), c.health) << what;
        EXPECT_EQ(host.GetPlayerAttr(ATTR_FUEL, 1), c.fuel) << what;
        EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, 1), c.specials) << what;
        EXPECT_EQ(Health(0), 100.0f) << what << ": the other player";
        std::string hook = c.hook;
        // The '*' in the expected hook is the touched object's id: for object 7, "Coin(1,*,3)"
        // becomes "Coin(1,7,3)".
        if (const auto star = hook.find('*'); star != std::string::npos) hook.replace(star, 1, std::to_string(object));
        EXPECT_EQ(mode.bonuses, hook.empty() ? std::vector<std::string>{} : std::vector<std::string>{hook}) << what;
        EXPECT_EQ(host.SoundsPlayed(), std::vector<int>{c.sound}) << what;
        EXPECT_TRUE(host.Object(object)->removed) << what;
        EXPECT_EQ(host.CountEvents(OBJECT_REMOVED), 1) << what;
        EXPECT_EQ(mode.PowerUpsOnField(), before - 1) << what << ": every touched object counts";
        // Only the caltrops and FREEZE_BONUS stop the ship's motion and spin, and only
        // FREEZE_BONUS freezes it, for 2.0.
        const bool stopped = c.type == CALTROP_BONUS || c.type == CALTROP1_BONUS || c.type == FREEZE_BONUS;
        EXPECT_EQ(host.ships[1].velocity.x, stopped ? 0.0f : 30.0f) << what;
        EXPECT_EQ(host.ships[1].spin, stopped ? 0.0f : 90.0f) << what;
        EXPECT_EQ(host.ships[1].frozenFor, c.type == FREEZE_BONUS ? 2.0f : 0.0f) << what;
    }
}

TEST_F(TagMatchTest, SpecialsAreSpentOnlyWhenTheMoveFires) {
    Start(2);
    Run(1500);
    // P2_SPECIAL_ON is player 1's special. The first press fires and takes one of the two
    // specials.
    const GameEvent special(P2_SPECIAL_ON);
    host.Broadcast(&special);
    EXPECT_EQ(host.specialsFired, std::vector<int>{1});
    EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, 1), 1.0f);

    // The host answers that the move did not fire, and the count stays at 1.
    host.fireSpecialAnswer = false;
    host.Broadcast(&special);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_SPECIALS, 1), 1.0f) << "a move that did not fire costs nothing";

    host.fireSpecialAnswer = true;
    // With no specials left, the press only plays the no-ammo sound; the fired list keeps its
    // single entry.
    host.SetPlayerAttr(ATTR_SPECIALS, 1, 0.0f);
    host.events.clear();
    host.Broadcast(&special);
    EXPECT_EQ(host.SoundsPlayed(), std::vector<int>{SOUND_SPEC_NOAMMO});
    EXPECT_EQ(host.specialsFired.size(), 1u);
}

TEST_F(TagMatchTest, WallsHurtByTheSpeedOnlyWhenTheLastHitIsLongEnoughAgo) {
    Start(2);
    host.ships[0].velocity = {300.0f, 400.0f};  // speed 500: 15 health
    struct Case {
        float sinceHit;
        std::uint8_t firstContact;
        float health;
    };
    // Damage needs both at least 0.8 since the last hit and the first-contact flag. At 0.79, or
    // with the flag clear, health stays 100; with both it drops by 15.
    for (const Case c : {Case{0.79f, 1, 100.0f}, Case{0.8f, 0, 100.0f}, Case{0.8f, 1, 85.0f}}) {
        // Health and the hit timer are set per case, so an earlier case's damage does not carry
        // over.
        host.SetPlayerAttr(ATTR_HEALTH, 0, 100.0f);
        host.ships[0].sinceHit = c.sinceHit;
        const WallHit hit{host.ships[0].objectId, 1, c.firstContact};
        const GameEvent event(WALL_CONTACT, &hit);
        host.Broadcast(&event);
        EXPECT_FLOAT_EQ(Health(0), c.health) << c.sinceHit << " " << int(c.firstContact);
    }
}

TEST_F(TagMatchTest, AShipBouncesOffTheWallAlongTheFreeSide) {
    Start(2);
    host.defines.SHIP_MASS = 2.0f;
    host.defines.SHIP_ELASTICITY = 0.5f;
    fakes::FakeShip& ship = host.ships[0];
    // Wall below the contact point: the free side is up.
    for (int x = 0; x < ContactGrid::SIZE; ++x) {
        // Cells below the grid's centre row are wall (1) and the rest are free (-1), so the free
        // side is up.
        for (int y = 0; y < ContactGrid::SIZE; ++y) ship.contactGrid.cells[x][y] = y > ContactGrid::CENTRE ? 1 : -1;
    }
    ship.velocity = {10.0f, 200.0f};
    // The contact point lies straight below the 26 px pivot, 15 px further down.
    ship.contactPoint = ship.pivot.x == 26 ? Vec2{26.0f, 30.0f} : Vec2{};
    ship.spin = 0.0f;
    const WallHit hit{ship.objectId, 1, 0};
    const GameEvent event(WALL_BOUNCE, &hit);
    host.Broadcast(&event);
    // n = (0, -1); d = -200; j = 1.5 x 200 x 2 = 600; v.y = 200 - 600 / 2 = -100.
    EXPECT_FLOAT_EQ(ship.velocity.x, 10.0f);
    EXPECT_FLOAT_EQ(ship.velocity.y, -100.0f);

    // The ship is now moving away from the wall, so a second bounce event changes nothing.
    host.Broadcast(&event);
    EXPECT_FLOAT_EQ(ship.velocity.y, -100.0f) << "already leaving the wall";

    // With zero mass no impulse is applied, so the speed toward the wall stays 50.
    host.defines.SHIP_MASS = 0.0f;
    ship.velocity = {0.0f, 50.0f};
    host.Broadcast(&event);
    EXPECT_FLOAT_EQ(ship.velocity.y, 50.0f) << "no mass, no impulse";
}

TEST_F(TagMatchTest, ARespawnKeepsClearOfOtherShips) {
    host.shipSpawns = {{100, 100}, {500, 100}, {900, 100}};
    Start(2);
    // Ship 1 sits over the first two points (its centre is position + pivot).
    host.ships[1].position = {100.0f - 26.0f + 30.0f, 100.0f - 15.0f};
    // Ship 0's centre is (444, 159), 56 px left of and 59 px below the second point.
    host.ships[0].position = {500.0f - 26.0f - 30.0f, 100.0f - 15.0f + 59.0f};
    // For 19 seeds the choice is (900, 100), the one point clear of both ships.
    for (int seed = 1; seed < 20; ++seed) {
        std::srand(static_cast<unsigned>(seed));
        mode.RespawnPlayer(0);
        // The respawned ship itself still stands at its old place while the point is chosen.
        const bool farPoint = host.ships[0].position.x == 900.0f;
        EXPECT_TRUE(farPoint) << seed;
        // The ship is put back each time, so every seed starts from the same place.
        host.ships[0].position = {500.0f - 26.0f - 30.0f, 100.0f - 15.0f + 59.0f};
    }
}

// In every shipped arena a ship let go beside a spawn point (40 px left of it, on it, or 35, 44
// or 52 px right) comes to rest on the floor below, as the arena's physics has it; sixty respawns
// of another ship then each choose a point from which the new ship does not come down on the
// lying one: the spawn choice measures the lying ship from the centre the new one will have. A place
// beside a point that lies in the walls holds no ship, and one over Orbital Ring's open wrap lets
// it fall for ever.
TEST(TagMatchSpawns, ARespawnNeverLandsOnAShipLyingBesideASpawnPointInAnyArena) {
    const char* const arenas[] = {"hangar", "cavern", "icefield", "station"};
    const float shifts[] = {-40.0f, 0.0f, 35.0f, 44.0f, 52.0f};
    for (const char* arena : arenas) {
        fakes::ArenaScene scene(arena);
        // Without a video driver the arena cannot be built, so the whole test is skipped.
        if (!scene.rig.Ready()) GTEST_SKIP() << "no SDL video driver";
        ASSERT_TRUE(scene.Ready()) << arena;
        int landings = 0, lying = 0;
        for (std::size_t point = 0; point < scene.spawns.size(); ++point) {
            for (const float shift : shifts) {
                // Both hulls are tried at every point and shift.
                for (const int hull : {KITTY, RAID}) {
                    SCOPED_TRACE(std::string(arena) + ", spawn " + std::to_string(point) + ", shifted " +
                                 std::to_string(shift) + ", character " + std::to_string(hull));
                    Ship* still = scene.host.AddShip(hull, scene.Spawn(point).x + shift, scene.Spawn(point).y);
                    // The second ship is parked far off the map and frozen, so it has no effect
                    // while the first one settles.
                    Ship* respawned = scene.host.AddShip(hull, -500.0f, -500.0f);
                    respawned->StartFrozen(600.0f);
                    bool wrapped = false;
                    // A ship placed inside the walls is not simulated, and the else branch below
                    // accepts it.
                    if (!scene.world->TouchesMask(*still)) {
                        still->SetRotateLeft(true);  // a touch of a key: gravity pulls from the start
                        still->SetRotateLeft(false);
                        // The ship gets up to 1000 frames of 16 ms to come to rest. A rise of more
                        // than 300 px in one frame counts as a wrap and stops the fall.
                        for (int f = 0; f < 1000 && !still->IsResting() && !wrapped; ++f) {
                            const float y = still->GetPosition().y;
                            scene.Frame(16);
                            wrapped = still->GetPosition().y < y - 300.0f;
                        }
                    }
                    // A resting ship becomes the lying one. Respawns are then chosen by a fresh
                    // fake host that uses the arena's spawn points, with ship 1 placed where the
                    // lying ship rests.
                    if (still->IsResting()) {
                        ++lying;
                        const Vec2 rest = still->GetPosition();
                        fakes::FakeHost host;
                        host.shipSpawns = scene.spawns;
                        TagMode mode(&host);
                        mode.SetActive(true);
                        for (int p = 0; p < 2; ++p) host.AddTestPlayer(p);
                        host.gameTime = 20000;
                        mode.StartMatch();
                        host.ships[1].position = rest;
                        // Whether a ship let go at the point comes down on the lying one within two
                        // seconds, by point.
                        std::map<std::pair<float, float>, bool> landsOnIt;
                        // The lambda drops the parked ship at the chosen point for up to 125
                        // frames (2 s at 16 ms). It checks overlap in both argument orders, then
                        // parks and freezes the ship again.
                        auto comesDownOnIt = [&](Vec2 at) {
                            respawned->SetPosition(at);
                            respawned->SetVelocity(0.0f, 0.0f);
                            respawned->ResetSafePose();
                            respawned->StopFrozen();
                            respawned->SetRotateLeft(true);
                            respawned->SetRotateLeft(false);
                            bool met = false;
                            for (int f = 0; f < 125 && !met; ++f) {
                                scene.Frame(16);
                                met = scene.world->SpritesOverlap(*respawned, *still) ||
                                      scene.world->SpritesOverlap(*still, *respawned);
                            }
                            respawned->StartFrozen(600.0f);
                            respawned->SetPosition(-500.0f, -500.0f);
                            return met;
                        };
                        for (int seed = 1; seed <= 60; ++seed) {
                            // The respawning ship is moved off the map first, so its old place
                            // does not sway the choice.
                            host.ships[0].position = {-500.0f, -500.0f};  // the ship that respawns is out of play
                            std::srand(static_cast<unsigned>(seed));
                            mode.RespawnPlayer(0);
                            const Vec2 at = host.ships[0].position;
                            const auto key = std::make_pair(at.x, at.y);
                            // Each chosen position is simulated once per lying ship, and later
                            // seeds reuse the stored answer.
                            if (!landsOnIt.count(key)) landsOnIt[key] = comesDownOnIt(at);
                            EXPECT_FALSE(landsOnIt[key]) << "respawned at (" << at.x << ", " << at.y
                                                         << ") over the ship lying at (" << rest.x << ", " << rest.y
                                                         << "), seed " << seed;
                            landings += landsOnIt[key] ? 1 : 0;
                        }
                    } else {
                        // A ship that never rests must be in the walls or must have wrapped.
                        EXPECT_TRUE(scene.world->TouchesMask(*still) || wrapped) << "it never came to rest";
                    }
                    // Both arena ships are removed after each placement, so the next one starts on
                    // an empty scene.
                    still->SetRemoved(true);
                    respawned->SetRemoved(true);
                    scene.host.PurgeRemoved();
                }
            }
        }
        // Each lying ship faced 60 respawns, so the total is 60 times the number of lying ships.
        std::printf("%s: %d of %d respawns landed on a lying ship\n", arena, landings, 60 * lying);
    }
}

}  // namespace
