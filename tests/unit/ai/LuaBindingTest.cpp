// The Lua binding on a real Lua 5.4 state: every registered function's reading of its arguments
// and its results (their values and whether they are integers), the bad arguments, the stack
// dump, and the script's failures, after each of which the stack is empty again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/Map.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "gameplay/ai/LuaBinding.h"
#include "gameplay/ai/LuaScript.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "interfaces/EventListener.h"
#include "lauxlib.h"
#include "lua.h"
#include "tests/fakes/AIFakes.h"

namespace {

// Formats results with their kinds: i for integers, f for floats, else the type and value.
const char* const kShow = R"(
function show(...)
    local parts = {}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        if math.type(v) == 'integer' then parts[#parts + 1] = 'i' .. v
        elseif type(v) == 'number' then parts[#parts + 1] = 'f' .. string.format('%g', v)
        else parts[#parts + 1] = type(v) .. ':' .. tostring(v) end
    end
    return table.concat(parts, ' ')
end
function InitStateMachine() end
function SetupShipState(player) end
function UpdateShipState(player) end
)";

// A match of two computer players on a map with power-ups, the script's functions registered.
struct Binding : fakes::AIScene {
    // Writes the script before LuaScript loads it, so the three functions the manager calls exist.
    // Player 0's health is 55.7, player 1 plays PETE and is tagged, and there are five power-up
    // spawn points.
    Binding() {
        folder.Write("AI/PlayerAI.lua", kShow);
        AddComputerShip(KITTY, 100, 100);  // centre (126, 115)
        AddComputerShip(PETE, 400, 100);   // centre (426, 115)
        host.GetPlayerRecords()[0].health = 55.7f;
        host.GetPlayerRecords()[1].character = PETE;
        ShipOf(1).SetIt(true);
        host.powerUpSpawnCount = 5;
        auto owned = std::make_unique<LuaScript>(*ai, PlayerAIManager::kScriptFile);
        script = owned.get();
        ai->SetScript(std::move(owned));
        // Trace lines are collected in order so that tests can compare the whole sequence.
        ai->SetTraceSink([this](const std::string& line) { trace.push_back(line); });
        ai->StartAI();
        lua = script->GetState();
        trace.clear();  // the dumps of the start
        // The map path is set only after StartAI, so the start builds no graph.
        world.SetMapPath("./maps/arena.png");  // for the power-ups; no graph was built
    }
    // The results of the call as show() formats them; the stack is left as it was found.
    std::string Eval(const std::string& call) {
        // The call is wrapped in return show(...), so each result comes back tagged with its kind.
        const int top = lua_gettop(lua);
        if (luaL_dostring(lua, ("return show(" + call + ")").c_str()) != LUA_OK) {
            // Copies the error text before lua_settop pops it, because the string lua_tostring
            // returns is only valid while its value stays on the stack.
            const std::string error = lua_tostring(lua, -1);
            lua_settop(lua, top);
            return "error: " + error;
        }
        // Copied for the same reason before the stack is reset.
        std::string result = lua_tostring(lua, -1);
        lua_settop(lua, top);
        return result;
    }
    PowerUp* AddBonus(int type, float x, float y, bool fadingIn) {
        // Each bonus gets a 32x32 definition with a 32 px frame. fadingIn marks whether it is
        // still fading in.
        host.definitions[type] = PowerUpDef{"", 32, 32, 32, 0, 0};
        PowerUp* bonus = host.AddPowerUp(type, x, y);
        bonus->SetFadingIn(fadingIn);
        return bonus;
    }
    std::string Log() const { return folder.Read("logs/GameLog.txt"); }

    fakes::TempRunFolder folder{false};
    LuaScript* script = nullptr;
    lua_State* lua = nullptr;
    std::vector<std::string> trace;
};

// Builds an expected integer result: I(3) gives i3.
std::string I(int value) { return "i" + std::to_string(value); }

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // The next search starts one past each match, so overlapping matches count: Count of aa in aaa
    // is 2.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(LuaBinding, ShipsPlayersAndTheirNumbers) {
    Binding b;
    struct Case {
        const char* call;
        std::string results;
    };
    // A player argument is truncated toward zero, and with extra arguments the last one counts.
    // Nil, NaN, infinity, a table or an out-of-range player gives -1. The two centres share a row
    // 300 px apart, and a health of 55.7 reads back as 55.
    const Case cases[] = {
        {"GetShipPos(0)", "i126 i115"},
        {"GetShipPos(1.9)", "i426 i115"},          // truncated toward zero
        {"GetShipPos(5, 0)", "i126 i115"},         // more arguments: the trailing one counts
        {"GetShipPos(-1)", "i-1"},                 // a single result
        {"GetShipPos(7)", "i-1"},
        {"GetShipPos()", "i-1"},
        {"GetShipPos(nil)", "i-1"},
        {"GetShipPos(0/0)", "i-1"},
        {"GetShipPos(math.huge)", "i-1"},
        {"GetShipPos('1')", "i426 i115"},          // a number in a text is a number
        {"GetShipPos({})", "i-1"},
        {"IsShipTagged(1)", "i1"},
        {"IsShipTagged(0)", "i0"},
        {"IsShipTagged(2)", "i0"},
        {"IsShipTagged(-3)", "i0"},
        {"FindClosestPlayer(0)", "i1"},
        {"FindClosestPlayer(9)", "i-1"},
        {"GetPlayerHealth(0)", "i55"},
        {"GetPlayerFuel(1)", "i100"},
        {"GetPlayerNumSpecial(0)", "i2"},           // the special moves left
        {"GetPlayerNumSpecial(nil)", "i0"},
        {"GetPlayerIndex(1)", "i1"},
        {"GetPlayerIndex(9)", "i0"},                // none flies ship 9: 0
        {"GetPlayerCharacter(1)", I(PETE)},
        {"GetNumPlayers()", "i2"},
        {"DistBetweenPlayers(0, 1)", "f300"},
        {"DistBetweenPlayers(0, 5)", "f-1"},
        {"DistBetweenPlayers(0, -1)", "f-1"},
        {"GetPlayerState(0)", "string:"},
        {"GetPlayerState(3)", "string:NOSTATE"},
        {"GetPlayerState(nil)", "string:NOSTATE"},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Eval(c.call), c.results) << c.call;
    // A hidden ship is out of play, so the distance is -1 and there is no closest player.
    b.ShipOf(1).Hide();
    EXPECT_EQ(b.Eval("DistBetweenPlayers(0, 1)"), "f-1") << "a ship out of play";
    EXPECT_EQ(b.Eval("FindClosestPlayer(0)"), "i-1");
    // A zero top after every call shows the bindings leave nothing on the stack.
    EXPECT_EQ(b.script->StackTop(), 0);
}

TEST(LuaBinding, TheRecordsGettersAndSetters) {
    Binding b;
    // One node at (64,32), so the node count is 1 and indexes 1 and -1 are out of range.
    b.ai->AddNode(64, 32);
    b.ai->GetShipInfos().at(0).collisionCount = 4;
    b.ai->GetShipInfos().at(0).waypoints = {{1, 1}, {2, 2}};
    struct Case {
        const char* call;
        std::string results;
    };
    // The value comes first and the player last. A focus on a missing player is ignored.
    // SetDesiredPoint truncates 300.7 to 300 and ignores the whole call if either coordinate is
    // nil.
    const Case cases[] = {
        {"SetAggression(3, 1)", ""},
        {"GetAggression(1)", "i3"},  // the player is the last argument
        {"GetAggression(0)", "i5"},
        {"GetAggression(9)", "i-1"},
        {"SetPlayerFocus(0, 1)", ""},
        {"GetPlayerFocus(0)", "i1"},
        {"SetPlayerFocus(0, 2)", ""},  // no such player: kept
        {"SetPlayerFocus(0, -1)", ""},
        {"GetPlayerFocus(0)", "i1"},
        {"GetPlayerFocus(7)", "i-1"},
        {"SetBonusFocus(0, 2)", ""},  // below the five spawn points: refused
        {"GetBonusFocus(0)", "i-1"},
        {"SetBonusFocus(0, 1234)", ""},
        {"GetBonusFocus(0)", "i1234"},
        {"SetBonusFocus(0, -1)", ""},  // -1 is a very large unsigned number: kept
        {"GetBonusFocus(0)", "i-1"},
        {"GetAINodeLocation(0)", "i64 i32"},
        {"GetAINodeLocation(1)", "i-1 i-1"},
        {"GetAINodeLocation(-1)", "i-1 i-1"},
        {"GetNumAINodes()", "i1"},
        {"SetDesiredPoint(0, 300.7, -2)", ""},
        {"GetDesiredPoint(0)", "i300 i-2"},
        {"SetDesiredPoint(0, nil, 5)", ""},
        {"GetDesiredPoint(0)", "i300 i-2"},
        {"GetDesiredPoint(4)", "i-1 i-1"},
        {"GetWaypointListSize(0)", "i2"},
        {"ClearWaypoints(0)", ""},
        {"GetWaypointListSize(0)", "i0"},
        {"GetWaypointListSize(6)", "i0"},
        {"GetCollisionCount(0)", "i4"},
        {"ResetCollisionCount(0)", ""},
        {"GetCollisionCount(0)", "i0"},
        {"GetCollisionCount(2)", "i-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Eval(c.call), c.results) << c.call;
    EXPECT_EQ(b.script->StackTop(), 0);
}

TEST(LuaBinding, StatesByName) {
    Binding b;
    // createAState returns nothing, whether or not the name is known.
    EXPECT_EQ(b.Eval("createAState('GATHER_IDLE')"), "");
    EXPECT_EQ(b.Eval("createAState('NOPE')"), "");
    EXPECT_EQ(b.Eval("createAState(nil)"), "");
    ASSERT_EQ(b.ai->GetStates().size(), 1u);
    EXPECT_EQ(b.ai->GetStates()[0]->GetName(), "GATHER_IDLE");
    // SetPlayerState returns 0 on success, 1 for a name that was never made or for nil, and 2 for
    // a player without a record.
    EXPECT_EQ(b.Eval("SetPlayerState(0, 'GATHER_IDLE')"), "i0");
    EXPECT_EQ(b.Eval("GetPlayerState(0)"), "string:GATHER_IDLE");
    EXPECT_EQ(b.Eval("SetPlayerState(0, 'CHASE_TOPOINT')"), "i1") << "known, but never made";
    EXPECT_EQ(b.Eval("SetPlayerState(9, 'GATHER_IDLE')"), "i2");
    EXPECT_EQ(b.Eval("SetPlayerState(0, nil)"), "i1");
    EXPECT_EQ(b.Eval("myfunct()"), "");
    EXPECT_EQ(b.Eval("printToDebug('hi')"), "");
    // Each failure traces a line, and myfunct and printToDebug add their own, all in call order.
    // The printed text is quoted with a backquote and a single quote.
    EXPECT_EQ(b.trace, (std::vector<std::string>{"Could not create state: NOPE\n", "Could not set state: CHASE_TOPOINT\n",
                                                  "Could not set state: GATHER_IDLE\n", "[c++] Hello Lua \n", "`hi'"}));
}

TEST(LuaBinding, PowerUps) {
    Binding b;
    PowerUp* onSpot = b.AddBonus(HEALTH_BONUS, 150, 150, false);
    PowerUp* spotFading = b.AddBonus(SPECIAL_BONUS, 110, 100, true);
    PowerUp* playFading = b.AddBonus(SPECIAL_BONUS, 300, 100, true);
    PowerUp* playReady = b.AddBonus(HEALTH_BONUS, 100, 110, false);
    // Two power-ups sit on the map and two are in play, one of each pair still fading in. Bonuses
    // are searched from player 0's corner at (100,100).
    b.world.map->AddPowerUp(onSpot);
    b.world.map->AddPowerUp(spotFading);
    b.world.powerUpsInPlay = {playFading, playReady};
    struct Case {
        std::string call;
        std::string results;
    };
    // A type of '', 0 or 'NONE' matches any type, while nil or a type with no power-up gives -1.
    // Only a map power-up that can be taken counts as existing.
    const Case cases[] = {
        // The map's power-ups that can be taken, and the engine's that are still fading in.
        {"FindClosestBonus(0, 'HEALTH_BONUS')", I(onSpot->GetId())},
        {"FindClosestBonus(0, 'SPECIAL_BONUS')", I(playFading->GetId())},
        {"FindClosestBonus(0, '')", I(onSpot->GetId())},
        {"FindClosestBonus(0, 0)", I(onSpot->GetId())},
        {"FindClosestBonus(0, 'NONE')", I(onSpot->GetId())},
        {"FindClosestBonus(0, 'FREEZE_BONUS')", "i-1"},
        {"FindClosestBonus(0, 'STAR_BONUS')", "i-1"},
        {"FindClosestBonus(0, nil)", "i-1"},
        {"FindClosestBonus(8, 'HEALTH_BONUS')", "i-1"},
        {"CheckBonusExists(" + std::to_string(onSpot->GetId()) + ")", "i1"},
        {"CheckBonusExists(" + std::to_string(spotFading->GetId()) + ")", "i0"},
        {"CheckBonusExists(" + std::to_string(b.ShipOf(0).GetId()) + ")", "i0"},
        {"CheckBonusExists(-1)", "i0"},
        {"DistFromPlayerToEnt(0, " + std::to_string(onSpot->GetId()) + ")", "i70"},
        {"DistFromPlayerToEnt(0, 999999)", "i-1"},
        {"DistFromPlayerToEnt(3, " + std::to_string(onSpot->GetId()) + ")", "i-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Eval(c.call), c.results) << c.call;
    // Empties both lists before teardown so that no pointers to the power-ups are left behind.
    b.world.map->GetPowerUps().clear();
    b.world.powerUpsInPlay.clear();
}

TEST(LuaBinding, StunsSpecialsAndTheRocketCheck) {
    Binding b;
    fakes::EventLog events;
    EXPECT_EQ(b.Eval("GetStunned(0)"), "i0");
    EXPECT_EQ(b.Eval("GetTimeStunned(0)"), "f-1");
    // Setting the stun stamps its time, so 500 ms later the time reads 0.5 seconds.
    b.Eval("SetStunned(0, 1)");
    b.Tick(500);
    EXPECT_EQ(b.Eval("GetStunned(0)"), "i1");
    EXPECT_EQ(b.Eval("GetTimeStunned(0)"), "f0.5");
    b.ai->GetShipInfos().at(0).collisionCount = 3;
    // Clearing the stun also zeroes the collision count.
    b.Eval("SetStunned(0, 0)");
    EXPECT_EQ(b.Eval("GetTimeStunned(0)"), "f-1") << "cleared, although the stun time is set";
    EXPECT_EQ(b.Eval("GetCollisionCount(0)"), "i0");
    EXPECT_EQ(b.trace, (std::vector<std::string>{"   -SET Stunned- 1 \n", "   -SET Stunned- 0 \n"}));

    // Only player 1's special sends an event. Players 4 and -2 send nothing.
    b.Eval("DoSpecialMove(1)");
    b.Eval("DoSpecialMove(4)");
    b.Eval("DoSpecialMove(-2)");
    ASSERT_EQ(events.Count(P2_SPECIAL_ON), 1);
    EXPECT_EQ(events.entries.size(), 1u) << "the second player's special key, and nothing else";
    b.Tick(250);
    EXPECT_EQ(b.Eval("GetTimeSinceSpecial(1)"), "f0.25");
    // Player 0 never fired a special, so its time counts from the start's stamp: 500 + 250 ms.
    EXPECT_EQ(b.Eval("GetTimeSinceSpecial(0)"), "f0.75");
    EXPECT_EQ(b.Eval("GetTimeSinceSpecial(3)"), "f-1");

    // Nose to the right (rotation 270): the other ship 100 px ahead is in the fifth circle.
    b.ShipOf(0).SetRotation(270.0f);
    // Ship 1's corner is 100 px to the right of ship 0's, on the same row.
    b.ShipOf(1).SetPosition(200.0f, 100.0f);
    EXPECT_EQ(b.Eval("CheckRocketSpecial(0)"), "i1");
    // A full-height wall at x 170 to 175 stands between the two ships.
    b.Fill(170, 0, 175, 768);
    EXPECT_EQ(b.Eval("CheckRocketSpecial(0)"), "i0") << "behind a wall";
    b.ShipOf(1).SetPosition(500.0f, 100.0f);
    EXPECT_EQ(b.Eval("CheckRocketSpecial(0)"), "i0") << "beyond the last circle";
    // Rotation 90 points the nose left, and ship 1's corner at (0,100) is 100 px to that side.
    b.ShipOf(0).SetRotation(90.0f);
    b.ShipOf(1).SetPosition(0.0f, 100.0f);
    EXPECT_EQ(b.Eval("CheckRocketSpecial(0)"), "i1") << "nose to the left";
    b.ShipOf(1).Hide();
    EXPECT_EQ(b.Eval("CheckRocketSpecial(0)"), "i0") << "alone in the arena";
}

TEST(LuaBinding, BadArgumentsAreLoggedOncePerFunction) {
    Binding b;
    // Ten bad calls across two functions are made, and one valid call follows them.
    for (int i = 0; i < 5; ++i) {
        b.Eval("GetShipPos(nil)");
        b.Eval("SetPlayerFocus(0, -1)");
    }
    b.Eval("GetPlayerHealth(0)");
    const std::string log = b.Log();
    // One log line per function, however often it fails, and nothing from the valid call.
    EXPECT_EQ(Count(log, "\n"), 2) << log;
    EXPECT_EQ(Count(log, "GetShipPos"), 1);
    EXPECT_EQ(Count(log, "SetPlayerFocus"), 1);
}

TEST(LuaBinding, TheStackDump) {
    Binding b;
    lua_pushboolean(b.lua, 1);
    lua_pushnumber(b.lua, 2.5);
    lua_pushinteger(b.lua, 3);
    lua_pushstring(b.lua, "x");
    lua_newtable(b.lua);
    DumpLuaStack(b.lua);
    lua_settop(b.lua, 0);
    // Each value is traced as its index, its text, then a separator. Booleans show as true or
    // false, numbers as written, strings in backquote and quote, and other values by their type
    // name.
    EXPECT_EQ(b.trace, (std::vector<std::string>{"   -Stack Dump-\n", "1: ", "true", "  \n", "2: ", "2.5", "  \n", "3: ",
                                                  "3", "  \n", "4: ", "`x'", "  \n", "5: ", "table", "  \n",
                                                  "\n   ----------\n"}));
    b.trace.clear();
    // Called from the script, the dump shows only the two arguments passed to it.
    b.Eval("printStack(false, 'y')");  // the script's own call: the values it passes
    EXPECT_EQ(b.trace, (std::vector<std::string>{"   -Stack Dump-\n", "1: ", "false", "  \n", "2: ", "`y'", "  \n",
                                                  "\n   ----------\n"}));
    b.trace.clear();
    b.Eval("printToDebug(string.rep('a', 300))");
    ASSERT_EQ(b.trace.size(), 1u);
    // A 300-character message comes back 259 characters long.
    EXPECT_EQ(b.trace[0].size(), 259u) << "a trace line is cut to fit its buffer";
}

TEST(LuaBinding, TheLibrariesOfTheOldScriptsAreThere) {
    Binding b;
    // The script can reach os, coroutine, io, debug and package as tables, plus a global loadlib
    // function.
    EXPECT_EQ(b.Eval("type(os), type(coroutine), type(io), type(debug), type(loadlib), type(package)"),
              "string:table string:table string:table string:table string:function string:table");
}

namespace {

// The manager's own script on a file of the test's, its failures caught on standard output.
struct Faulty : fakes::AIScene {
    explicit Faulty(const char* text) {
        // A null text writes no file, so the load fails with cannot open. StartAI is left for the
        // test to call.
        if (text) folder.Write("AI/PlayerAI.lua", text);
        AddComputerShip(KITTY, 100, 100);
        auto owned = std::make_unique<LuaScript>(*ai, PlayerAIManager::kScriptFile);
        script = owned.get();
        ai->SetScript(std::move(owned));
    }
    std::string Log() const { return folder.Read("logs/GameLog.txt"); }
    fakes::TempRunFolder folder{false};
    LuaScript* script = nullptr;
};

}  // namespace

TEST(LuaScript, AScriptThatFailsLeavesOneLogLineAnEmptyStackAndAnIdleShip) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        bool loaded;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, false, "cannot open ./AI/PlayerAI.lua"},
        {"empty", "", true, "lacks InitStateMachine, SetupShipState, UpdateShipState"},
        {"a syntax error", "function InitStateMachine(", false, "near <eof>"},
        {"an error while it runs", "error('at load')", false, "at load"},
        {"an error in every call",
         "function InitStateMachine() createAState('GATHER_IDLE') end\n"
         "function SetupShipState(p) SetPlayerState(p, 'GATHER_IDLE') end\n"
         "function UpdateShipState(p) local t = nil; return t.x end",
         true, "error running function UpdateShipState"},
        {"an error value that is no text",
         "function InitStateMachine() end\nfunction SetupShipState(p) end\n"
         "function UpdateShipState(p) error({}) end",
         true, "(error object is a table value)"},
    };
    for (const Case& c : cases) {
        Faulty f(c.text);
        // Captures both streams around the start and the frames, so load failures and failed calls
        // can be read back afterwards.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        f.ai->StartAI();
        for (int frame = 0; frame < 1000; ++frame) {
            f.Frame(20);
            // Each case runs 1000 frames of 20 ms, and the stack must be empty after every frame.
            ASSERT_EQ(f.script->StackTop(), 0) << c.what << ", frame " << frame;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(f.script->IsLoaded(), c.loaded) << c.what;
        const std::string log = f.Log();
        EXPECT_EQ(Count(log, "\n"), 1) << c.what << ":\n" << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ":\n" << log;
        // Every failed call says so on standard output: a think every 13 frames of 20 ms (more
        // than 250 ms), 76 in 1000 frames.
        EXPECT_EQ(Count(out, "error running function UpdateShipState: "), 76) << c.what << ": " << out.substr(0, 300);
        if (!c.loaded) {
            // A failed load is also reported on standard error.
            EXPECT_NE(err.find(c.logged), std::string::npos) << c.what << ": " << err;
        }
        // The cases whose setup set GATHER_IDLE keep that state. The others never got one, and
        // their ship must not steer or thrust.
        if (f.ai->GetStateName(0).empty()) {
            EXPECT_FALSE(f.ShipOf(0).IsThrusting() || f.ShipOf(0).IsRotatingLeft() || f.ShipOf(0).IsRotatingRight())
                << c.what << ": without a state the ship idles";
        } else {
            EXPECT_EQ(f.ai->GetStateName(0), "GATHER_IDLE") << c.what << ": the state set up before stays";
        }
    }
}

TEST(LuaScript, TheGlobalsOfTheScriptLiveFromMatchToMatch) {
    // The top-level counter runs each time the file is loaded.
    Faulty f("matches = (matches or 0) + 1\n"
             "function InitStateMachine() createAState('STUNNED') end\n"
             "function SetupShipState(p) SetPlayerState(p, 'STUNNED') end\n"
             "function UpdateShipState(p) end");
    f.ai->StartAI();
    // ClearStates between the starts drops the first state, so a single state after the second
    // start shows it was made again.
    f.ai->ClearStates();
    f.ai->StartAI();
    lua_getglobal(f.script->GetState(), "matches");
    // A value of 2 shows the second start ran the file again in the same Lua state, with the
    // global from the first run still there.
    EXPECT_EQ(lua_tointeger(f.script->GetState(), -1), 2);
    lua_settop(f.script->GetState(), 0);
    EXPECT_EQ(f.ai->GetStateName(0), "STUNNED") << "the states made anew at the second start";
    EXPECT_EQ(f.ai->GetStates().size(), 1u);
}
