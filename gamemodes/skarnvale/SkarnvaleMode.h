#pragma once
#include "gamemodes/DefaultMode.h"

// Skarnvale: one to four players survive the deathballs as long as they can. Listed among the
// one-player puzzles, with a best time and awards.
class SkarnvaleMode : public DefaultMode {
public:
    explicit SkarnvaleMode(HostInterface* host);
};
