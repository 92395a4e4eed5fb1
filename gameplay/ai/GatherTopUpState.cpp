/*
 * Plans a path to the focused power-up's centre, its position plus pivot, once no waypoints
 * remain; the path starts at the ship's top-left position, not its centre.
 */
#include "gameplay/ai/GatherTopUpState.h"

#include "core/Sprite.h"
#include "gameplay/Ship.h"
#include "gameplay/ai/PlayerAIManager.h"

void GatherTopUpState::Execute(std::int32_t player) {
    ShipAIInfo* info = nullptr;
    Ship* ship = nullptr;
    if (!Find(player, info, ship)) return;
    if (!info->waypoints.empty() || info->bonusFocus == -1) return;
    Sprite* bonus = manager_->FindObject(info->bonusFocus);
    // A focus whose object is gone, off the power-up layer or hidden plans nothing, and the focus
    // is kept.
    if (!bonus || bonus->GetLayer() != LAYER_POWERUP || !bonus->IsVisible()) return;
    const Vec2i from = ship->GetPositionInt();
    const Vec2i to = AddVec2i(bonus->GetPositionInt(), bonus->GetPivot());
    manager_->FindPath(player, from.x, from.y, to.x, to.y);
}
