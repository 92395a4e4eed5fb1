#pragma once
// The eight playable characters, each with its own ship and special move. Any other value
// stands for the plain robot ship; HostInterface::AddPlayer reads 8 as "pick one at random".
enum Character : int {
    KITTY = 0,
    PETE = 1,
    GASTRO = 2,
    BLARF = 3,
    PROF = 4,
    STRIKE = 5,
    SAMUI = 6,
    RAID = 7,
};
