#include "frontend/GameFrontEnd.h"

#include "frontend/GuiManager.h"

GameFrontEnd::GameFrontEnd() = default;
GameFrontEnd::~GameFrontEnd() = default;

void GameFrontEnd::CreateGuiManager(GameEngine& engine) {
    if (!gui_) gui_ = std::make_unique<GuiManager>(engine);
}

void GameFrontEnd::UpdateGui(float dt) {
    if (gui_) gui_->Update(dt);
}

void GameFrontEnd::ForgetObject(Sprite& sprite) {
    if (gui_) gui_->ForgetObject(sprite);
}

std::unique_ptr<FrontEnd> MakeGameFrontEnd() { return std::make_unique<GameFrontEnd>(); }
