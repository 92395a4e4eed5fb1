/*
 * Blarf's special checks the shared gate and the running knock-back, then starts both effects
 * together.
 */
#include "gameplay/BlarfShip.h"

BlarfShip::BlarfShip(HostInterface* host) : CharacterShip(host) {}

bool BlarfShip::SpecialMove() {
    if (!MayUseSpecial() || IsKnockback()) return false;
    StartBouncy(3.0f);
    StartKnockback(3.0f);
    StampSpecial();
    return true;
}
