#include "frontend/GameFrontEnd.h"

#include "frontend/Announcer.h"
#include "frontend/GuiManager.h"

GameFrontEnd::GameFrontEnd() = default;
GameFrontEnd::~GameFrontEnd() = default;

void GameFrontEnd::CreateGuiManager(GameEngine& engine) {
    if (!gui_) gui_ = std::make_unique<GuiManager>(engine);
}

void GameFrontEnd::CreateAnnouncer(GameEngine& engine) {
    if (!announcer_) announcer_ = std::make_unique<Announcer>(engine);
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

void GameFrontEnd::ShowMatchResult() {
    if (gui_) gui_->PostEndAnnouncer();
}

void GameFrontEnd::Release() {
    // The announcer stops listening with the engine's shutdown.
    announcer_.reset();
}

std::unique_ptr<FrontEnd> MakeGameFrontEnd() { return std::make_unique<GameFrontEnd>(); }
