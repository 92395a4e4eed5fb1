#include "gameplay/SamuiShip.h"

#include "gameplay/PowerUp.h"
#include "interfaces/BonusType.h"
#include "interfaces/SoundId.h"

namespace {
constexpr int kCharges = 9;
constexpr float kChargeSpeed = 300.0f;
}  // namespace

SamuiShip::SamuiShip(HostInterface* host) : CharacterShip(host) {}

bool SamuiShip::SpecialMove() {
    if (!MayUseSpecial()) return false;
    const Vec2 centre = ThrowCentre(12.0f, 2.0f);
    const Vec2 start{centre.x - 16.0f, centre.y - 66.0f};
    const float rotation = GetRotation();
    bool thrown = false;
    for (int i = 0; i < kCharges; ++i) {
        const float angle = rotation + static_cast<float>(360 / kCharges * i);
        const Vec2 point = Turned(start, centre, angle);
        PowerUp* charge = Throw(FREEZE_BONUS, point);
        if (!charge) continue;
        thrown = true;
        // Straight out from the centre; the ship's own velocity is not added.
        Vec2 out = SubVec2(point, centre);
        Normalise(out);
        charge->SetVelocity(ScaleVec2(out, kChargeSpeed));
        charge->SetRotation(angle);
    }
    // Nothing could be made (the power-up file lacks the charge): no special was used.
    if (!thrown) return false;
    StampSpecial();
    RequestSound(1, 0, -1.0f, SOUND_SPEC_SAMUI);
    return true;
}
