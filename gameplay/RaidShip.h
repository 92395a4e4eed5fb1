#pragma once
// Raid's ship: its special move drops four caltrops behind the tail; they never move and last
// 30 s.
#include "gameplay/CharacterShip.h"

class RaidShip : public CharacterShip {
public:
    explicit RaidShip(HostInterface* host);
    // True when the move was made; a refused move changes nothing.
    bool SpecialMove() override;
};
