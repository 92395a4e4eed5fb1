#pragma once
// The game's front end as the engine meets it: owns the menu manager, the in-game display and
// the announcer, and answers the engine's calls at their points of its orders (engine/FrontEnd.h).
#include <memory>

#include "engine/FrontEnd.h"

class GuiManager;

class GameFrontEnd : public FrontEnd {
public:
    GameFrontEnd();
    ~GameFrontEnd() override;
    GameFrontEnd(const GameFrontEnd&) = delete;
    GameFrontEnd& operator=(const GameFrontEnd&) = delete;

    // --- The menus ---
    void CreateGuiManager(GameEngine& engine) override;
    GuiManager* GetGuiManager() override { return gui_.get(); }
    void UpdateGui(float dt) override;
    void ForgetObject(Sprite& sprite) override;

private:
    std::unique_ptr<GuiManager> gui_;
};

// A new front end for an engine that has not been initialised yet.
std::unique_ptr<FrontEnd> MakeGameFrontEnd();
