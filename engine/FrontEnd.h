#pragma once
// What the engine asks of the front end (menus, in-game display, announcer), which is built on
// top of the engine and so cannot be named by it. The program installs one before
// GameEngine::Init (frontend/GameFrontEnd); an engine without one runs with no menus, no
// display and no announcer, which is how the engine's own tests run it.
//
// Each call sits at a fixed point of the engine's orders; the comments name that point.
#include <string>

class GameEngine;
class GameHud;
class GuiManager;
class Sprite;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // --- GameEngine::Init, step 2: the managers in their places of the creation order, so the
    // listeners register in the engine's order (menus before the particles, announcer last).
    virtual void CreateGuiManager(GameEngine& engine) {}
    virtual void CreateGameHud(GameEngine& engine) {}
    virtual void CreateAnnouncer(GameEngine& engine) {}
    // The menu manager the host hands out (slot 2); null while there is none.
    virtual GuiManager* GetGuiManager() { return nullptr; }
    // The in-game display, for the menus' layout editing keys (developer build); null while
    // there is none.
    virtual GameHud* GetGameHud() { return nullptr; }

    // --- GameEngine::Init, step 11: the announcer's strips, before the particle templates;
    // the game tips, after the sound manager's set-up.
    virtual void InitAnnouncer() {}
    virtual void LoadGameTips() {}
    // --- GameEngine::Init, step 16: the first screen.
    virtual void ShowIntro() {}

    // --- GameEngine::Frame, step 7, every frame on the raw frame time (seconds): the menus,
    // then the announcer.
    virtual void UpdateGui(float dt) {}
    virtual void UpdateAnnouncer(float dt) {}
    // --- GameEngine::Frame, step 8, in STATE_RUNNING right after the mode's update.
    virtual void UpdateHud() {}

    // --- GameEngine::StartMatch: the game tip before the map loads (followed by one announcer
    // step of 1 s, UpdateAnnouncer); the in-game display from the mode's layout file right after
    // the mode's StartMatch.
    virtual void ShowGameTip() {}
    virtual void BuildHud(const std::string& hudFile) {}
    // --- GameEngine::EndMatch: the in-game display cleared before the map unloads.
    virtual void ClearHud() {}

    // --- Host slots: the winner on the in-game display (ShowWinner), the mode's end screen
    // (ShowMatchResult), a menu screen over a paused match (PauseWithScreen).
    virtual void ShowWinner(int player) {}
    virtual void ShowMatchResult() {}
    virtual void ShowPauseScreen(const std::string& menuScreenFile) {}

    // --- GameEngine::PurgeRemovedObjects and DeleteAllObjects: each object about to be deleted,
    // while every object of the list is still alive, so that no pointer of the front end
    // outlives its sprite.
    virtual void ForgetObject(Sprite& sprite) {}

    // --- The main loop, between frames: the player asked the window to close. True when the
    // front end keeps the game open to ask first what becomes of unsaved work.
    virtual bool AskBeforeClosing() { return false; }

    // --- Renderer::RenderFrame: the announcer's pass, last of every frame.
    virtual void DrawAnnouncer() {}

    // --- GameEngine::Shutdown, step 6: the managers let go of the engine.
    virtual void Release() {}
};
