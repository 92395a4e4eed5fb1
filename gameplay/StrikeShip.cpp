/*
 * Strike's boost doubles thrust; its special move, refused when MayUseSpecial fails or a boost is
 * on, starts a 5 s boost, stamps the use and requests two sounds.
 */
#include "gameplay/StrikeShip.h"

#include "interfaces/SoundId.h"

StrikeShip::StrikeShip(HostInterface* host) : CharacterShip(host) { SetBoostFactor(2.0f); }

bool StrikeShip::SpecialMove() {
    if (!MayUseSpecial() || IsBoosted()) return false;
    StartBoost(5.0f);
    StampSpecial();
    RequestSound(1, 1, 5.0f, SOUND_SPEC_LOOP_ENGAGED);
    RequestSound(1, 0, -1.0f, SOUND_SPEC_RICK);
    return true;
}
