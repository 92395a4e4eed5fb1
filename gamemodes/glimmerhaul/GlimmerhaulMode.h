#pragma once
#include "gamemodes/DefaultMode.h"

// Glimmerhaul: one to four players collect falling coins for 60 seconds. Listed among the
// one-player puzzles, with a best score and awards, and among the versus modes.
class GlimmerhaulMode : public DefaultMode {
public:
    explicit GlimmerhaulMode(HostInterface* host);
};
