// The host operations on ships, players and power-ups. Until the ships, the player statistics and
// the power-ups join the engine, the ship list and the player records stay empty, so every index
// is out of range: reads answer 0, false, (0, 0) or null and writes do nothing.
#include "engine/GameEngine.h"

namespace {
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }
}  // namespace

int GameEngine::CreateShip(int character, int textureWidth, int textureHeight, int frameWidth, int fps, int x, int y,
                           int pivotX, int pivotY, float scaleX, float scaleY, std::uint32_t colourKey) {
    return -1;
}

void GameEngine::RemoveAllShips() {}

PowerUp* GameEngine::SpawnPowerUp(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) {
    return nullptr;
}

int GameEngine::SpawnPowerUpId(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) { return -1; }

void GameEngine::SetIt(int player) {}

void GameEngine::HideShip(int ship) {}

void GameEngine::ExplodePlayer(int player) {}

void GameEngine::ResetShipEffects(int ship) {}

double GameEngine::GetPlayerCount() { return static_cast<double>(playerRecords_.size()); }

float GameEngine::GetPlayerAttr(int attribute, int player) { return 0.0f; }

void GameEngine::SetPlayerAttr(int attribute, int player, float value) {}

std::string GameEngine::GetPlayerName(int player) { return {}; }

void GameEngine::SetPlayerName(int player, const std::string& name) {}

bool GameEngine::IsPlayerActive(int player) { return false; }

void GameEngine::SetPlayerActive(int player, bool active) {}

PlayerRecord* GameEngine::GetPlayerRecord(int player) {
    return InRange(player, playerRecords_.size()) ? &playerRecords_[static_cast<std::size_t>(player)] : nullptr;
}

void GameEngine::AddPlayer(int character, bool computer) {}

Vec2 GameEngine::GetShipVector(int selector, int ship) { return {}; }

void GameEngine::SetShipVector(int selector, int ship, float x, float y) {}

float GameEngine::GetShipFloat(int selector, int ship) { return 0.0f; }

void GameEngine::SetShipFloat(int selector, int ship, float value) {}

bool GameEngine::GetShipFlag(int flag, int ship) { return false; }

void GameEngine::SetShipFlag(int flag, int ship, bool on) {}

int GameEngine::GetShipInt(int selector, int ship) { return 0; }

int GameEngine::Reserved35(int a, int ship, int c) {
    return InRange(ship, ships_.size()) ? a : static_cast<int>(ships_.size());
}

void GameEngine::StampRespawnTime(int ship) {}

std::uint32_t GameEngine::GetShipColour(int ship) { return 0; }

void GameEngine::SetShipColour(int ship, std::uint32_t argb) {}

int GameEngine::GetShipCount() { return static_cast<int>(ships_.size()); }

Ship* GameEngine::GetShip(int ship) {
    return InRange(ship, ships_.size()) ? ships_[static_cast<std::size_t>(ship)] : nullptr;
}

int GameEngine::GetShipSpawnCount() { return static_cast<int>(GetShipSpawnList().size()); }

Vec2i GameEngine::GetShipSpawnPoint(int index) {
    std::vector<Vec2i>& spawns = GetShipSpawnList();
    return InRange(index, spawns.size()) ? spawns[static_cast<std::size_t>(index)] : Vec2i{};
}

int GameEngine::GetPowerUpSpawnCount() { return static_cast<int>(GetPowerUpSpawnList().size()); }

PowerUpSpawn GameEngine::GetPowerUpSpawnPoint(int index) {
    std::vector<PowerUpSpawn>& spawns = GetPowerUpSpawnList();
    return InRange(index, spawns.size()) ? spawns[static_cast<std::size_t>(index)] : PowerUpSpawn{};
}

void GameEngine::SetZeroGravity(bool on, float seconds) {}

void GameEngine::FreezeShip(int ship, float seconds) {}

void GameEngine::ShowWinner(int player) {}

bool GameEngine::FireSpecial(int player, bool sound) { return false; }

void GameEngine::RemoveAllPlayers() {}

ContactGrid GameEngine::CopyContactGrid(int ship) { return {}; }

int GameEngine::StampSpecialTime(int ship) { return 0; }
