#pragma once
// The game's front end as the engine meets it: owns the menu manager, the in-game display and
// the announcer, and answers the engine's calls at their points of its orders (engine/FrontEnd.h).
#include <memory>

#include "engine/FrontEnd.h"

class Announcer;
class GameHud;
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
    // The screens the engine asks for: the tips and the intro at start-up, the game tip before
    // every match, a menu screen over a match a mode has paused.
    void LoadGameTips() override;
    void ShowIntro() override;
    void ShowGameTip() override;
    void ShowPauseScreen(const std::string& menuScreenFile) override;
    // The map editor's question before unsaved edits would go with the window.
    bool AskBeforeClosing() override;

    // The announcer: made last of the managers, its strips loaded at Init, stepped every frame
    // after the menus, drawn last of every frame; the mode's end screen is asked for through the
    // menus' request, and a dismissed end screen leads to the menus' post-match menu.
    void CreateAnnouncer(GameEngine& engine) override;
    void InitAnnouncer() override;
    void UpdateAnnouncer(float dt) override;
    void DrawAnnouncer() override;
    void ShowMatchResult() override;
    Announcer* GetAnnouncer() { return announcer_.get(); }

    void Release() override;

    // --- The in-game display ---
    void CreateGameHud(GameEngine& engine) override;
    void BuildHud(const std::string& hudFile) override;
    void UpdateHud() override;
    void ClearHud() override;
    void ShowWinner(int player) override;
    GameHud* GetGameHud() override { return hud_.get(); }

private:
    std::unique_ptr<GuiManager> gui_;
    std::unique_ptr<Announcer> announcer_;
    std::unique_ptr<GameHud> hud_;
};

// A new front end for an engine that has not been initialised yet.
std::unique_ptr<FrontEnd> MakeGameFrontEnd();
