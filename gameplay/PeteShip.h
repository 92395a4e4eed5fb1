#pragma once
// Pete's ship: its special move throws one bomb ahead of the nose, flying at 300 pixels per
// second plus the ship's own velocity.
#include "gameplay/CharacterShip.h"

class PeteShip : public CharacterShip {
public:
    explicit PeteShip(HostInterface* host);
    // True when the move was made; a refused move changes nothing.
    bool SpecialMove() override;
};
