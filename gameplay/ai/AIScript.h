#pragma once
// The decision level of the computer players: a script loaded at every match start and asked,
// by the names of its global functions, to set the players' states up and to decide for them.
// The manager works without one: its players then have no state and fly nowhere.
#include <cstdint>

class AIScript {
public:
    virtual ~AIScript() = default;

    // Prepares the script for a match: its libraries, the game's functions and the script file.
    virtual void Load() = 0;
    // Calls the script's global function with no argument, or with the player index; false when
    // the call failed (the failure is already reported).
    virtual bool Call(const char* function) = 0;
    virtual bool Call(const char* function, std::int32_t player) = 0;
};
