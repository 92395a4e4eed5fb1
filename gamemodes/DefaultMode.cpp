#include "gamemodes/DefaultMode.h"

#include "interfaces/EventRecords.h"
#include "interfaces/GameState.h"
#include "interfaces/HostInterface.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"

namespace {
// Kinds 1 to 32: player n (1 to 4) and the action k (1 to 8) within the player's eight.
constexpr int kActionsPerPlayer = 8;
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
}  // namespace

DefaultMode::DefaultMode(HostInterface* host) : host_(host) {
    host_->AddListener(this);
    active_ = false;
}

DefaultMode::~DefaultMode() { host_->RemoveListener(this); }

void DefaultMode::OnEvent(const GameEvent& event) {
    const int players = static_cast<int>(host_->GetPlayerCount());
    if (active_ && event.kind == GAME_PAUSED) {
        // Keys released during the pause never arrive, so nobody keeps thrusting or turning.
        for (int p = 0; p < players; ++p) {
            host_->SetShipFlag(SHIP_THRUST, p, false);
            host_->SetShipFlag(SHIP_ROTATE_LEFT, p, false);
            host_->SetShipFlag(SHIP_ROTATE_RIGHT, p, false);
        }
    }
    if (!active_ || host_->GetGameState() != STATE_RUNNING) return;

    if (event.kind >= P1_THRUST_ON && event.kind <= P4_SPECIAL_OFF) {
        const int player = (event.kind - 1) / kActionsPerPlayer;  // also the ship index
        if (player >= players) return;
        switch ((event.kind - 1) % kActionsPerPlayer + 1) {
            case ACTION_THRUST_ON:
                if (host_->GetPlayerAttr(ATTR_FUEL, player) > 0.0f) host_->SetShipFlag(SHIP_THRUST, player, true);
                break;
            case ACTION_THRUST_OFF: host_->SetShipFlag(SHIP_THRUST, player, false); break;
            case ACTION_ROTATE_LEFT_ON: host_->SetShipFlag(SHIP_ROTATE_LEFT, player, true); break;
            case ACTION_ROTATE_LEFT_OFF: host_->SetShipFlag(SHIP_ROTATE_LEFT, player, false); break;
            case ACTION_ROTATE_RIGHT_ON: host_->SetShipFlag(SHIP_ROTATE_RIGHT, player, true); break;
            case ACTION_ROTATE_RIGHT_OFF: host_->SetShipFlag(SHIP_ROTATE_RIGHT, player, false); break;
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
        case OBJECT_HIT_WALL: OnObjectHitWall(event.Value()); break;
        default: break;
    }
}

const std::string& DefaultMode::GetHudFile() { return host_->GetPlayerCount() < 3.0 ? hudFile_ : hudFile4_; }

// The tag match's rules join here: the match set-up, the per-frame update, the decision and
// the hooks below are played once the host has ships and players to play them with.

void DefaultMode::Update() {}

void DefaultMode::StartMatch() {
    winner_ = -1;
    decidedAt_ = 0;
    endShown_ = false;
    powerUpsOnField_ = 0;
    lastPowerUpSpawn_ = 0;
    matchDecided_ = false;
    previousUpdate_ = lastTick_ = host_->GetGameTime();
}

bool DefaultMode::IsMatchOver() { return false; }

void DefaultMode::UpdateEndDelay() {}

void DefaultMode::PickShipSpawn(Vec2i& position) {}

void DefaultMode::PickPowerUpSpawn(PowerUpSpawn& spawn) { spawn.id = -1; }

void DefaultMode::OnShipsCollide(int firstShipId, int secondShipId) {}

void DefaultMode::OnPowerUp(int shipId, int objectId) {}

void DefaultMode::OnWallBounce(int shipId, int mapId) {}

void DefaultMode::OnObjectHitWall(int objectId) {}

void DefaultMode::ApplyWallDamage(int shipId) {}

void DefaultMode::RespawnPlayer(int player) {}

void DefaultMode::OnHealthBonus(int player, int objectId) {}

void DefaultMode::OnFuelBonus(int player, int objectId) {}

void DefaultMode::OnFreezeBonus(int player, int objectId) {}

void DefaultMode::OnBombBonus(int player, int objectId) {}

void DefaultMode::OnSpecialBonus(int player, int objectId) {}

void DefaultMode::OnCaltropBonus(int player, int objectId) {}

void DefaultMode::MakeIt(int ship) {}

void DefaultMode::PickFirstIt() {}

void DefaultMode::UpdateSpawnProtection(int player) {}

void DefaultMode::UseSpecial(int player) {}
