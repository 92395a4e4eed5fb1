#pragma once
// Prof's ship: its special move cloaks it for 3.0 s; refused while the cloak is still on.
#include "gameplay/CharacterShip.h"

class ProfShip : public CharacterShip {
public:
    explicit ProfShip(HostInterface* host);
    // True when the move was made; a refused move changes nothing.
    bool SpecialMove() override;
};
