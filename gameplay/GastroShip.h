#pragma once
// Gastro's ship: its special move is a repelling field of 5.0 s that pushes every other ship
// within 200 pixels away; refused while the field is still on.
#include "gameplay/CharacterShip.h"

class GastroShip : public CharacterShip {
public:
    explicit GastroShip(HostInterface* host);
    // True when the move was made; a refused move changes nothing.
    bool SpecialMove() override;
};
