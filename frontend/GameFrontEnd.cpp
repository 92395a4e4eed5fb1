#include "frontend/GameFrontEnd.h"

GameFrontEnd::GameFrontEnd() = default;
GameFrontEnd::~GameFrontEnd() = default;

std::unique_ptr<FrontEnd> MakeGameFrontEnd() { return std::make_unique<GameFrontEnd>(); }
