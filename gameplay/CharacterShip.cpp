/*
 * Helpers shared by every character ship: a gate that decides whether a special may run, power-ups
 * thrown through the host, sound requests broadcast as events, and the rotation and centre maths
 * used to place thrown objects.
 */
#include "gameplay/CharacterShip.h"

#include "core/DegreeTable.h"
#include "core/EventDispatcher.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PowerUp.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostInterface.h"

CharacterShip::CharacterShip(HostInterface* host) : host_(host) {}

CharacterShip::~CharacterShip() = default;

bool CharacterShip::MayUseSpecial() const { return IsAlive() && IsVisible() && !IsProtected() && !IsFrozen(); }

PowerUp* CharacterShip::Throw(std::int32_t bonusType, Vec2 point) {
    // Without a host nothing can be made, so callers must handle null.
    if (!host_) return nullptr;
    PowerUp* object = host_->SpawnPowerUp(bonusType, static_cast<int>(point.x), static_cast<int>(point.y), 1.0f, 1.0f, -1);
    // Zero fade-in makes the thrown object live at once; a null from the host is passed back
    // unchanged.
    if (object) object->SetFadeInTime(0.0f);
    return object;
}

void CharacterShip::RequestSound(std::uint8_t play, std::uint8_t loop, float seconds, std::int32_t soundId) {
    const SoundRequest request{play, loop, seconds, soundId};
    // The request lives on this stack frame, so listeners may only read it during Broadcast and
    // must copy anything they keep.
    EventDispatcher::Instance().Broadcast(GameEvent(PLAY_SOUND, &request));
}

Vec2 CharacterShip::Turned(Vec2 point, Vec2 centre, float degrees) {
    const float radians = DegToRad(degrees);
    // RotatePoint takes the cosine and sine precomputed: 90 degrees passes cos 0 and sin 1.
    RotatePoint(point, centre.x, centre.y, FloatCos(radians), FloatSin(radians));
    return point;
}

Vec2 CharacterShip::ThrowCentre(float offsetX, float offsetY) const {
    const Vec2 position = GetPosition();
    const Vec2i pivot = GetPivot();
    // For example, position (100, 50), pivot (16, 16) and offset (4, 0) give (112, 66).
    return {position.x + static_cast<float>(pivot.x) - offsetX, position.y + static_cast<float>(pivot.y) - offsetY};
}
