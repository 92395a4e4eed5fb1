#pragma once
// The computer players' Lua script: one Lua state for the manager's whole life, in which every
// match start opens the libraries again, registers the game's functions and runs the script file,
// so the script's globals live on from match to match. A failed call is reported (the error on
// standard output, the first of each kind in the game log) and the stack is emptied, so failures
// never pile up on it.
#include <cstdint>
#include <string>

#include "gameplay/ai/AIScript.h"

struct lua_State;
class PlayerAIManager;

class LuaScript final : public AIScript {
public:
    LuaScript(PlayerAIManager& manager, std::string path);
    ~LuaScript() override;
    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    // The libraries, the game's functions and the script file. A file that is missing or does
    // not run is reported on standard error and in the game log, and the stack dumped to the trace.
    void Load() override;
    bool Call(const char* function) override;
    bool Call(const char* function, std::int32_t player) override;

    // Whether the last Load ran the file.
    bool IsLoaded() const { return loaded_; }
    lua_State* GetState() { return lua_; }
    int StackTop() const;

private:
    bool CallGlobal(const char* function, int argumentCount, std::int32_t player);

    PlayerAIManager& manager_;
    std::string path_;
    lua_State* lua_;
    bool loaded_ = false;
    bool faulted_ = false;  // the file did not run or lacks an entry point: calls add no log line
};
