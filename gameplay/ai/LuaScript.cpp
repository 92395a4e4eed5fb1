#include "gameplay/ai/LuaScript.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "gameplay/ai/LuaBinding.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"

namespace {
const char* const kEntryFunctions[] = {"InitStateMachine", "SetupShipState", "UpdateShipState"};

// Looks the function up and calls it inside the protected call, so that a failing look-up (a
// script may give its globals a metatable) is caught like a failing call.
int CallByName(lua_State* lua) {
    const int arguments = lua_gettop(lua) - 1;
    lua_getglobal(lua, lua_tostring(lua, 1));
    lua_replace(lua, 1);
    lua_call(lua, arguments, 0);
    return 0;
}

// The error value as text; a value that is no text (error{} in the script) is named by its type.
std::string ErrorText(lua_State* lua, int index) {
    const int type = lua_type(lua, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        const char* text = lua_tostring(lua, index);
        return text ? text : "";
    }
    return std::string("(error object is a ") + lua_typename(lua, type) + " value)";
}

void OpenLibrary(lua_State* lua, const char* name, lua_CFunction opener) {
    luaL_requiref(lua, name, opener, 1);
    lua_settop(lua, 0);
}
}  // namespace

LuaScript::LuaScript(PlayerAIManager& manager, std::string path)
    : manager_(manager), path_(std::move(path)), lua_(luaL_newstate()) {}

LuaScript::~LuaScript() {
    if (lua_) lua_close(lua_);
}

int LuaScript::StackTop() const { return lua_ ? lua_gettop(lua_) : 0; }

void LuaScript::Load() {
    loaded_ = false;
    faulted_ = false;
    if (!lua_) return;
    lua_settop(lua_, 0);
    OpenLibrary(lua_, LUA_GNAME, luaopen_base);
    OpenLibrary(lua_, LUA_IOLIBNAME, luaopen_io);
    OpenLibrary(lua_, LUA_STRLIBNAME, luaopen_string);
    OpenLibrary(lua_, LUA_MATHLIBNAME, luaopen_math);
    OpenLuaLibraries(lua_);
    RegisterAIFunctions(lua_, manager_);

    int status = luaL_loadfile(lua_, path_.c_str());
    if (status == LUA_OK) status = lua_pcall(lua_, 0, LUA_MULTRET, 0);
    loaded_ = status == LUA_OK;
    if (!loaded_) {
        // The loader reports its own failure, as the script's first reader always did.
        const std::string message = ErrorText(lua_, -1);
        std::fprintf(stderr, "%s\n", message.c_str());
        manager_.LogFault("AI script " + path_ + " not run: " + message);
        faulted_ = true;
        DumpLuaStack(lua_);
    }
    DumpLuaStack(lua_);
    lua_settop(lua_, 0);
    if (!loaded_) return;

    // A script without its entry points fails at every call; that is one fault, logged once here.
    std::string missing;
    for (const char* name : kEntryFunctions) {
        if (lua_getglobal(lua_, name) != LUA_TFUNCTION) missing += std::string(missing.empty() ? "" : ", ") + name;
        lua_settop(lua_, 0);
    }
    if (!missing.empty()) {
        manager_.LogFault("AI script " + path_ + " lacks " + missing);
        faulted_ = true;
    }
}

bool LuaScript::Call(const char* function) { return CallGlobal(function, 0, 0); }

bool LuaScript::Call(const char* function, std::int32_t player) { return CallGlobal(function, 1, player); }

bool LuaScript::CallGlobal(const char* function, int argumentCount, std::int32_t player) {
    if (!lua_ || !function) return false;
    lua_pushcfunction(lua_, CallByName);
    lua_pushstring(lua_, function);
    if (argumentCount > 0) lua_pushinteger(lua_, player);
    if (lua_pcall(lua_, 1 + argumentCount, 0, 0) == LUA_OK) return true;

    const std::string message = ErrorText(lua_, -1);
    std::printf("error running function %s: %s \n", function, message.c_str());
    std::fflush(stdout);
    if (std::strcmp(function, "UpdateShipState") == 0) DumpLuaStack(lua_);
    if (!faulted_) manager_.LogFault(std::string("AI script: error running function ") + function + ": " + message);
    // The error value goes: a script failing four times a second must not fill the stack.
    lua_settop(lua_, 0);
    return false;
}
