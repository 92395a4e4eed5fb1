#pragma once
// The players' records as the game rules see them. The records live in the engine (host slot 60)
// in player order; PlayerStats holds no copy, so every reader agrees with every writer. One per
// process, made at start-up and kept by the engine.
#include <cstdint>
#include <string>

#include "interfaces/PlayerStatsInterface.h"

class HostInterface;
class Ship;

class PlayerStats final : public PlayerStatsInterface {
public:
    explicit PlayerStats(HostInterface* host);
    ~PlayerStats() = default;
    PlayerStats(const PlayerStats&) = delete;
    PlayerStats& operator=(const PlayerStats&) = delete;

    void AddPlayer() override;
    void RemovePlayer(std::int32_t player) override;
    void RemoveAllPlayers() override;
    void ResetPlayers() override;
    void SetHealth(std::int32_t player, float health) override;
    float GetHealth(std::int32_t player) override;
    void SetFuel(std::int32_t player, float fuel) override;
    float GetFuel(std::int32_t player) override;
    void SetSpecials(std::int32_t player, float specials) override;
    float GetSpecials(std::int32_t player) override;
    void SetShipIndex(std::int32_t player, std::int32_t ship) override;
    std::int32_t GetShipIndex(std::int32_t player) override;
    void SetCharacter(std::int32_t player, std::int32_t character) override;
    std::int32_t GetCharacter(std::int32_t player) override;
    void SetName(std::int32_t player, const std::string& name) override;
    std::string GetName(std::int32_t player) override;
    void SetTime(std::int32_t player, std::int32_t seconds) override;
    std::int32_t GetTime(std::int32_t player) override;
    void SetLives(std::int32_t player, std::int32_t lives) override;
    std::int32_t GetLives(std::int32_t player) override;
    void SetActive(std::int32_t player, bool active) override;
    bool IsActive(std::int32_t player) override;
    std::int32_t GetPlayerCount() override;
    PlayerRecord* GetRecord(std::int32_t player) override;
    void SetComputer(std::int32_t player, bool computer) override;
    bool IsComputer(std::int32_t player) override;

private:
    // The ship list's entry, or null when the index is outside it.
    Ship* ShipAt(std::int32_t ship);

    HostInterface* host_;
};
