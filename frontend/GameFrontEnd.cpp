/*
 * Passes the engine's front-end calls on to three managers it owns: the menus, the announcer and
 * the in-game display. Each Create call makes its manager only once, and every other call does
 * nothing while that manager does not exist. The announcer reaches the menus only through a
 * callback that checks gui_ each time it runs, so the two can be made in either order. Release
 * drops only the announcer; the menus and the display live until this object goes.
 */
#include "frontend/GameFrontEnd.h"

#include "frontend/Announcer.h"
#include "frontend/GameHud.h"
#include "frontend/GuiManager.h"

// Defaulted here, where the three managers are complete types, because unique_ptr's deleter needs
// them complete.
GameFrontEnd::GameFrontEnd() = default;
GameFrontEnd::~GameFrontEnd() = default;

void GameFrontEnd::CreateGuiManager(GameEngine& engine) {
    if (!gui_) gui_ = std::make_unique<GuiManager>(engine);
}

void GameFrontEnd::CreateAnnouncer(GameEngine& engine) {
    if (announcer_) return;
    announcer_ = std::make_unique<Announcer>(engine);
    // The callback holds this. announcer_ is declared after gui_, so it is destroyed before gui_,
    // and the callback can never see a destroyed menu manager.
    announcer_->SetPostMatchMenu([this] {
        if (gui_) gui_->ShowPostMatchMenu();
    });
}

void GameFrontEnd::InitAnnouncer() {
    if (announcer_) announcer_->Init();
}

void GameFrontEnd::UpdateAnnouncer(float dt) {
    if (announcer_) announcer_->Update(dt);
}

void GameFrontEnd::DrawAnnouncer() {
    if (announcer_) announcer_->Draw();
}

// The end screen is asked for through the menus, not through the announcer directly, so with no
// menus nothing is shown.
void GameFrontEnd::ShowMatchResult() {
    if (gui_) gui_->PostEndAnnouncer();
}

void GameFrontEnd::Release() {
    // The announcer stops listening with the engine's shutdown.
    announcer_.reset();
}

// --- The in-game display ---

void GameFrontEnd::CreateGameHud(GameEngine& engine) {
    if (!hud_) hud_ = std::make_unique<GameHud>(engine);
}

void GameFrontEnd::BuildHud(const std::string& hudFile) {
    if (hud_) hud_->Build(hudFile);
}

void GameFrontEnd::UpdateHud() {
    if (hud_) hud_->Update();
}

void GameFrontEnd::ClearHud() {
    if (hud_) hud_->Clear();
}

void GameFrontEnd::ShowWinner(int player) {
    if (hud_) hud_->ShowWinner(player);
}

// --- The menus ---

void GameFrontEnd::UpdateGui(float dt) {
    if (gui_) gui_->Update(dt);
}

void GameFrontEnd::ForgetObject(Sprite& sprite) {
    if (gui_) gui_->ForgetObject(sprite);
}

void GameFrontEnd::LoadGameTips() {
    if (gui_) gui_->LoadGameTips();
}

void GameFrontEnd::ShowIntro() {
    if (gui_) gui_->ShowIntro();
}

void GameFrontEnd::ShowGameTip() {
    if (gui_) gui_->ShowGameTip(GuiManager::kGameTipScreen);
}

void GameFrontEnd::ShowPauseScreen(const std::string& menuScreenFile) {
    if (gui_) gui_->LoadScreen(menuScreenFile);
}

// With no menus this returns false, so nothing holds the window open.
bool GameFrontEnd::AskBeforeClosing() { return gui_ && gui_->AskBeforeClosing(); }

std::unique_ptr<FrontEnd> MakeGameFrontEnd() { return std::make_unique<GameFrontEnd>(); }
