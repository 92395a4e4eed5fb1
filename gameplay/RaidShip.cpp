#include "gameplay/RaidShip.h"

#include "gameplay/PowerUp.h"
#include "interfaces/BonusType.h"
#include "interfaces/SoundId.h"

namespace {
constexpr float kCaltropLifetime = 30.0f;
}  // namespace

RaidShip::RaidShip(HostInterface* host) : CharacterShip(host) {}

bool RaidShip::SpecialMove() {
    if (!MayUseSpecial()) return false;
    const Vec2 centre = ThrowCentre(12.0f, 2.0f);
    const Vec2 base{centre.x - 16.0f, centre.y + 54.0f};
    struct Drop {
        float dx;
        float dy;
        BonusType type;
    };
    static constexpr Drop kDrops[4] = {
        {0.0f, 0.0f, CALTROP1_BONUS},
        {30.0f, 0.0f, CALTROP_BONUS},
        {-15.0f, 10.0f, CALTROP1_BONUS},
        {-30.0f, 0.0f, CALTROP_BONUS},
    };
    const float rotation = GetRotation();
    bool thrown = false;
    for (const Drop& drop : kDrops) {
        const Vec2 point = Turned({base.x + drop.dx, base.y + drop.dy}, centre, rotation);
        PowerUp* caltrop = Throw(drop.type, point);
        if (!caltrop) continue;
        thrown = true;
        // The placement marker: the physics tests it against the walls once, then it rests.
        caltrop->SetVelocity(0.01f, 0.01f);
        caltrop->SetLifetime(kCaltropLifetime);
    }
    // Nothing could be made (the power-up file lacks the caltrops): no special was used.
    if (!thrown) return false;
    StampSpecial();
    RequestSound(1, 0, -1.0f, SOUND_SPEC_RAID);
    return true;
}
