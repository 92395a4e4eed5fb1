#pragma once
// The engine's answers to the computer players' questions beyond the host interface: its map,
// the renderer's collision mask, its power-ups in play and its data loader's graph files.
#ifdef QUORVEL_COMPUTER_PLAYERS
#include "gameplay/ai/AIWorld.h"

class GameEngine;

class EngineAIWorld final : public AIWorld {
public:
    explicit EngineAIWorld(GameEngine& engine) : engine_(engine) {}

    Map* GetMap() override;
    // Null while the engine has no renderer (before Init).
    const std::uint8_t* GetMask() override;
    const std::vector<PowerUp*>& GetPowerUpsInPlay() override;
    bool CanLoad(const std::string& path) override;
    bool SaveNodes(const std::vector<AINode>& nodes, const std::string& path) override;
    bool LoadNodes(std::vector<AINode>& nodes, const std::string& path) override;

private:
    GameEngine& engine_;
};
#endif
