// The host operations on ships, players and power-ups. Every index a plug-in hands in is checked
// here: one outside its list reads as 0, false, (0, 0) or null, and a write to it does nothing.
// The player records are reached through PlayerStats, which applies the game's clamps.
#include <algorithm>
#include <cstdlib>

#include "core/EventDispatcher.h"
#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "gameplay/CharacterShips.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/EventRecords.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/SoundId.h"

namespace {
// The negative test comes first because a negative index cast to size_t would wrap to a huge
// value. With size 3, the indices -1 and 3 both fail and 0 to 2 pass.
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }
constexpr int kRandomCharacter = 8;
// AddPlayer turns the random request into one of 0 to 7 through std::rand() % kCharacterCount.
constexpr int kCharacterCount = 8;
constexpr Vec2i kBombPivot{13, 21};  // bombs turn about their fuse whatever their picture

// The characters' ship pictures, KITTY to RAID, then the robot ship of any other character.
constexpr int kRobotShip = 8;
// Nine entries; the ninth, at kRobotShip, is the fallback.
const char* const kShipImages[] = {
    "./data/game_entities/ships/kittyship.png",  "./data/game_entities/ships/peteship.png",
    "./data/game_entities/ships/gastroship.png", "./data/game_entities/ships/blarfship.png",
    "./data/game_entities/ships/profship.png",   "./data/game_entities/ships/strikeship.png",
    "./data/game_entities/ships/samuiship.png",  "./data/game_entities/ships/raidship.png",
    "./data/game_entities/ships/robotshipsmall.png",
};

Vec2 ToFloats(Vec2i v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
}  // namespace

// The request is on the stack and is handed over by address, so it lives only for the Broadcast
// call.
void GameEngine::PostSound(int soundId, bool play, bool loop) {
    const SoundRequest request{static_cast<std::uint8_t>(play), static_cast<std::uint8_t>(loop), -1.0f, soundId};
    Broadcast(GameEvent(PLAY_SOUND, &request));
}

// The count comes from playerRecords_, not from PlayerStats.
bool GameEngine::IsPlayer(int player) const { return InRange(player, playerRecords_.size()); }

Ship* GameEngine::ShipAt(int ship) {
    return InRange(ship, ships_.size()) ? ships_[static_cast<std::size_t>(ship)] : nullptr;
}

// A character from KITTY to RAID picks its own picture; every other value picks the robot ship.
const char* GameEngine::ImagesForCharacter(int character) {
    return kShipImages[character >= KITTY && character <= RAID ? character : kRobotShip];
}

int GameEngine::CreateShip(int character, int textureWidth, int textureHeight, int frameWidth, int fps, int x, int y,
                           int pivotX, int pivotY, float scaleX, float scaleY, std::uint32_t colourKey) {
    // The character is chosen twice: once to build the ship's concrete type, and again on the
    // object itself.
    Ship* ship = AddObject(std::unique_ptr<Ship>(NewShipOfCharacter(character, this)));
    ship->SetCharacter(character);
    // The picture is loaded one pixel larger each way than asked; one row of frames as high as
    // the size asked.
    SetUpSprite(*ship, {.image = ImagesForCharacter(character),
                        .textureWidth = textureWidth + 1,
                        .textureHeight = textureHeight + 1,
                        .frameWidth = frameWidth,
                        .frameHeight = textureHeight,
                        .fps = fps,
                        .position = {x, y},
                        .pivot = {pivotX, pivotY},
                        .scale = {scaleX, scaleY},
                        .colourKey = colourKey,
                        .layer = LAYER_SHIP});
    // Put here, it falls back here should its first step land in a wall.
    ship->ResetSafePose();
    // The answer below is the ship's index in ships_, taken just after this push. It is not its
    // object id.
    ships_.push_back(ship);
    // The outline exists only when a renderer built it; without one, the outline may be empty and
    // no smoke point is added.
    if (renderer_) renderer_->BuildOutline(*ship);
    const CollisionOutline& outline = ship->GetOutline();
    if (!outline.empty()) {
        // Smoke leaves a damaged ship from between two points of its outline.
        const Vec2i a = outline[static_cast<std::size_t>(std::rand()) % outline.size()];
        const Vec2i b = outline[static_cast<std::size_t>(std::rand()) % outline.size()];
        ship->AddSmokePoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    return static_cast<int>(ships_.size()) - 1;
}

void GameEngine::RemoveAllShips() {
    // Each ship is looked up again by id, so a ship no longer in objects_ reaches RemoveObject as
    // nullptr.
    for (Ship* ship : ships_) RemoveObject(FindObject(ship->GetId()));
    ships_.clear();
}


// An unknown bonus type creates nothing and answers nullptr. Other pivots are the frame centre: a
// 32-wide, 24-high frame turns about (16, 12).
PowerUp* GameEngine::SpawnPowerUp(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) {
    const auto found = powerUpDefs_.find(static_cast<BonusType>(bonusType));
    if (found == powerUpDefs_.end()) return nullptr;
    const PowerUpDef& def = found->second;

    const int frameWidth = def.framewidth;
    const int height = def.height;
    const Vec2i pivot = bonusType == BOMB_BONUS ? kBombPivot : Vec2i{frameWidth / 2, height / 2};
    auto* powerUp = CreateObject<PowerUp>({.image = def.image,
                                           .textureWidth = def.width,
                                           .textureHeight = def.height,
                                           .frameWidth = frameWidth,
                                           .fps = def.fps,
                                           .position = {x, y},
                                           .pivot = pivot,
                                           .scale = {scaleX, scaleY},
                                           .colourKey = def.alpha,
                                           .layer = LAYER_POWERUP});
    powerUp->SetBonusType(bonusType);
    powerUp->SetSpawnId(spawnId);

    // A spawn id out of range still puts the power-up in the map's list but marks no spawn point
    // occupied.
    if (spawnId != -1 && map_) {
        map_->AddPowerUp(powerUp);
        std::vector<PowerUpSpawn>& spawns = map_->GetPowerUpSpawns();
        if (InRange(spawnId, spawns.size())) spawns[static_cast<std::size_t>(spawnId)].occupied = 1;
    } else {
        // Without a map to hold it, a power-up of a spawn point is one the engine keeps itself,
        // so that the end of the match still takes it away.
        powerUps_.push_back(powerUp);
    }

    // Eight collision points: four corners 5 pixels in and four edge midpoints 2 pixels in. A 32
    // by 32 frame gives (5,5), (27,5), (27,27), (5,27), (16,2), (16,30), (2,16) and (30,16).
    for (const Vec2i point : {Vec2i{5, 5}, Vec2i{frameWidth - 5, 5}, Vec2i{frameWidth - 5, height - 5},
                              Vec2i{5, height - 5}, Vec2i{frameWidth / 2, 2}, Vec2i{frameWidth / 2, height - 2},
                              Vec2i{2, height / 2}, Vec2i{frameWidth - 2, height / 2}}) {
        powerUp->AddOutlinePoint(point.x, point.y);
    }
    // It fades in over its fade-in time and cannot be taken meanwhile.
    powerUp->SetFadingIn(true);
    // The colour is ARGB, so the mask keeps the RGB and zeroes the alpha byte; the power-up starts
    // fully transparent.
    powerUp->SetColour(powerUp->GetColour() & 0x00FFFFFFu);
    return powerUp;
}

int GameEngine::SpawnPowerUpId(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) {
    PowerUp* powerUp = SpawnPowerUp(bonusType, x, y, scaleX, scaleY, spawnId);
    // Answers -1 when no power-up was made for this bonus type.
    return powerUp ? powerUp->GetId() : -1;
}

void GameEngine::ForgetMatchSprite(Sprite* sprite) {
    // Drops every copy of the pointer from both lists; a sprite in neither list is left alone.
    powerUps_.erase(std::remove(powerUps_.begin(), powerUps_.end(), sprite), powerUps_.end());
    ships_.erase(std::remove(ships_.begin(), ships_.end(), sprite), ships_.end());
}

void GameEngine::RemoveAllPowerUps() {
    // Only the power-ups the engine keeps itself are removed here; spawn-point ones are held by
    // the map.
    for (PowerUp* powerUp : powerUps_) RemoveObject(powerUp);
    powerUps_.clear();
}

void GameEngine::SetIt(int player) {
    if (!IsPlayer(player)) return;
    // All ships are cleared first, so afterwards at most the player's own ship is "it". If the
    // player's ship index is out of range, none is.
    for (Ship* ship : ships_) ship->SetIt(false);
    if (Ship* ship = ShipAt(playerStats_->GetShipIndex(player))) ship->SetIt(true);
}

void GameEngine::HideShip(int ship) {
    if (Ship* s = ShipAt(ship)) s->Hide();
}

// Only a valid player is announced.
void GameEngine::ExplodePlayer(int player) {
    if (!IsPlayer(player)) return;
    // The particles make the explosion from the player's ship; the mode respawns it itself.
    Broadcast(GameEvent(PLAYER_DIED, static_cast<std::intptr_t>(player)));
    PostSound(SOUND_EXPLODE);
}

void GameEngine::ResetShipEffects(int ship) {
    Ship* s = ShipAt(ship);
    if (!s) return;
    // The respawn time is stamped before the effects stop, so MsSinceRespawn counts from this
    // call.
    s->StampRespawn();
    // Zero gravity is the arena's, not the ship's: it runs on.
    s->StopField();
    s->StopFrozen();
    s->StopBouncy();
    s->StopKnockback();
    s->StopDrag();
    s->StopBoost();
    s->StopCloak();
}

double GameEngine::GetPlayerCount() { return static_cast<double>(playerRecords_.size()); }

// The player index is passed unchecked to PlayerStats. Any other attribute reads 0. Integer
// attributes come back as floats.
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

// Integer attributes are truncated toward zero, so a value of 2.9 sets 2 lives. Any other
// attribute changes nothing.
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

// The retire sound plays on every deactivation, even one for an already inactive player.
void GameEngine::SetPlayerActive(int player, bool active) {
    if (!IsPlayer(player)) return;
    playerStats_->SetActive(player, active);
    if (!active) PostSound(SOUND_PLAYER_RETIRE);
}

PlayerRecord* GameEngine::GetPlayerRecord(int player) { return playerStats_->GetRecord(player); }

// The new player always takes the last index, right after AddPlayer; a random request becomes one
// of characters 0 to 7.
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

// Contact point and pivot are integers widened to floats. An unknown ship or selector answers (0,
// 0).
Vec2 GameEngine::GetShipVector(int selector, int ship) {
    const Ship* s = ShipAt(ship);
    if (!s) return {};
    switch (selector) {
        case SHIP_VECTOR_VELOCITY: return s->GetVelocity();
        case SHIP_VECTOR_EXTRA: return s->GetExtraVector();
        case SHIP_VECTOR_POSITION: return s->GetPosition();
        case SHIP_VECTOR_PIVOT: return ToFloats(s->GetPivot());
        case SHIP_VECTOR_CONTACT_POINT: return ToFloats(s->GetContactPoint());
        default: return {};
    }
}

void GameEngine::SetShipVector(int selector, int ship, float x, float y) {
    Ship* s = ShipAt(ship);
    if (!s) return;
    switch (selector) {
        case SHIP_VECTOR_VELOCITY: s->SetVelocity(x, y); break;
        case SHIP_VECTOR_EXTRA: s->SetExtraVector(x, y); break;
        case SHIP_VECTOR_POSITION:
            s->SetPosition(x, y);
            // A ship put somewhere new (a respawn) never falls back to where it was before.
            s->ResetSafePose();
            break;
        default: break;
    }
}

// The heading is an integer, and it is returned as a float.
float GameEngine::GetShipFloat(int selector, int ship) {
    const Ship* s = ShipAt(ship);
    if (!s) return 0.0f;
    switch (selector) {
        case SHIP_FLOAT_HEADING: return static_cast<float>(s->GetHeading());
        case SHIP_FLOAT_EXTRA: return s->GetExtraFloat();
        case SHIP_FLOAT_SPIN: return s->GetSpin();
        case SHIP_FLOAT_SINCE_HIT: return s->SecondsSinceHit();
        case SHIP_FLOAT_SINCE_IT: return s->SecondsSinceIt();
        case SHIP_FLOAT_BOUNCE: return s->GetBouncyElasticity();
        default: return 0.0f;
    }
}

// The heading is truncated to an integer. The elapsed times and the bounce cannot be set from
// here.
void GameEngine::SetShipFloat(int selector, int ship, float value) {
    Ship* s = ShipAt(ship);
    if (!s) return;
    switch (selector) {
        case SHIP_FLOAT_HEADING: s->SetHeading(static_cast<int>(value)); break;
        case SHIP_FLOAT_EXTRA: s->SetExtraFloat(value); break;
        case SHIP_FLOAT_SPIN: s->SetSpin(value); break;
        default: break;
    }
}

bool GameEngine::GetShipFlag(int flag, int ship) {
    const Ship* s = ShipAt(ship);
    if (!s) return false;
    switch (flag) {
        case SHIP_THRUST: return s->IsThrusting();
        case SHIP_ROTATE_LEFT: return s->IsRotatingLeft();
        case SHIP_ROTATE_RIGHT: return s->IsRotatingRight();
        case SHIP_IT: return s->IsIt();
        case SHIP_PROTECTED: return s->IsProtected();
        default: return false;
    }
}

// SHIP_SHOW_EFFECTS can be set but not read back through GetShipFlag.
void GameEngine::SetShipFlag(int flag, int ship, bool on) {
    Ship* s = ShipAt(ship);
    if (!s) return;
    switch (flag) {
        case SHIP_THRUST:
            s->SetThrust(on);
            // Only a running match is heard: a pause lets go of the controls in silence.
            if (state_ == STATE_RUNNING) {
                // Starting thrust plays a looping sound. Letting go stops that loop and then plays
                // the end sound.
                if (on) {
                    PostSound(SOUND_THRUST, true, true);
                } else {
                    PostSound(SOUND_THRUST, false, false);
                    PostSound(SOUND_THRUST_END);
                }
            }
            break;
        case SHIP_ROTATE_LEFT: s->SetRotateLeft(on); break;
        case SHIP_ROTATE_RIGHT: s->SetRotateRight(on); break;
        case SHIP_IT: s->SetIt(on); break;
        case SHIP_PROTECTED: s->SetProtected(on); break;
        case SHIP_SHOW_EFFECTS: s->SetShowEffects(on); break;
        default: break;
    }
}

int GameEngine::GetShipInt(int selector, int ship) {
    const Ship* s = ShipAt(ship);
    if (!s) return 0;
    switch (selector) {
        case SHIP_INT_THRUST_START: return s->GetThrustTime();
        // Both selectors answer the same milliseconds since the last respawn stamp.
        case SHIP_INT_SINCE_RESPAWN:
        case SHIP_INT_SINCE_RESPAWN_2: return s->MsSinceRespawn();
        default: return 0;
    }
}

// Answers its first argument when the ship index is in range, and the ship count otherwise.
int GameEngine::Reserved35(int a, int ship, int c) {
    return InRange(ship, ships_.size()) ? a : static_cast<int>(ships_.size());
}

void GameEngine::StampRespawnTime(int ship) {
    if (Ship* s = ShipAt(ship)) s->StampRespawn();
}

std::uint32_t GameEngine::GetShipColour(int ship) {
    const Ship* s = ShipAt(ship);
    // Answers 0 for an unknown ship.
    return s ? s->GetColour() : 0;
}

void GameEngine::SetShipColour(int ship, std::uint32_t argb) {
    if (Ship* s = ShipAt(ship)) s->SetColour(argb);
}

int GameEngine::GetShipCount() { return static_cast<int>(ships_.size()); }

Ship* GameEngine::GetShip(int ship) { return ShipAt(ship); }

// Outside a match there is no map, so this counts 0.
int GameEngine::GetShipSpawnCount() { return static_cast<int>(GetShipSpawnList().size()); }

Vec2i GameEngine::GetShipSpawnPoint(int index) {
    std::vector<Vec2i>& spawns = GetShipSpawnList();
    // An out-of-range index, including any index outside a match, answers (0, 0).
    return InRange(index, spawns.size()) ? spawns[static_cast<std::size_t>(index)] : Vec2i{};
}

int GameEngine::GetPowerUpSpawnCount() { return static_cast<int>(GetPowerUpSpawnList().size()); }

PowerUpSpawn GameEngine::GetPowerUpSpawnPoint(int index) {
    std::vector<PowerUpSpawn>& spawns = GetPowerUpSpawnList();
    // An out-of-range index answers a value-initialised PowerUpSpawn.
    return InRange(index, spawns.size()) ? spawns[static_cast<std::size_t>(index)] : PowerUpSpawn{};
}

// Applies to every ship at once; seconds is only used when switching zero gravity on.
void GameEngine::SetZeroGravity(bool on, float seconds) {
    for (Ship* ship : ships_) {
        if (on) {
            ship->StartZeroGravity(seconds);
        } else {
            ship->StopZeroGravity();
        }
    }
}

void GameEngine::FreezeShip(int ship, float seconds) {
    if (Ship* s = ShipAt(ship)) s->StartFrozen(seconds);
}

void GameEngine::ShowWinner(int player) { frontEnd_->ShowWinner(player); }

bool GameEngine::FireSpecial(int player, bool sound) {
    if (!IsPlayer(player)) return false;
    // The player's ship index comes from PlayerStats and is checked again by ShipAt.
    Ship* ship = ShipAt(playerStats_->GetShipIndex(player));
    // Fails when the ship's own SpecialMove refuses; the sound plays only on success.
    if (!ship || !ship->SpecialMove()) return false;
    if (sound) PostSound(SOUND_SPEC_FIRE);
    return true;
}

void GameEngine::RemoveAllPlayers() { playerStats_->RemoveAllPlayers(); }

ContactGrid GameEngine::CopyContactGrid(int ship) {
    const Ship* s = ShipAt(ship);
    // An unknown ship answers an empty, value-initialised grid.
    return s ? s->CopyContactGrid() : ContactGrid{};
}

int GameEngine::StampSpecialTime(int ship) {
    if (Ship* s = ShipAt(ship)) s->StampSpecial();
    // Answers 0 whether or not the ship exists.
    return 0;
}
