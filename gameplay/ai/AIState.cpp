/*
 * Keeps a state's name and its manager; Find fills both outputs from the manager and its host, but
 * answers false at once, leaving the outputs untouched, when there is no manager.
 */
#include "gameplay/ai/AIState.h"

#include <utility>

#include "gameplay/Ship.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/HostInterface.h"

AIState::AIState(PlayerAIManager* manager, std::string name) : manager_(manager), name_(std::move(name)) {}

void AIState::Execute(std::int32_t) {}

bool AIState::Find(std::int32_t player, ShipAIInfo*& info, Ship*& ship) const {
    if (!manager_) return false;
    info = manager_->FindShipInfo(player);
    ship = manager_->GetHost().GetShip(player);
    return info && ship;
}
