// The players' records through PlayerStats and through the host's player operations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/EngineHarness.h"
#include "tests/fakes/FakeHost.h"

namespace {

class PlayerStatsTest : public ::testing::Test {
protected:
    // The members are built in the order they are declared, so host already exists when stats is
    // handed its address in this initializer; swapping the two declarations would hand stats the
    // address of a host not yet built.
    PlayerStatsTest() : stats(&host) {}
    fakes::FakeHost host;
    // PlayerStats keeps no records of its own: every read and write below goes to the vector
    // host.players, which the tests inspect directly.
    PlayerStats stats;
};

// AddPlayer appends one record to the host's vector with zero health, fuel and specials, the name
// "player", active and human; a reset later gives different numbers.
TEST_F(PlayerStatsTest, ANewPlayerHasTheJoiningDefaults) {
    stats.AddPlayer();
    ASSERT_EQ(stats.GetPlayerCount(), 1);
    ASSERT_EQ(host.players.size(), 1u) << "the records are the host's";
    EXPECT_EQ(stats.GetHealth(0), 0.0f);
    EXPECT_EQ(stats.GetFuel(0), 0.0f);
    EXPECT_EQ(stats.GetSpecials(0), 0.0f);
    EXPECT_EQ(stats.GetShipIndex(0), 0);
    EXPECT_EQ(stats.GetCharacter(0), 0);
    EXPECT_EQ(stats.GetName(0), "player");
    EXPECT_EQ(stats.GetLives(0), 0);
    EXPECT_EQ(stats.GetTime(0), 0);
    EXPECT_TRUE(stats.IsActive(0));
    EXPECT_FALSE(stats.IsComputer(0));
    // GetRecord hands out the address of the host's own element rather than a copy, so writes
    // through it are seen by every getter.
    EXPECT_EQ(stats.GetRecord(0), &host.players[0]);
}

// Each case writes one input to all three setters and reads back the clamped values: health and
// fuel are held to 0..100, and specials to 0..3 with the fraction dropped.
TEST_F(PlayerStatsTest, HealthFuelAndSpecialsAreClamped) {
    stats.AddPlayer();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in;
        float health;  // also fuel
        float specials;
    };
    // Worked values: 150 gives health 100 and specials 3; 2.9 keeps health 2.9 but specials become
    // 2; 19.9 gives specials 3; -5 and NaN give 0 everywhere, so NaN is not passed through.
    const Case cases[] = {
        {150.0f, 100.0f, 3.0f}, {25.0f, 25.0f, 3.0f}, {0.0f, 0.0f, 0.0f},  {-5.0f, 0.0f, 0.0f},
        {2.9f, 2.9f, 2.0f},     {7.0f, 7.0f, 3.0f},   {19.9f, 19.9f, 3.0f}, {nan, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        stats.SetHealth(0, c.in);
        stats.SetFuel(0, c.in);
        stats.SetSpecials(0, c.in);
        EXPECT_EQ(stats.GetHealth(0), c.health) << c.in;
        EXPECT_EQ(stats.GetFuel(0), c.health) << c.in;
        EXPECT_EQ(stats.GetSpecials(0), c.specials) << c.in;
        // The host stores specials as an int, so the float getter can only ever return whole
        // numbers; this compares the stored int with the truncated expectation.
        EXPECT_EQ(host.players[0].specials, static_cast<int>(c.specials)) << "kept whole";
    }
}

TEST_F(PlayerStatsTest, RemovingAPlayerMovesTheLaterOnesDown) {
    // GetPlayerCount() - 1 is the index of the player just added, so the names land as ann, bob,
    // cy at 0, 1, 2.
    for (const char* name : {"ann", "bob", "cy"}) {
        stats.AddPlayer();
        stats.SetName(stats.GetPlayerCount() - 1, name);
    }
    // Removing index 0 closes the gap: bob moves to 0 and cy to 1.
    stats.RemovePlayer(0);
    ASSERT_EQ(stats.GetPlayerCount(), 2);
    EXPECT_EQ(stats.GetName(0), "bob");
    EXPECT_EQ(stats.GetName(1), "cy");
    // Indices past the end (5) and negative (-1) are ignored rather than erasing anything, so the
    // count stays 2.
    stats.RemovePlayer(5);
    stats.RemovePlayer(-1);
    EXPECT_EQ(stats.GetPlayerCount(), 2);
    stats.RemoveAllPlayers();
    EXPECT_EQ(stats.GetPlayerCount(), 0);
}

// Every field is set away from its default first, so the checks after the reset can tell a reset
// field from a kept one.
TEST_F(PlayerStatsTest, ResetGivesEveryPlayerAFreshMatchButKeepsWhoTheyAre) {
    for (int p = 0; p < 2; ++p) {
        stats.AddPlayer();
        stats.SetHealth(p, 10.0f);
        stats.SetFuel(p, 3.0f);
        stats.SetSpecials(p, 0.0f);
        stats.SetLives(p, 4);
        stats.SetTime(p, 77);
        stats.SetActive(p, false);
        // Ship and character differ per player (ship 1 and 0, character 5 and 6), so a reset that
        // copied one player's identity onto the other would fail.
        stats.SetShipIndex(p, 1 - p);
        stats.SetCharacter(p, 5 + p);
        stats.SetName(p, "n" + std::to_string(p));
        stats.SetComputer(p, p == 1);
    }
    // After the reset, health and fuel are 100, specials 2, lives and time 0 and every player
    // active, while ship, character, name and the computer flag survive.
    stats.ResetPlayers();
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(stats.GetHealth(p), 100.0f);
        EXPECT_EQ(stats.GetFuel(p), 100.0f);
        EXPECT_EQ(stats.GetSpecials(p), 2.0f);
        EXPECT_EQ(stats.GetLives(p), 0);
        EXPECT_EQ(stats.GetTime(p), 0);
        EXPECT_TRUE(stats.IsActive(p));
        EXPECT_EQ(stats.GetShipIndex(p), 1 - p);
        EXPECT_EQ(stats.GetCharacter(p), 5 + p);
        EXPECT_EQ(stats.GetName(p), "n" + std::to_string(p));
        EXPECT_EQ(stats.IsComputer(p), p == 1);
    }
}

// The indices tried are -1, 1 (one past the end with a single player) and 40; each setter must
// ignore them and each getter must return its empty value.
TEST_F(PlayerStatsTest, APlayerOutsideTheListReadsEmptyAndIsNeverWritten) {
    stats.AddPlayer();
    // A copy of the only record taken before the writes, to prove none of them reached it.
    const PlayerRecord before = host.players[0];
    for (int p : {-1, 1, 40}) {
        stats.SetHealth(p, 50.0f);
        stats.SetFuel(p, 50.0f);
        stats.SetSpecials(p, 1.0f);
        stats.SetShipIndex(p, 3);
        stats.SetCharacter(p, 3);
        stats.SetName(p, "x");
        stats.SetTime(p, 3);
        stats.SetLives(p, 3);
        stats.SetActive(p, false);
        stats.SetComputer(p, true);
        EXPECT_EQ(stats.GetHealth(p), 0.0f);
        EXPECT_EQ(stats.GetFuel(p), 0.0f);
        EXPECT_EQ(stats.GetSpecials(p), 0.0f);
        EXPECT_EQ(stats.GetShipIndex(p), 0);
        EXPECT_EQ(stats.GetCharacter(p), 0);
        EXPECT_EQ(stats.GetName(p), "");
        EXPECT_EQ(stats.GetTime(p), 0);
        EXPECT_EQ(stats.GetLives(p), 0);
        EXPECT_FALSE(stats.IsActive(p));
        EXPECT_FALSE(stats.IsComputer(p));
        EXPECT_EQ(stats.GetRecord(p), nullptr);
    }
    // Writing to a missing index never grows the vector.
    ASSERT_EQ(host.players.size(), 1u);
    EXPECT_EQ(host.players[0].health, before.health);
    EXPECT_EQ(host.players[0].name, before.name);
    EXPECT_TRUE(host.players[0].active);
}

// --- the host's player operations on the engine ---

class SoundLog final : public EventListener {
public:
    // Registers with the process-wide dispatcher on construction and leaves it on destruction, so
    // it hears only the events sent during its own lifetime.
    SoundLog() { EventDispatcher::Instance().AddListener(this); }
    ~SoundLog() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        kinds.push_back(event.kind);
        // A PLAY_SOUND event carries a SoundRequest record whose soundId is kept; a PLAYER_DIED
        // event carries the player's index in data.
        if (event.kind == PLAY_SOUND) sounds.push_back(event.Record<SoundRequest>()->soundId);
        if (event.kind == PLAYER_DIED) died.push_back(static_cast<int>(event.data));
    }
    // Every event kind in arrival order, used to check the order of events as well as their
    // content.
    std::vector<int> kinds;
    std::vector<int> sounds;
    std::vector<int> died;
};

// The harness runs the engine without its front end; host is the same engine seen through
// HostInterface, so the tests use only the interface's operations.
class HostPlayersTest : public ::testing::Test {
protected:
    fakes::EngineHarness f{{.frontEnd = false}};
    HostInterface& host = f.engine;
    // Declared after f, so it is destroyed first and leaves the dispatcher while the engine still
    // exists.
    SoundLog log;
};

// Seeding rand with 7 makes the random picks repeat from run to run; a character of 8 asks for a
// random one, which must land in 0..7, while 3 is kept as given.
TEST_F(HostPlayersTest, AddPlayerPicksARandomCharacterForEight) {
    std::srand(7);
    for (int i = 0; i < 4; ++i) host.AddPlayer(8, false);
    host.AddPlayer(3, true);
    // The interface reports the count as a double.
    ASSERT_EQ(host.GetPlayerCount(), 5.0);
    for (int p = 0; p < 4; ++p) {
        const float character = host.GetPlayerAttr(ATTR_CHARACTER, p);
        EXPECT_GE(character, 0.0f);
        EXPECT_LE(character, 7.0f);
    }
    EXPECT_EQ(host.GetPlayerAttr(ATTR_CHARACTER, 4), 3.0f);
#ifdef QUORVEL_COMPUTER_PLAYERS
    // In this build the flag is set even for a player added with false.
    EXPECT_TRUE(host.GetPlayerRecord(0)->computer) << "the script steers every player in this build";
#else
    EXPECT_FALSE(host.GetPlayerRecord(0)->computer);
#endif
    EXPECT_TRUE(host.GetPlayerRecord(4)->computer);
    EXPECT_EQ(host.GetPlayerRecord(4)->name, "player");
}

// All seven attributes pass through one float: health is clamped to 100, fuel keeps its fraction,
// and the whole-number fields truncate toward zero, so 1.9 reads 1 and -2.5 reads -2 rather than
// -3.
TEST_F(HostPlayersTest, AttributesBySelectorTravelAsFloats) {
    host.AddPlayer(0, false);
    struct Case {
        int attribute;
        float written;
        float read;
    };
    const Case cases[] = {
        {ATTR_HEALTH, 130.0f, 100.0f}, {ATTR_FUEL, 42.5f, 42.5f}, {ATTR_SPECIALS, 2.7f, 2.0f},
        {ATTR_SHIP, 1.9f, 1.0f},       {ATTR_CHARACTER, 6.2f, 6.0f}, {ATTR_TIME, 12.9f, 12.0f},
        {ATTR_LIVES, -2.5f, -2.0f},
    };
    for (const Case& c : cases) {
        host.SetPlayerAttr(c.attribute, 0, c.written);
        EXPECT_EQ(host.GetPlayerAttr(c.attribute, 0), c.read) << c.attribute;
    }
    const PlayerRecord before = *host.GetPlayerRecord(0);
    // Selectors 0, 3, 11 and 99 are treated as unknown: reads give 0, and the comparison that
    // follows shows the writes changed no field.
    for (int other : {0, 3, 11, 99}) {
        host.SetPlayerAttr(other, 0, 5.0f);
        EXPECT_EQ(host.GetPlayerAttr(other, 0), 0.0f) << other;
    }
    const PlayerRecord& after = *host.GetPlayerRecord(0);
    EXPECT_EQ(after.health, before.health);
    EXPECT_EQ(after.fuel, before.fuel);
    EXPECT_EQ(after.specials, before.specials);
    EXPECT_EQ(after.shipIndex, before.shipIndex);
    EXPECT_EQ(after.character, before.character);
    EXPECT_EQ(after.time, before.time);
    EXPECT_EQ(after.lives, before.lives);
}

TEST_F(HostPlayersTest, RetiringAPlayerPlaysItsSoundAndExplodingChangesNoValue) {
    host.AddPlayer(0, false);
    host.AddPlayer(1, false);
    host.SetPlayerAttr(ATTR_HEALTH, 1, 0.0f);
    host.SetPlayerName(1, "Vex");
    EXPECT_EQ(host.GetPlayerName(1), "Vex");

    // Activating a player that is already active plays nothing; only turning it off plays the
    // retire sound, once.
    host.SetPlayerActive(1, true);
    EXPECT_TRUE(log.sounds.empty());
    host.SetPlayerActive(1, false);
    EXPECT_FALSE(host.IsPlayerActive(1));
    EXPECT_EQ(log.sounds, std::vector<int>{SOUND_PLAYER_RETIRE});

    // Cleared so that only what ExplodePlayer sends is checked.
    log.kinds.clear();
    log.sounds.clear();
    host.ExplodePlayer(1);
    // PLAYER_DIED comes before the sound, with index 1 as its data, and exploding leaves health at
    // 0 and the player inactive.
    EXPECT_EQ(log.kinds, (std::vector<int>{PLAYER_DIED, PLAY_SOUND}));
    EXPECT_EQ(log.died, std::vector<int>{1});
    EXPECT_EQ(log.sounds, std::vector<int>{SOUND_EXPLODE});
    EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 1), 0.0f);
    EXPECT_FALSE(host.IsPlayerActive(1));

    host.RemoveAllPlayers();
    EXPECT_EQ(host.GetPlayerCount(), 0.0);
}

// With no current mode any count is taken as asked; with the quick-match mode the count is held
// between that mode's limits.
TEST_F(HostPlayersTest, PlayerCountKeepsWithinTheCurrentModesLimits) {
    f.engine.SetPlayerCount(3);
    EXPECT_EQ(host.GetPlayerCount(), 3.0) << "no mode: no limits";
    f.engine.SetPlayerCount(0);
    EXPECT_EQ(host.GetPlayerCount(), 0.0);

    f.engine.SetCurrentMode(kQuickMatchModeKey);
    ASSERT_NE(f.engine.GetCurrentMode(), nullptr);
    struct Case {
        int asked;
        int got;
    };
    // Worked cases: asking for 5 gives 4, and 0 or -3 give 2, while 3 is within the limits and
    // stays 3.
    for (const Case c : {Case{5, 4}, Case{0, 2}, Case{-3, 2}, Case{3, 3}}) {
        f.engine.SetPlayerCount(c.asked);
        ASSERT_EQ(host.GetPlayerCount(), static_cast<double>(c.got)) << c.asked;
        // Every record made by SetPlayerCount is fresh: health 0 and a character within 0..7.
        for (int p = 0; p < c.got; ++p) {
            const PlayerRecord& record = *host.GetPlayerRecord(p);
            EXPECT_GE(record.character, 0);
            EXPECT_LE(record.character, 7);
            EXPECT_EQ(record.health, 0.0f) << "a fresh record";
        }
    }
}

}  // namespace
