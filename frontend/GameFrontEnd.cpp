#include "frontend/GameFrontEnd.h"

#include "frontend/GameHud.h"

GameFrontEnd::GameFrontEnd() = default;
GameFrontEnd::~GameFrontEnd() = default;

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

std::unique_ptr<FrontEnd> MakeGameFrontEnd() { return std::make_unique<GameFrontEnd>(); }
