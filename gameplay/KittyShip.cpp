/*
 * Sets field strength 400; the special starts a 3 s field, stamps its use and requests its sound.
 */
#include "gameplay/KittyShip.h"

#include "interfaces/SoundId.h"

KittyShip::KittyShip(HostInterface* host) : CharacterShip(host) { SetFieldStrength(400.0f); }

bool KittyShip::SpecialMove() {
    if (!MayUseSpecial() || IsFieldOn()) return false;
    StartField(3.0f);
    StampSpecial();
    RequestSound(1, 1, 3.0f, SOUND_SPEC_KITTY);
    return true;
}
