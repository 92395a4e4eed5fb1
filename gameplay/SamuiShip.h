#pragma once
// Samui's ship: its special move throws a ring of nine freeze charges, 40 degrees apart, flying
// straight out at 300 pixels per second.
#include "gameplay/CharacterShip.h"

class SamuiShip : public CharacterShip {
public:
    explicit SamuiShip(HostInterface* host);
    // True when the move was made; a refused move changes nothing.
    bool SpecialMove() override;
};
