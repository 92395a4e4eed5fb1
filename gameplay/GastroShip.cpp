/*
 * Sets field strength -400; the special starts a 5 s field, stamps its use and requests its sound.
 */
#include "gameplay/GastroShip.h"

#include "interfaces/SoundId.h"

GastroShip::GastroShip(HostInterface* host) : CharacterShip(host) { SetFieldStrength(-400.0f); }

bool GastroShip::SpecialMove() {
    if (!MayUseSpecial() || IsFieldOn()) return false;
    StartField(5.0f);
    StampSpecial();
    RequestSound(1, 1, 5.0f, SOUND_SPEC_GASTRO);
    return true;
}
