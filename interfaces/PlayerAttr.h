#pragma once
// The player attributes that HostInterface::GetPlayerAttr and HostInterface::SetPlayerAttr read
// and write. Every value travels as a float; the integer ones are cut to int when written.
// Any other number is a valid argument: it reads as 0.0 and is ignored on writing.
enum PlayerAttr : int {
    ATTR_HEALTH = 4,     // 0 to 100, clamped by the record's owner
    ATTR_FUEL = 5,       // 0 to 100, clamped likewise
    ATTR_SPECIALS = 6,   // special moves left, 0 to 3
    ATTR_SHIP = 7,       // index of the player's ship in the ship list
    ATTR_CHARACTER = 8,  // a Character
    ATTR_TIME = 9,       // per-player seconds counter; the puzzle modes keep their match clock here
    ATTR_LIVES = 10,     // lives, or the score in modes that count points
};
