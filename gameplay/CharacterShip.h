#pragma once
// The common ground of the eight characters' ships: each is a Ship with its own special move,
// reaching the game through the host interface it was made with. A special is refused, changing
// nothing, unless the ship is alive, visible, not protected and not frozen.
#include <cstdint>

#include "common/MathUtils.h"
#include "gameplay/Ship.h"

class HostInterface;
class PowerUp;

class CharacterShip : public Ship {
public:
    // The host may be null: the ship then flies, but its object specials are refused.
    explicit CharacterShip(HostInterface* host);
    ~CharacterShip() override;

protected:
    // Alive, visible, not protected and not frozen.
    bool MayUseSpecial() const;
    // A power-up of the bonus type at the point cut to whole pixels, visible and active at once
    // (no fade-in); null when the host cannot make that type.
    PowerUp* Throw(std::int32_t bonusType, Vec2 point);
    // Asks for a sound: {play, loop, seconds (-1.0 no limit), SoundId}.
    static void RequestSound(std::uint8_t play, std::uint8_t loop, float seconds, std::int32_t soundId);
    // The point turned about the centre by the angle in degrees, counter-clockwise on screen.
    static Vec2 Turned(Vec2 point, Vec2 centre, float degrees);
    // The ship's position plus its pivot, less the offset: the centre its objects are thrown from.
    Vec2 ThrowCentre(float offsetX, float offsetY) const;

    HostInterface* host_;
};
