#pragma once
// Kitty's ship: its special move is an attracting field of 3.0 s that pulls every other ship
// within 200 pixels toward it; refused while the field is still on.
#include "gameplay/CharacterShip.h"

class KittyShip : public CharacterShip {
public:
    explicit KittyShip(HostInterface* host);
    // True when the move was made; a refused move changes nothing.
    bool SpecialMove() override;
};
