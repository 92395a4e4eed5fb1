// DefaultMode, the base of every game mode, driven through the fake host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamemodes/DefaultMode.h"
#include "interfaces/EventRecords.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "tests/fakes/FakeHost.h"

namespace {

// Notes every hook the event routing calls, as "Hook(arguments)".
class RecordingMode final : public DefaultMode {
public:
    using DefaultMode::DefaultMode;
    // Each override only notes its hook and arguments and never calls DefaultMode's version, so
    // the tests see which hook the event routing picked, with what numbers and in what order, not
    // what the default hook would go on to do.
    void OnShipsCollide(int a, int b) override { Note("OnShipsCollide", a, b); }
    void OnPowerUp(int ship, int object) override { Note("OnPowerUp", ship, object); }
    void OnWallBounce(int ship, int map) override { Note("OnWallBounce", ship, map); }
    void OnObjectHitWall(int object) override { Note("OnObjectHitWall", object); }
    // Notes the button field of the input record the event carries, so OnKeyboardInput(57) means
    // the key event with button 57 reached this hook.
    void OnKeyboardInput(const GameEvent& event) override {
        Note("OnKeyboardInput", static_cast<int>(event.Record<InputEvent>()->button));
    }
    void ApplyWallDamage(int ship) override { Note("ApplyWallDamage", ship); }
    void UseSpecial(int player) override { Note("UseSpecial", player); }

    // One string per hook call, in call order; the fixture never clears it, so tests that post
    // several cases clear it themselves.
    std::vector<std::string> calls;

private:
    // -999 stands for no second argument: Note("OnObjectHitWall", 41) gives "OnObjectHitWall(41)",
    // Note("OnPowerUp", 7, 40) gives "OnPowerUp(7,40)", and a second argument of -999 is left out
    // of the note.
    void Note(const char* hook, int a, int b = -999) {
        std::string call = std::string(hook) + "(" + std::to_string(a);
        if (b != -999) call += "," + std::to_string(b);
        calls.push_back(call + ")");
    }
};

// A fake host with two players, each with its ship, and a match running.
class DefaultModeEvents : public ::testing::Test {
protected:
    // host is declared before mode, so it is built first and &host names a live host when
    // DefaultMode joins its listeners; each player is linked to the ship AddTestShip returns and
    // given 100 fuel, since thrust needs fuel.
    DefaultModeEvents() : mode(&host) {
        for (int p = 0; p < 2; ++p) {
            host.AddTestPlayer();
            host.SetPlayerAttr(ATTR_SHIP, p, static_cast<float>(host.AddTestShip()));
            host.SetPlayerAttr(ATTR_FUEL, p, 100.0f);
        }
        // A new mode is inactive, as the first test checks, and an inactive mode ignores every
        // event, so the fixture turns it on.
        mode.SetActive(true);
    }
    void Post(int kind) {
        const GameEvent event(kind);
        host.Broadcast(&event);
    }
    // The event holds the record's address, so the record must stay alive until Broadcast returns;
    // a caller's local, as in every test here, does.
    template <class Record> void Post(int kind, const Record& record) {
        const GameEvent event(kind, &record);
        host.Broadcast(&event);
    }

    fakes::FakeHost host;
    RecordingMode mode;
};

TEST(DefaultModeTest, JoinsTheHostsListenersInactiveAndLeavesWhenDestroyed) {
    fakes::FakeHost host;
    auto* mode = new DefaultMode(&host);
    EXPECT_EQ(host.listeners, std::vector<EventListener*>{mode});
    EXPECT_FALSE(mode->IsActive());

    GameMode* asMode = mode;
    // The listener list empties only if deleting through GameMode reaches DefaultMode's
    // destructor, so GameMode's destructor has to be virtual.
    delete asMode;  // the engine only knows the interface
    EXPECT_TRUE(host.listeners.empty());
}

TEST(DefaultModeTest, AnswersItsDefaults) {
    fakes::FakeHost host;
    DefaultMode mode(&host);
    GameMode& m = mode;
    EXPECT_EQ(m.GetName(), "");
    EXPECT_EQ(m.GetDescription(), "Basic Game mode using all the default settings");
    EXPECT_EQ(m.GetIcon(), "./data/gamemodes/default/Tag.png");
    EXPECT_EQ(m.GetIconFocused(), "./data/gamemodes/default/Tag_On.png");
    EXPECT_FALSE(m.IsSinglePlayerMode());
    EXPECT_TRUE(m.IsVersusMode());
    EXPECT_EQ(m.GetMapFile(), "");
    EXPECT_FALSE(m.NextLevel());
    EXPECT_EQ(m.GetMaxPlayers(), 4);
    EXPECT_EQ(m.GetMinPlayers(), 2);
    EXPECT_EQ(m.GetTrophyImage(), "");
    EXPECT_EQ(m.GetAwardImage(), "");
    EXPECT_TRUE(m.UsesLevelSelect());
    EXPECT_EQ(m.GetStartScreen(), "./data/announcer/default_start.xml");
    EXPECT_EQ(m.GetEndScreen(), "./data/announcer/EndVsGame.xml");
    EXPECT_EQ(m.GetPostMatchMenu(), "./data/GUI/menus/postmatch_menu.xml");
    EXPECT_EQ(m.GetBestResult(), 0);
    EXPECT_EQ(m.GetGoldThreshold(), 0);
    EXPECT_EQ(m.GetSilverThreshold(), 0);
    EXPECT_EQ(m.GetBronzeThreshold(), 0);
    for (int index : {-1, 0, 1, 4, 5}) EXPECT_EQ(m.GetAddInfo(index), 0) << index;
    // With no match started the match counts as decided; SetMatchOver then sets the answer
    // directly, false and true alike.
    EXPECT_TRUE(mode.IsMatchDecided()) << "no match has started";
    m.SetMatchOver(false);
    EXPECT_FALSE(mode.IsMatchDecided());
    m.SetMatchOver(true);
    EXPECT_TRUE(mode.IsMatchDecided());
}

TEST(DefaultModeTest, HudFileFollowsThePlayerCount) {
    fakes::FakeHost host;
    DefaultMode mode(&host);
    // Indexed by player count: up to two players use basehud.xml, three and four use 4playhud.xml.
    const char* expected[] = {"./data/hud/basehud.xml", "./data/hud/basehud.xml", "./data/hud/basehud.xml",
                              "./data/hud/4playhud.xml", "./data/hud/4playhud.xml"};
    for (int players = 0; players <= 4; ++players) {
        EXPECT_EQ(mode.GetHudFile(), expected[players]) << players << " players";
        host.AddTestPlayer();
    }
}

TEST(DefaultModeTest, StartMatchOpensAnUndecidedMatchWithNoWinner) {
    fakes::FakeHost host;
    DefaultMode mode(&host);
    host.gameTime = 5000;
    mode.StartMatch();
    EXPECT_FALSE(mode.IsMatchDecided());
    EXPECT_EQ(mode.GetWinner(), -1);
}

TEST_F(DefaultModeEvents, AnInactiveModeActsOnNothing) {
    // The fixture's mode is switched back off; every event below must then leave both the calls
    // and the ship flags as they were.
    mode.SetActive(false);
    const InputEvent key{0, 0, 30u, INPUT_PRESSED, 0, 0};
    Post(PLAYER_KEYBOARD_INPUT, key);
    Post(P1_THRUST_ON);
    Post(P1_SPECIAL_ON);
    // Set before the pause so that a mode acting on GAME_PAUSED would clear it; staying true shows
    // the inactive mode did not.
    host.SetShipFlag(SHIP_ROTATE_LEFT, 0, true);
    Post(GAME_PAUSED);
    EXPECT_TRUE(mode.calls.empty());
    EXPECT_FALSE(host.GetShipFlag(SHIP_THRUST, 0));
    EXPECT_TRUE(host.GetShipFlag(SHIP_ROTATE_LEFT, 0)) << "an inactive mode lets go of nothing";
}

TEST_F(DefaultModeEvents, PlayerControlsSteerTheirOwnShip) {
    struct Case {
        int kind;
        int ship;
        int flag;
        bool on;
    };
    const Case cases[] = {
        {P1_THRUST_ON, 0, SHIP_THRUST, true},           {P1_THRUST_OFF, 0, SHIP_THRUST, false},
        {P2_ROTATE_LEFT_ON, 1, SHIP_ROTATE_LEFT, true},  {P2_ROTATE_LEFT_OFF, 1, SHIP_ROTATE_LEFT, false},
        {P2_ROTATE_RIGHT_ON, 1, SHIP_ROTATE_RIGHT, true}, {P2_ROTATE_RIGHT_OFF, 1, SHIP_ROTATE_RIGHT, false},
        {P2_THRUST_ON, 1, SHIP_THRUST, true},
    };
    // The cases run in order, so each OFF event finds its flag on; checking the other ship each
    // time shows a P2 event never touches ship 0 and a P1 event never touches ship 1.
    for (const Case& c : cases) {
        const bool otherBefore = host.GetShipFlag(c.flag, 1 - c.ship);
        Post(c.kind);
        EXPECT_EQ(host.GetShipFlag(c.flag, c.ship), c.on) << "kind " << c.kind;
        EXPECT_EQ(host.GetShipFlag(c.flag, 1 - c.ship), otherBefore) << "kind " << c.kind << ": the other ship";
    }
    // A special goes to UseSpecial with the player's index, 1 for P2, only when it turns on;
    // P1_SPECIAL_OFF notes nothing.
    Post(P2_SPECIAL_ON);
    Post(P1_SPECIAL_OFF);
    EXPECT_EQ(mode.calls, std::vector<std::string>{"UseSpecial(1)"});
}

TEST_F(DefaultModeEvents, ThrustNeedsFuelAndPlayersBeyondTheCountAreIgnored) {
    host.SetPlayerAttr(ATTR_FUEL, 0, 0.0f);
    Post(P1_THRUST_ON);
    EXPECT_FALSE(host.GetShipFlag(SHIP_THRUST, 0)) << "an empty tank does not thrust";

    // Ship 2 exists but there is no third player, so the P3 and P4 events are dropped for the
    // player count, not for a missing ship.
    host.AddTestShip();  // a third ship, but only two players
    Post(P3_THRUST_ON);
    Post(P3_SPECIAL_ON);
    Post(P4_ROTATE_LEFT_ON);
    EXPECT_FALSE(host.GetShipFlag(SHIP_THRUST, 2));
    EXPECT_TRUE(mode.calls.empty());
}

TEST_F(DefaultModeEvents, ControlsActOnlyWhileTheMatchRuns) {
    // None of these states is running, so thrust, special and collision all go unanswered; calls
    // is never cleared, so a note in any state fails that state and every later one.
    for (GameState state : {STATE_IDLE, STATE_PAUSED, STATE_EDITING}) {
        host.state = state;
        Post(P1_THRUST_ON);
        Post(P1_SPECIAL_ON);
        const CollisionPair pair{1, 2};
        Post(SHIPS_COLLIDE, pair);
        EXPECT_FALSE(host.GetShipFlag(SHIP_THRUST, 0)) << state;
        EXPECT_TRUE(mode.calls.empty()) << state;
    }
}

TEST_F(DefaultModeEvents, APauseLetsGoOfEveryShipsControlsInAnyState) {
    for (int s = 0; s < 2; ++s) {
        for (int flag : {SHIP_THRUST, SHIP_ROTATE_LEFT, SHIP_ROTATE_RIGHT, SHIP_IT}) host.SetShipFlag(flag, s, true);
    }
    // The pause handling must clear the controls whatever the state, the paused one included,
    // unlike the controls themselves, which need a running match.
    host.state = STATE_PAUSED;  // the engine pauses first, then tells the listeners
    Post(GAME_PAUSED);
    for (int s = 0; s < 2; ++s) {
        EXPECT_FALSE(host.GetShipFlag(SHIP_THRUST, s));
        EXPECT_FALSE(host.GetShipFlag(SHIP_ROTATE_LEFT, s));
        EXPECT_FALSE(host.GetShipFlag(SHIP_ROTATE_RIGHT, s));
        EXPECT_TRUE(host.GetShipFlag(SHIP_IT, s)) << "only the controls";
    }
}

TEST_F(DefaultModeEvents, ContactsAndKeysGoToTheirHooks) {
    struct Case {
        const char* what;
        int kind;
        CollisionPair pair;
        WallHit wall;
        std::intptr_t value;
        std::vector<std::string> calls;
    };
    // The third WallHit field marks a first touch: with 1 a bounce applies wall damage before
    // OnWallBounce and a contact only applies damage; with 0 a bounce calls only OnWallBounce and
    // a contact nothing; crashes, resumes and removals reach no hook.
    const Case cases[] = {
        {"ships collide", SHIPS_COLLIDE, {7, 8}, {}, 0, {"OnShipsCollide(7,8)"}},
        {"ship hits object", SHIP_HITS_OBJECT, {7, 40}, {}, 0, {"OnPowerUp(7,40)"}},
        {"first bounce", WALL_BOUNCE, {}, {7, 3, 1}, 0, {"ApplyWallDamage(7)", "OnWallBounce(7,3)"}},
        {"later bounce", WALL_BOUNCE, {}, {7, 3, 0}, 0, {"OnWallBounce(7,3)"}},
        {"first contact", WALL_CONTACT, {}, {7, 3, 1}, 0, {"ApplyWallDamage(7)"}},
        {"later contact", WALL_CONTACT, {}, {7, 3, 0}, 0, {}},
        {"object hits wall", OBJECT_HIT_WALL, {}, {}, 41, {"OnObjectHitWall(41)"}},
        {"crash", SHIP_CRASH, {}, {7, 3, 1}, 0, {}},
        {"resumed", GAME_RESUMED, {}, {}, 0, {}},
        {"removed", OBJECT_REMOVED, {}, {}, 41, {}},
    };
    for (const Case& c : cases) {
        mode.calls.clear();
        // Each kind is posted with the record its hook reads: a CollisionPair for two-thing
        // contacts, a WallHit for the wall kinds, a plain value for the rest.
        if (c.kind == SHIPS_COLLIDE || c.kind == SHIP_HITS_OBJECT) {
            Post(c.kind, c.pair);
        } else if (c.kind == WALL_BOUNCE || c.kind == WALL_CONTACT || c.kind == SHIP_CRASH) {
            Post(c.kind, c.wall);
        } else {
            const GameEvent event(c.kind, c.value);
            host.Broadcast(&event);
        }
        EXPECT_EQ(mode.calls, c.calls) << c.what;
    }

    mode.calls.clear();
    const InputEvent key{0, 0, 57u, INPUT_PRESSED, 0, 0};
    Post(PLAYER_KEYBOARD_INPUT, key);
    // A gamepad press with button 1 must reach no hook; only keyboard input goes to
    // OnKeyboardInput.
    const InputEvent pad{0, 0, 1u, INPUT_PRESSED, 1, 0};
    Post(PLAYER_GAMEPAD_INPUT, pad);
    EXPECT_EQ(mode.calls, std::vector<std::string>{"OnKeyboardInput(57)"}) << "keys only, not pads";
}

}  // namespace
