#pragma once
// Blarf's ship: its special move is the bouncy shield with knock-back for 3.0 s; refused while
// the knock-back is still on.
#include "gameplay/CharacterShip.h"

class BlarfShip : public CharacterShip {
public:
    explicit BlarfShip(HostInterface* host);
    // True when the move was made; a refused move changes nothing.
    bool SpecialMove() override;
};
