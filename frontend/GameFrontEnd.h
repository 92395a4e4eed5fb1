#pragma once
// The game's front end as the engine meets it: owns the menu manager, the in-game display and
// the announcer, and answers the engine's calls at their points of its orders (engine/FrontEnd.h).
#include <memory>

#include "engine/FrontEnd.h"

class GameHud;

class GameFrontEnd : public FrontEnd {
public:
    GameFrontEnd();
    ~GameFrontEnd() override;
    GameFrontEnd(const GameFrontEnd&) = delete;
    GameFrontEnd& operator=(const GameFrontEnd&) = delete;

    // --- The in-game display ---
    void CreateGameHud(GameEngine& engine) override;
    void BuildHud(const std::string& hudFile) override;
    void UpdateHud() override;
    void ClearHud() override;
    void ShowWinner(int player) override;
    GameHud* GetGameHud() override { return hud_.get(); }

private:
    std::unique_ptr<GameHud> hud_;
};

// A new front end for an engine that has not been initialised yet.
std::unique_ptr<FrontEnd> MakeGameFrontEnd();
