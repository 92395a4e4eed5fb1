/*
 * Pete's special throws a bomb from a point 60 pixels off the throw centre, turned by the ship's
 * rotation.
 */
#include "gameplay/PeteShip.h"

#include "gameplay/PowerUp.h"
#include "interfaces/BonusType.h"
#include "interfaces/SoundId.h"

namespace {
constexpr float kBombSpeed = 300.0f;
}  // namespace

PeteShip::PeteShip(HostInterface* host) : CharacterShip(host) {}

bool PeteShip::SpecialMove() {
    if (!MayUseSpecial()) return false;
    const Vec2 centre = ThrowCentre(8.0f, 3.0f);
    const float rotation = GetRotation();
    const Vec2 point = Turned({centre.x, centre.y - 60.0f}, centre, rotation);
    PowerUp* bomb = Throw(BOMB_BONUS, point);
    // The power-up file lacks the bomb: no special was used.
    if (!bomb) return false;
    // The direction from the centre to the throw point, made unit length, so the bomb's own speed
    // is exactly kBombSpeed.
    Vec2 out = SubVec2(point, centre);
    Normalise(out);
    bomb->SetVelocity(AddVec2(ScaleVec2(out, kBombSpeed), GetVelocity()));
    float heading = rotation;
    while (heading < 0.0f) heading += 360.0f;
    bomb->SetRotation(heading);
    StampSpecial();
    RequestSound(1, 0, -1.0f, SOUND_SPEC_PETE);
    return true;
}
