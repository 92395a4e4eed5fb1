/*
 * Runs the tag match: one ship is it and loses health with time, touching another ship passes the
 * flag on, and a player whose health runs out explodes, respawns and loses a life until one player
 * is left. OnEvent turns the host's events into ship flags and calls the rule hooks. Each frame,
 * Update spawns power-ups, counts the seconds, drains health and handles deaths and spawn
 * protection. StartMatch must run first, since it makes the ships and resets the timers that
 * Update measures from. Every change to the game goes through host_.
 */
#include "gamemodes/DefaultMode.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/PlayerFile.h"
#include "interfaces/ArenaGeometry.h"
#include "interfaces/BonusType.h"
#include "interfaces/ContactGrid.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameState.h"
#include "interfaces/HostInterface.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PhysicDefines.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"

namespace {
// Kinds 1 to 32: player n (1 to 4) and the action k (1 to 8) within the player's eight.
constexpr int kActionsPerPlayer = 8;
// Action numbers within a player's eight, in the order of the host's event kinds: each ON action
// is followed by its OFF.
enum PlayerAction : int {
    ACTION_THRUST_ON = 1,
    ACTION_THRUST_OFF,
    ACTION_ROTATE_LEFT_ON,
    ACTION_ROTATE_LEFT_OFF,
    ACTION_ROTATE_RIGHT_ON,
    ACTION_ROTATE_RIGHT_OFF,
    ACTION_SPECIAL_ON,
    ACTION_SPECIAL_OFF,
};

// The tag match's constants.
constexpr int kShipTextureWidth = 53;  // also the frame width: one frame
constexpr int kShipTextureHeight = 31;
constexpr std::uint32_t kShipColourKey = 0xFF000001;
constexpr float kFull = 100.0f;               // health and fuel at start and respawn
constexpr float kStartSpecials = 2.0f;
constexpr float kItHealthPerSecond = 2.0f;
constexpr float kThrustFuelPerSecond = 0.0f;  // thrust never empties the tank in this mode
// One tick of the per-player seconds counter, in ms of game time.
constexpr int kTickMs = 1000;
constexpr float kTagCooldown = 1.0f;          // seconds since each ship's it flag last changed
constexpr float kProtectionSeconds = 1.5f;
constexpr float kWallDamageGap = 0.8f;        // seconds since the last wall hit
// Both coordinates of the start used when a map has no ship spawn points.
constexpr int kFallbackSpawn = 150;
// pi / 180, which turns the spin into radians for the bounce.
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

DefaultMode::DefaultMode(HostInterface* host) : host_(host) {
    host_->AddListener(this);
    active_ = false;
}

DefaultMode::~DefaultMode() { host_->RemoveListener(this); }

void DefaultMode::OnEvent(const GameEvent& event) {
    const int players = static_cast<int>(host_->GetPlayerCount());
    // This comes before the state check below, so the controls are let go whatever state the pause
    // leaves the game in.
    if (active_ && event.kind == GAME_PAUSED) {
        // Keys released during the pause never arrive, so nobody keeps thrusting or turning.
        for (int p = 0; p < players; ++p) {
            host_->SetShipFlag(SHIP_THRUST, p, false);
            host_->SetShipFlag(SHIP_ROTATE_LEFT, p, false);
            host_->SetShipFlag(SHIP_ROTATE_RIGHT, p, false);
        }
    }
    // Everything after this acts only on a running match of the active mode.
    if (!active_ || host_->GetGameState() != STATE_RUNNING) return;

    if (event.kind >= P1_THRUST_ON && event.kind <= P4_SPECIAL_OFF) {
        // Example: kind 11 gives player 10 / 8 = 1, the second player, and action 10 % 8 + 1 = 3,
        // ACTION_ROTATE_LEFT_ON.
        const int player = (event.kind - 1) / kActionsPerPlayer;  // also the ship index
        // Events of player slots beyond the current player count are dropped.
        if (player >= players) return;
        switch ((event.kind - 1) % kActionsPerPlayer + 1) {
            case ACTION_THRUST_ON:
                // Thrust starts only with fuel in the tank; Update turns it off again once the
                // fuel is at zero.
                if (host_->GetPlayerAttr(ATTR_FUEL, player) > 0.0f) host_->SetShipFlag(SHIP_THRUST, player, true);
                break;
            case ACTION_THRUST_OFF: host_->SetShipFlag(SHIP_THRUST, player, false); break;
            case ACTION_ROTATE_LEFT_ON: host_->SetShipFlag(SHIP_ROTATE_LEFT, player, true); break;
            case ACTION_ROTATE_LEFT_OFF: host_->SetShipFlag(SHIP_ROTATE_LEFT, player, false); break;
            case ACTION_ROTATE_RIGHT_ON: host_->SetShipFlag(SHIP_ROTATE_RIGHT, player, true); break;
            case ACTION_ROTATE_RIGHT_OFF: host_->SetShipFlag(SHIP_ROTATE_RIGHT, player, false); break;
            // Only the press fires; ACTION_SPECIAL_OFF falls to the default and does nothing.
            case ACTION_SPECIAL_ON: UseSpecial(player); break;
            default: break;
        }
        return;
    }

    switch (event.kind) {
        case PLAYER_KEYBOARD_INPUT: OnKeyboardInput(event); break;
        case SHIPS_COLLIDE: {
            const CollisionPair* pair = event.Record<CollisionPair>();
            if (pair) OnShipsCollide(pair->firstId, pair->secondId);
            break;
        }
        case SHIP_HITS_OBJECT: {
            const CollisionPair* pair = event.Record<CollisionPair>();
            if (pair) OnPowerUp(pair->firstId, pair->secondId);
            break;
        }
        // A bounce costs health only on its first contact, but the bounce impulse is applied on
        // every bounce event; a plain contact only costs health.
        case WALL_BOUNCE: {
            const WallHit* hit = event.Record<WallHit>();
            if (!hit) break;
            if (hit->firstContact) ApplyWallDamage(hit->shipId);
            OnWallBounce(hit->shipId, hit->mapId);
            break;
        }
        case WALL_CONTACT: {
            const WallHit* hit = event.Record<WallHit>();
            if (hit && hit->firstContact) ApplyWallDamage(hit->shipId);
            break;
        }
        // The event's value is passed on as the object id.
        case OBJECT_HIT_WALL: OnObjectHitWall(event.Value()); break;
        default: break;
    }
}

const std::string& DefaultMode::GetHudFile() { return host_->GetPlayerCount() < 3.0 ? hudFile_ : hudFile4_; }

int DefaultMode::Random() { return std::rand(); }

void DefaultMode::PostSound(int soundId) {
    const SoundRequest request{1, 0, -1.0f, soundId};
    const GameEvent event(PLAY_SOUND, &request);
    host_->Broadcast(&event);
}

void DefaultMode::TellIfNotKept(const std::string& path, const SaveAnswer& answer) {
    // A SaveAnswer that tests true was kept, and nothing is posted.
    if (answer) return;
    // The record points into path and answer.why, so listeners can use those texts only during the
    // Broadcast call below.
    const NotKeptFile file{path.c_str(), answer.why.c_str()};
    const GameEvent event(FILE_NOT_KEPT, &file);
    host_->Broadcast(&event);
}

int DefaultMode::CreatePlayerShip(int player, Vec2i start) {
    const int character = static_cast<int>(host_->GetPlayerAttr(ATTR_CHARACTER, player));
    // The ship is one frame of the texture, with pivot kShipPivot and scale 1 by 1; StartMatch
    // stores the ship index answered here in ATTR_SHIP.
    return host_->CreateShip(character, kShipTextureWidth, kShipTextureHeight, kShipTextureWidth, 0, start.x, start.y,
                             kShipPivot.x, kShipPivot.y, 1.0f, 1.0f, kShipColourKey);
}

Vec2i DefaultMode::StartPointOf(int player) {
    const int count = host_->GetShipSpawnCount();
    if (count <= 0) return {kFallbackSpawn, kFallbackSpawn};
    // Example: with 2 spawn points, player 3 starts at point 1; the points repeat once the players
    // outnumber them.
    return host_->GetShipSpawnPoint(player % count);
}

int DefaultMode::ShipOf(int player) { return static_cast<int>(host_->GetPlayerAttr(ATTR_SHIP, player)); }

// Resets the match counters, makes and fills one ship per player, then picks the first it among
// the players now active; matchDecided_ goes false last, which lets Update check for the end
// again.
void DefaultMode::StartMatch() {
    winner_ = -1;
    decidedAt_ = 0;
    endShown_ = false;
    powerUpsOnField_ = 0;
    lastPowerUpSpawn_ = 0;
    // So the first power-up appears in the first Update rather than powerUpInterval_ seconds in.
    firstPowerUpDue_ = true;

    for (int p = 0; p < static_cast<int>(host_->GetPlayerCount()); ++p) {
        Vec2i start;
        // ShipNear looks at every ship the host has, so each pick avoids the ships made earlier in
        // this loop.
        PickShipSpawn(start);
        const int ship = CreatePlayerShip(p, start);
        host_->SetPlayerAttr(ATTR_HEALTH, p, kFull);
        host_->SetPlayerAttr(ATTR_FUEL, p, kFull);
        host_->SetPlayerAttr(ATTR_SPECIALS, p, kStartSpecials);
        host_->SetPlayerAttr(ATTR_SHIP, p, static_cast<float>(ship));
        host_->SetPlayerAttr(ATTR_TIME, p, 0.0f);
        host_->SetPlayerAttr(ATTR_LIVES, p, static_cast<float>(startingLives_));
        host_->SetPlayerActive(p, true);
        // Every ship starts protected; UpdateSpawnProtection fades it in and then ends the
        // protection.
        host_->SetShipFlag(SHIP_PROTECTED, ship, true);
        host_->ResetShipEffects(ship);
    }
    PickFirstIt();

    matchDecided_ = false;
    // Both timers start here, so the first dt and the first tick count from the match start rather
    // than from the last match.
    previousUpdate_ = lastTick_ = host_->GetGameTime();
}

void DefaultMode::Update() {
    const int now = host_->GetGameTime();
    // dt in seconds: the ms since the last Update divided by 1000, e.g. 16 ms gives 0.016.
    const float dt = static_cast<float>(now - previousUpdate_) / 1000.0f;

    // The first power-up of a match comes in its first running frame, however little game time
    // has passed since the process started; the interval counts from there.
    if (powerUpsOnField_ < maxPowerUps_ &&
        (firstPowerUpDue_ || static_cast<float>(now - lastPowerUpSpawn_) / 1000.0f > powerUpInterval_)) {
        PowerUpSpawn spawn;
        PickPowerUpSpawn(spawn);
        // A spawn point whose type has no definition gives nothing, and nothing is counted: the
        // allowance of power-ups is not used up by ones that never appeared.
        if (spawn.id != -1 &&
            host_->SpawnPowerUpId(spawn.bonusType, spawn.x, spawn.y, 1.0f, 1.0f, spawn.id) != -1) {
            lastPowerUpSpawn_ = now;
            firstPowerUpDue_ = false;
            ++powerUpsOnField_;
        }
    }

    const int players = static_cast<int>(host_->GetPlayerCount());
    // A tick adds one second to each active player's ATTR_TIME. lastTick_ jumps to now, so a late
    // frame still gives one tick: a 1500 ms gap adds 1, and the next tick comes 1000 ms later.
    if (now - lastTick_ >= kTickMs) {
        for (int p = 0; p < players; ++p) {
            if (host_->IsPlayerActive(p)) {
                host_->SetPlayerAttr(ATTR_TIME, p, host_->GetPlayerAttr(ATTR_TIME, p) + 1.0f);
            }
        }
        lastTick_ = now;
    }

    for (int p = 0; p < players; ++p) {
        if (!host_->IsPlayerActive(p)) continue;
        const int ship = ShipOf(p);
        if (host_->GetShipFlag(SHIP_THRUST, ship)) {
            // With kThrustFuelPerSecond at 0 the fuel stays as it is, but a tank already at zero
            // still turns the thrust off.
            const float fuel = host_->GetPlayerAttr(ATTR_FUEL, p) - kThrustFuelPerSecond * dt;
            host_->SetPlayerAttr(ATTR_FUEL, p, fuel);
            if (host_->GetPlayerAttr(ATTR_FUEL, p) <= 0.0f) host_->SetShipFlag(SHIP_THRUST, ship, false);
        }
        if (host_->GetShipFlag(SHIP_IT, ship)) {
            // Only the it ship loses health, 2 per second: 0.5 s of dt takes 1.
            host_->SetPlayerAttr(ATTR_HEALTH, p, host_->GetPlayerAttr(ATTR_HEALTH, p) - kItHealthPerSecond * dt);
        }
        if (host_->GetPlayerAttr(ATTR_HEALTH, p) <= 0.0f) {
            // The player is exploded, protected, has its effects reset and is put back at a start
            // with health refilled before the life is taken, so the next Update does not count the
            // same death again.
            host_->ExplodePlayer(p);
            host_->SetShipFlag(SHIP_PROTECTED, ship, true);
            host_->ResetShipEffects(ship);
            RespawnPlayer(p);
            const int lives = static_cast<int>(host_->GetPlayerAttr(ATTR_LIVES, p)) - 1;
            host_->SetPlayerAttr(ATTR_LIVES, p, static_cast<float>(lives));
            // Out of lives: the player leaves play and its ship is hidden, and if it was it, a new
            // it is picked among the players still active. The current winner is never put out
            // here.
            if (lives <= 0 && p != winner_) {
                host_->SetPlayerActive(p, false);
                host_->HideShip(ship);
                if (host_->GetShipFlag(SHIP_IT, ship)) {
                    host_->SetShipFlag(SHIP_IT, ship, false);
                    PickFirstIt();
                }
            } else {
                // A player who still has lives comes back as it, taking the flag from every other
                // ship.
                MakeIt(ship);
            }
        }
        // This runs after the death step, so a ship that has just respawned starts its fade in the
        // same frame.
        if (host_->GetShipFlag(SHIP_PROTECTED, ship)) UpdateSpawnProtection(ship);
    }

    // The matchDecided_ guard makes the decision happen once: the swish sounds once, and
    // decidedAt_ starts the delay that UpdateEndDelay waits out.
    if (!matchDecided_ && IsMatchOver()) {
        matchDecided_ = true;
        endShown_ = false;
        decidedAt_ = now;
        PostSound(SOUND_PANEL_SWISH);
    }
    UpdateEndDelay();
    // Stored last, so the next dt covers exactly the time since this frame.
    previousUpdate_ = now;
}

bool DefaultMode::IsMatchOver() {
    // Counts the active players. Exactly one is a win: winner_ is set and that ship's it flag is
    // cleared, so the winner stops losing health.
    int active = 0;
    int last = -1;
    for (int p = 0; p < static_cast<int>(host_->GetPlayerCount()); ++p) {
        if (host_->IsPlayerActive(p)) {
            ++active;
            last = p;
        }
    }
    if (active == 1) {
        winner_ = last;
        host_->SetShipFlag(SHIP_IT, ShipOf(last), false);
        return true;
    }
    // The last players went out together: the match is over without a winner rather than
    // running on with every ship gone.
    if (active == 0 && host_->GetPlayerCount() > 0.0) {
        winner_ = -1;
        return true;
    }
    return false;
}

void DefaultMode::UpdateEndDelay() {
    // Example: with endDelay_ 1.0, a match decided at 60000 ms shows its result in the first call
    // after 61000 ms; endShown_ limits ShowMatchResult to one call.
    if (matchDecided_ && !endShown_ &&
        static_cast<float>(host_->GetGameTime() - decidedAt_) / 1000.0f > endDelay_) {
        endShown_ = true;
        host_->ShowMatchResult();
    }
}

void DefaultMode::PickShipSpawn(Vec2i& position) {
    const int count = host_->GetShipSpawnCount();
    if (count <= 0) {
        position = {kFallbackSpawn, kFallbackSpawn};
        return;
    }
    // Starts at a random point and steps to the next one, wrapping, while a ship is near; after 2
    // * count - 1 steps it keeps the point it reached, near or not. Example: 3 points, start 2,
    // tries 2, 0, 1, 2, 0, 1.
    int k = Random() % count;
    position = host_->GetShipSpawnPoint(k);
    for (int tried = 1; tried < 2 * count && ShipNear(position); ++tried) {
        k = (k + 1) % count;
        position = host_->GetShipSpawnPoint(k);
    }
}

bool DefaultMode::ShipNear(Vec2i point) {
    const Vec2 newCentre{static_cast<float>(point.x + kShipPivot.x), static_cast<float>(point.y + kShipPivot.y)};
    const auto clearance = static_cast<float>(kShipSpawnSpacing);
    for (int s = 0; s < host_->GetShipCount(); ++s) {
        const Vec2 centre = AddVec2(host_->GetShipVector(SHIP_VECTOR_POSITION, s),
                                    host_->GetShipVector(SHIP_VECTOR_PIVOT, s));
        if (std::fabs(centre.x - newCentre.x) < clearance && std::fabs(centre.y - newCentre.y) < clearance) {
            return true;
        }
    }
    return false;
}

void DefaultMode::PickPowerUpSpawn(PowerUpSpawn& spawn) {
    const int count = host_->GetPowerUpSpawnCount();
    if (count <= 0) {
        spawn = PowerUpSpawn{};
        spawn.id = -1;
        return;
    }
    // A random point, then up to count new random draws while the drawn point is occupied; the
    // draws are independent and may repeat a point. If the last point drawn is still occupied, id
    // -1 tells Update that nothing spawns.
    int k = Random() % count;
    PowerUpSpawn point = host_->GetPowerUpSpawnPoint(k);
    for (int rerolls = 0; point.occupied && rerolls < count; ++rerolls) {
        k = Random() % count;
        point = host_->GetPowerUpSpawnPoint(k);
    }
    spawn = point;
    if (point.occupied) spawn.id = -1;
}

void DefaultMode::OnShipsCollide(int firstShipId, int secondShipId) {
    // The numbers from GetPlayerOfObject are passed unchanged to the ship flag and float calls
    // below.
    const int a = host_->GetPlayerOfObject(firstShipId);
    const int b = host_->GetPlayerOfObject(secondShipId);
    // No tag when either ship's it flag changed within kTagCooldown seconds or either ship is
    // protected, so ships touching over several frames do not pass the flag back and forth.
    if (host_->GetShipFloat(SHIP_FLOAT_SINCE_IT, a) <= kTagCooldown ||
        host_->GetShipFloat(SHIP_FLOAT_SINCE_IT, b) <= kTagCooldown || host_->GetShipFlag(SHIP_PROTECTED, a) ||
        host_->GetShipFlag(SHIP_PROTECTED, b)) {
        return;
    }
    int from = -1;
    int to = -1;
    // The flag passes only from an it ship to the other one: when both are it, a gives it to b;
    // when neither is, nothing happens.
    if (host_->GetShipFlag(SHIP_IT, a)) {
        from = a;
        to = b;
    } else if (host_->GetShipFlag(SHIP_IT, b)) {
        from = b;
        to = a;
    } else {
        return;
    }
    host_->SetShipFlag(SHIP_IT, from, false);
    host_->SetShipFlag(SHIP_IT, to, true);
    PostSound(SOUND_TAG);
}

void DefaultMode::OnPowerUp(int shipId, int objectId) {
    const int ship = host_->GetPlayerOfObject(shipId);
    const int type = host_->GetPowerUpType(objectId);
    // Every player whose ship equals the number from GetPlayerOfObject gets the bonus. The sound,
    // the destruction and the count's decrement follow for any type, even one that no hook
    // handles.
    for (int p = 0; p < static_cast<int>(host_->GetPlayerCount()); ++p) {
        if (ShipOf(p) != ship) continue;
        switch (type) {
            case HEALTH_BONUS: OnHealthBonus(p, objectId); break;
            case FUEL_BONUS: OnFuelBonus(p, objectId); break;
            case SPECIAL_BONUS: OnSpecialBonus(p, objectId); break;
            case FREEZE_BONUS: OnFreezeBonus(p, objectId); break;
            case BOMB_BONUS: OnBombBonus(p, objectId); break;
            case CALTROP_BONUS:
            case CALTROP1_BONUS: OnCaltropBonus(p, objectId); break;
            case STAR_BONUS: OnStarBonus(p, objectId); break;
            case DEATHBALL_LARGE_BONUS: OnDeathballBonus(p, objectId, 3); break;
            case DEATHBALL_MED_BONUS: OnDeathballBonus(p, objectId, 2); break;
            case DEATHBALL_SMALL_BONUS: OnDeathballBonus(p, objectId, 1); break;
            case COIN_GOLD_BONUS: OnCoinBonus(p, objectId, 3); break;
            case COIN_SILVER_BONUS: OnCoinBonus(p, objectId, 2); break;
            case COIN_BRONZE_BONUS: OnCoinBonus(p, objectId, 1); break;
            case BUBBLE_LARGE_BONUS: OnBubbleBonus(p, objectId, 1); break;
            case BUBBLE_MED_BONUS: OnBubbleBonus(p, objectId, 2); break;
            case BUBBLE_SMALL_BONUS: OnBubbleBonus(p, objectId, 3); break;
            default: break;
        }
    }
    // The sound goes by the type's number range: the deathball types, the bubble types, and
    // otherwise the pickup sound.
    if (type >= DEATHBALL_LARGE_BONUS && type <= DEATHBALL_SMALL_BONUS) {
        PostSound(SOUND_MENU_BACK);
    } else if (type >= BUBBLE_LARGE_BONUS && type <= BUBBLE_SMALL_BONUS) {
        PostSound(SOUND_BUBBLE_POP);
    } else {
        PostSound(SOUND_SPEC_PICKUP);
    }
    host_->DestroyObject(objectId);
    // Keeps the count that Update compares with maxPowerUps_, so a picked-up power-up frees a
    // place for a new spawn.
    --powerUpsOnField_;
}

void DefaultMode::OnWallBounce(int shipId, int mapId) {
    const int ship = host_->GetPlayerOfObject(shipId);
    PhysicDefines defines;
    host_->CopyPhysicDefines(&defines);
    // Without a mass the impulse has no meaning; the physics' own bounce stands.
    if (defines.SHIP_MASS == 0.0f) return;
    const Vec2 v = host_->GetShipVector(SHIP_VECTOR_VELOCITY, ship);
    const Vec2 pivot = host_->GetShipVector(SHIP_VECTOR_PIVOT, ship);
    const Vec2 contact = host_->GetShipVector(SHIP_VECTOR_CONTACT_POINT, ship);
    const Vec2 arm = SubVec2(contact, pivot);
    const float spin = host_->GetShipFloat(SHIP_FLOAT_SPIN, ship) * kRadiansPerDegree;
    // u adds to the velocity the arm from the pivot to the contact point, scaled by the spin in
    // radians; rel then takes away the wall's velocity along n.
    const Vec2 u = AddVec2(v, ScaleVec2(arm, spin));

    const ContactGrid grid = host_->CopyContactGrid(ship);
    const Vec2 n = QuadrantDirection(grid.cells);
    const Vec2 rel = AddVec2(u, ScaleVec2(n, -defines.WALL_VELOCITY));
    // d is the approach speed along n; only a negative d, moving into the wall, gets an impulse.
    const float d = Dot2(rel, n);
    if (d >= 0.0f) return;  // already leaving the wall

    // j = -(1 + elasticity + the ship's bounce) * d / (n.n / mass), and the velocity gains n * j /
    // mass, so the mass cancels. Example: n (0, 1), elasticity 0.5, bounce 0 and d -4 add 6 along
    // n, whatever the mass.
    float j = -(1.0f + defines.SHIP_ELASTICITY + host_->GetShipFloat(SHIP_FLOAT_BOUNCE, ship)) * d;
    const float k = Dot2(n, n) / defines.SHIP_MASS;
    j /= k;
    const Vec2 velocity = AddVec2(v, ScaleVec2(n, j * (1.0f / defines.SHIP_MASS)));
    host_->SetShipVector(SHIP_VECTOR_VELOCITY, ship, velocity.x, velocity.y);
}

// A flying object is removed at its first wall contact.
void DefaultMode::OnObjectHitWall(int objectId) { host_->DestroyObject(objectId); }

void DefaultMode::ApplyWallDamage(int shipId) {
    const int ship = host_->GetPlayerOfObject(shipId);
    // No damage for an unknown object (-1), or within kWallDamageGap seconds of the ship's last
    // hit, so a ship scraping along a wall pays once.
    if (ship == -1 || host_->GetShipFloat(SHIP_FLOAT_SINCE_HIT, ship) < kWallDamageGap) return;
    const float speed = Length(host_->GetShipVector(SHIP_VECTOR_VELOCITY, ship));
    // The damage is 3 per 100 of speed: a speed of 200 takes 6 health.
    host_->SetPlayerAttr(ATTR_HEALTH, ship, host_->GetPlayerAttr(ATTR_HEALTH, ship) - speed / 100.0f * 3.0f);
}

// Puts the ship at a fresh start, still and unrotated, and refills health, fuel and specials;
// lives and the it flag are left to the caller.
void DefaultMode::RespawnPlayer(int player) {
    Vec2i start;
    PickShipSpawn(start);
    const int ship = ShipOf(player);
    host_->SetShipVector(SHIP_VECTOR_POSITION, ship, static_cast<float>(start.x), static_cast<float>(start.y));
    host_->SetShipVector(SHIP_VECTOR_VELOCITY, ship, 0.0f, 0.0f);
    host_->SetShipFloat(SHIP_FLOAT_SPIN, ship, 0.0f);
    host_->SetShipFloat(SHIP_FLOAT_HEADING, ship, 0.0f);
    host_->SetPlayerAttr(ATTR_HEALTH, player, kFull);
    host_->SetPlayerAttr(ATTR_FUEL, player, kFull);
    host_->SetPlayerAttr(ATTR_SPECIALS, player, kStartSpecials);
}

// The bonus hooks read a value as a whole number, change it and write it back; the player's
// record clamps it.
void DefaultMode::AddToAttribute(int attribute, int player, int amount) {
    // The value is cut to a whole number first: health 57.8 plus a health bonus of 20 gives 77.
    const int value = static_cast<int>(host_->GetPlayerAttr(attribute, player));
    host_->SetPlayerAttr(attribute, player, static_cast<float>(value + amount));
}

// The fixed bonuses: health +20, fuel +30, specials +1, and a bomb takes 40 health.
void DefaultMode::OnHealthBonus(int player, int objectId) { AddToAttribute(ATTR_HEALTH, player, 20); }

void DefaultMode::OnFuelBonus(int player, int objectId) { AddToAttribute(ATTR_FUEL, player, 30); }

void DefaultMode::OnFreezeBonus(int player, int objectId) { host_->FreezeShip(ShipOf(player), 2.0f); }

void DefaultMode::OnBombBonus(int player, int objectId) { AddToAttribute(ATTR_HEALTH, player, -40); }

void DefaultMode::OnSpecialBonus(int player, int objectId) { AddToAttribute(ATTR_SPECIALS, player, 1); }

// A caltrop stops the ship, spin included, and costs 5 health.
void DefaultMode::OnCaltropBonus(int player, int objectId) {
    const int ship = ShipOf(player);
    host_->SetShipVector(SHIP_VECTOR_VELOCITY, ship, 0.0f, 0.0f);
    host_->SetShipFloat(SHIP_FLOAT_SPIN, ship, 0.0f);
    AddToAttribute(ATTR_HEALTH, player, -5);
}

void DefaultMode::MakeIt(int ship) {
    for (int p = 0; p < static_cast<int>(host_->GetPlayerCount()); ++p) host_->SetShipFlag(SHIP_IT, ShipOf(p), false);
    host_->SetShipFlag(SHIP_IT, ship, true);
}

void DefaultMode::PickFirstIt() {
    const int count = static_cast<int>(host_->GetPlayerCount());
    if (count <= 0) return;
    int a = Random() % count;
    // A random start, then at most count - 1 steps forward, wrapping, to the first active player.
    // Example: 4 players, start 3 and player 3 out lead to player 0.
    for (int steps = 0; !host_->IsPlayerActive(a) && steps < count - 1; ++steps) a = (a + 1) % count;
    host_->SetIt(a);
}

void DefaultMode::UpdateSpawnProtection(int ship) {
    // t is seconds since the respawn. Until kProtectionSeconds, the alpha rises from 0 to 255 over
    // the colour's other 24 bits (t 0.75 gives 0.75 / 1.5 * 255 = 127); after that the ship is
    // opaque and no longer protected.
    const float t = static_cast<float>(host_->GetShipInt(SHIP_INT_SINCE_RESPAWN_2, ship)) / 1000.0f;
    const std::uint32_t colour = host_->GetShipColour(ship) & 0x00FFFFFFu;
    if (t >= kProtectionSeconds) {
        host_->SetShipFlag(SHIP_PROTECTED, ship, false);
        host_->SetShipColour(ship, colour | 0xFF000000u);
        return;
    }
    const auto alpha = static_cast<std::uint32_t>(static_cast<int>(t / kProtectionSeconds * 255.0f));
    host_->SetShipColour(ship, colour | (alpha << 24));
}

void DefaultMode::UseSpecial(int player) {
    // A protected ship fires nothing and plays no sound. A special is used up only when
    // FireSpecial answers true, and having none plays the no-ammo sound.
    if (host_->GetShipFlag(SHIP_PROTECTED, ShipOf(player))) return;
    const int specials = static_cast<int>(host_->GetPlayerAttr(ATTR_SPECIALS, player));
    if (specials > 0) {
        if (host_->FireSpecial(player, true)) host_->SetPlayerAttr(ATTR_SPECIALS, player, static_cast<float>(specials - 1));
    } else {
        PostSound(SOUND_SPEC_NOAMMO);
    }
}
