#pragma once
// Strike's ship: its special move boosts its thrust twofold for 5.0 s; refused while the boost is
// still on.
#include "gameplay/CharacterShip.h"

class StrikeShip : public CharacterShip {
public:
    explicit StrikeShip(HostInterface* host);
    // True when the move was made; a refused move changes nothing.
    bool SpecialMove() override;
};
