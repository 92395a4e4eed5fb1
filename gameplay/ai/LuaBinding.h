#pragma once
// The game's side of the computer players' script: the Lua libraries the script gets, the 39
// functions it may call (registered as globals), and a dump of the Lua stack to the manager's
// trace.
//
// The functions read their arguments counting back from the top of the stack, so a call with
// more arguments than a function reads uses the trailing ones; a missing argument is nil. Numbers
// are truncated toward zero to 32 bits. An argument that is nil, not a number, not finite, or a
// negative player, ship or node index makes the function do nothing: it answers its "none"
// values and logs the fault once per match. Whole numbers are pushed as integers, times and the
// distance between players as floats.
struct lua_State;
class PlayerAIManager;

// base, table, io, string, math, debug and package (the old loadlib), and coroutine and os, which
// older Lua carried in base and io; the stack emptied after each.
void OpenLuaLibraries(lua_State* lua);
// The 39 functions, working for the manager.
void RegisterAIFunctions(lua_State* lua, PlayerAIManager& manager);
// Every value of the stack, one piece a trace line; nothing before RegisterAIFunctions.
void DumpLuaStack(lua_State* lua);
