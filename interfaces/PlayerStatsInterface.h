#pragma once
// Reads and changes the players' records by player index (0-based position in the engine's
// record list), applying the game's clamps: health and fuel 0 to 100, specials 0 to 3. The
// in-game display, the score board, the computer players and the host's player operations all
// go through it.
//
// The order of the operations below is the table every module shares: never reorder, insert or
// remove one. A player index outside the list reads as 0, "", false or null and is ignored on
// writing.
#include <cstdint>
#include <string>

#include "interfaces/PlayerRecord.h"

class PlayerStatsInterface {
public:
    virtual void AddPlayer() = 0;                                         // 0: a record with the defaults of PlayerRecord
    virtual void RemovePlayer(std::int32_t player) = 0;                   // 1: the later players move down by one
    virtual void RemoveAllPlayers() = 0;                                  // 2
    // 3: every record to the start of a match: health 100, fuel 100, specials 2, active, lives 0,
    // time 0; ship, character, name and computer flag stay.
    virtual void ResetPlayers() = 0;
    // 4: clamped to 0..100; nothing at all changes while the player's ship is invulnerable. Keeps
    // the ship's low-health mark in step (0 < health < 30).
    virtual void SetHealth(std::int32_t player, float health) = 0;
    virtual float GetHealth(std::int32_t player) = 0;                     // 5
    // 6: clamped to 0..100; keeps the low-fuel mark of ship number `player` in step (0 < fuel < 20).
    virtual void SetFuel(std::int32_t player, float fuel) = 0;
    virtual float GetFuel(std::int32_t player) = 0;                       // 7
    virtual void SetSpecials(std::int32_t player, float specials) = 0;    // 8: clamped to 0..3, kept as a whole number
    virtual float GetSpecials(std::int32_t player) = 0;                   // 9
    virtual void SetShipIndex(std::int32_t player, std::int32_t ship) = 0;  // 10
    virtual std::int32_t GetShipIndex(std::int32_t player) = 0;           // 11
    virtual void SetCharacter(std::int32_t player, std::int32_t character) = 0;  // 12
    virtual std::int32_t GetCharacter(std::int32_t player) = 0;           // 13
    virtual void SetName(std::int32_t player, const std::string& name) = 0;  // 14
    virtual std::string GetName(std::int32_t player) = 0;                 // 15: a copy
    virtual void SetTime(std::int32_t player, std::int32_t seconds) = 0;  // 16
    virtual std::int32_t GetTime(std::int32_t player) = 0;                // 17
    virtual void SetLives(std::int32_t player, std::int32_t lives) = 0;   // 18
    virtual std::int32_t GetLives(std::int32_t player) = 0;               // 19
    virtual void SetActive(std::int32_t player, bool active) = 0;         // 20
    virtual bool IsActive(std::int32_t player) = 0;                       // 21
    virtual std::int32_t GetPlayerCount() = 0;                            // 22
    // 23: the record itself; valid until the next player is added or removed.
    virtual PlayerRecord* GetRecord(std::int32_t player) = 0;
    virtual void SetComputer(std::int32_t player, bool computer) = 0;     // 24
    virtual bool IsComputer(std::int32_t player) = 0;                     // 25

protected:
    // The one object lives until the process ends; nobody deletes it through this interface.
    ~PlayerStatsInterface() = default;
};
