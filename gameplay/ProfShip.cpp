/*
 * The cloak starts before the special time is stamped and before the engaged loop and voice sounds
 * are requested.
 */
#include "gameplay/ProfShip.h"

#include "interfaces/SoundId.h"

ProfShip::ProfShip(HostInterface* host) : CharacterShip(host) {}

bool ProfShip::SpecialMove() {
    if (!MayUseSpecial() || IsCloaked()) return false;
    StartCloak(3.0f);
    StampSpecial();
    RequestSound(1, 1, 3.0f, SOUND_SPEC_LOOP_ENGAGED);
    RequestSound(1, 0, -1.0f, SOUND_SPEC_ESTEBAN);
    return true;
}
