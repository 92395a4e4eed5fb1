// The host operations on ships, players and power-ups. Every index a plug-in hands in is checked
// here: one outside its list reads as 0, false, (0, 0) or null, and a write to it does nothing.
// The player records are reached through PlayerStats, which applies the game's clamps.
#include <algorithm>
#include <cstdlib>

#include "engine/EventDispatcher.h"
#include "engine/GameEngine.h"
#include "engine/Sprite.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/PowerUp.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventRecords.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/SoundId.h"

namespace {
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }
constexpr int kRandomCharacter = 8;
constexpr int kCharacterCount = 8;
constexpr Vec2i kBombPivot{13, 21};  // bombs turn about their fuse whatever their picture
}  // namespace

void GameEngine::PostSound(int soundId, bool play, bool loop) {
    const SoundRequest request{static_cast<std::uint8_t>(play), static_cast<std::uint8_t>(loop), -1.0f, soundId};
    Broadcast(GameEvent(PLAY_SOUND, &request));
}

bool GameEngine::IsPlayer(int player) const { return InRange(player, playerRecords_.size()); }

int GameEngine::CreateShip(int character, int textureWidth, int textureHeight, int frameWidth, int fps, int x, int y,
                           int pivotX, int pivotY, float scaleX, float scaleY, std::uint32_t colourKey) {
    return -1;
}

void GameEngine::RemoveAllShips() {}

PowerUp* GameEngine::SpawnPowerUp(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) {
    const auto found = powerUpDefs_.find(static_cast<BonusType>(bonusType));
    if (found == powerUpDefs_.end()) return nullptr;
    const PowerUpDef& def = found->second;

    auto* powerUp = new PowerUp();
    AddObject(powerUp);
    const int frameWidth = def.framewidth;
    const int height = def.height;
    Vec2i pivot{frameWidth / 2, height / 2};
    if (bonusType == BOMB_BONUS) pivot = kBombPivot;
    InitSprite(powerUp, def.image, def.width, def.height, frameWidth, def.fps, x, y, pivot.x, pivot.y, scaleX, scaleY,
               def.alpha);
    powerUp->SetLayer(LAYER_POWERUP);
    powerUp->SetBonusType(bonusType);
    powerUp->SetSpawnId(spawnId);

    if (spawnId != -1 && map_) {
        map_->AddPowerUp(powerUp);
        std::vector<PowerUpSpawn>& spawns = map_->GetPowerUpSpawns();
        if (InRange(spawnId, spawns.size())) spawns[static_cast<std::size_t>(spawnId)].occupied = 1;
    } else {
        // Without a map to hold it, a power-up of a spawn point is one the engine keeps itself,
        // so that the end of the match still takes it away.
        powerUps_.push_back(powerUp);
    }

    for (const Vec2i point : {Vec2i{5, 5}, Vec2i{frameWidth - 5, 5}, Vec2i{frameWidth - 5, height - 5},
                              Vec2i{5, height - 5}, Vec2i{frameWidth / 2, 2}, Vec2i{frameWidth / 2, height - 2},
                              Vec2i{2, height / 2}, Vec2i{frameWidth - 2, height / 2}}) {
        powerUp->AddOutlinePoint(point.x, point.y);
    }
    // It fades in over its fade-in time and cannot be taken meanwhile.
    powerUp->SetFadingIn(true);
    powerUp->SetColour(powerUp->GetColour() & 0x00FFFFFFu);
    return powerUp;
}

int GameEngine::SpawnPowerUpId(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) {
    PowerUp* powerUp = SpawnPowerUp(bonusType, x, y, scaleX, scaleY, spawnId);
    return powerUp ? powerUp->GetId() : -1;
}

void GameEngine::ForgetMatchSprite(Sprite* sprite) {
    powerUps_.erase(std::remove(powerUps_.begin(), powerUps_.end(), sprite), powerUps_.end());
}

void GameEngine::RemoveAllPowerUps() {
    for (PowerUp* powerUp : powerUps_) RemoveObject(powerUp);
    powerUps_.clear();
}

void GameEngine::SetIt(int player) {}

void GameEngine::HideShip(int ship) {}

void GameEngine::ExplodePlayer(int player) {
    if (!IsPlayer(player)) return;
    // The particles make the explosion from the player's ship; the mode respawns it itself.
    Broadcast(GameEvent(PLAYER_DIED, static_cast<std::intptr_t>(player)));
    PostSound(SOUND_EXPLODE);
}

void GameEngine::ResetShipEffects(int ship) {}

double GameEngine::GetPlayerCount() { return static_cast<double>(playerRecords_.size()); }

float GameEngine::GetPlayerAttr(int attribute, int player) {
    PlayerStats& stats = *playerStats_;
    switch (attribute) {
        case ATTR_HEALTH: return stats.GetHealth(player);
        case ATTR_FUEL: return stats.GetFuel(player);
        case ATTR_SPECIALS: return stats.GetSpecials(player);
        case ATTR_SHIP: return static_cast<float>(stats.GetShipIndex(player));
        case ATTR_CHARACTER: return static_cast<float>(stats.GetCharacter(player));
        case ATTR_TIME: return static_cast<float>(stats.GetTime(player));
        case ATTR_LIVES: return static_cast<float>(stats.GetLives(player));
        default: return 0.0f;
    }
}

void GameEngine::SetPlayerAttr(int attribute, int player, float value) {
    PlayerStats& stats = *playerStats_;
    switch (attribute) {
        case ATTR_HEALTH: stats.SetHealth(player, value); break;
        case ATTR_FUEL: stats.SetFuel(player, value); break;
        case ATTR_SPECIALS: stats.SetSpecials(player, value); break;
        case ATTR_SHIP: stats.SetShipIndex(player, static_cast<int>(value)); break;
        case ATTR_CHARACTER: stats.SetCharacter(player, static_cast<int>(value)); break;
        case ATTR_TIME: stats.SetTime(player, static_cast<int>(value)); break;
        case ATTR_LIVES: stats.SetLives(player, static_cast<int>(value)); break;
        default: break;
    }
}

std::string GameEngine::GetPlayerName(int player) { return playerStats_->GetName(player); }

void GameEngine::SetPlayerName(int player, const std::string& name) { playerStats_->SetName(player, name); }

bool GameEngine::IsPlayerActive(int player) { return playerStats_->IsActive(player); }

void GameEngine::SetPlayerActive(int player, bool active) {
    if (!IsPlayer(player)) return;
    playerStats_->SetActive(player, active);
    if (!active) PostSound(SOUND_PLAYER_RETIRE);
}

PlayerRecord* GameEngine::GetPlayerRecord(int player) { return playerStats_->GetRecord(player); }

void GameEngine::AddPlayer(int character, bool computer) {
    PlayerStats& stats = *playerStats_;
    stats.AddPlayer();
    const int player = stats.GetPlayerCount() - 1;
    if (character == kRandomCharacter) character = std::rand() % kCharacterCount;
    stats.SetCharacter(player, character);
    stats.SetComputer(player, computer);
#ifdef QUORVEL_COMPUTER_PLAYERS
    // In this build the script steers every player.
    stats.SetComputer(player, true);
#endif
}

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

void GameEngine::RemoveAllPlayers() { playerStats_->RemoveAllPlayers(); }

ContactGrid GameEngine::CopyContactGrid(int ship) { return {}; }

int GameEngine::StampSpecialTime(int ship) { return 0; }
