#pragma once
// The on/off properties of a ship that HostInterface::GetShipFlag and HostInterface::SetShipFlag
// reach. Any other number reads as false and is ignored on writing.
enum ShipFlag : int {
    SHIP_THRUST = 0,        // setting it also starts or stops the thrust sound while a match runs
    SHIP_ROTATE_LEFT = 1,
    SHIP_ROTATE_RIGHT = 2,
    SHIP_IT = 3,            // the tagged ship; changing it stamps the it time
    SHIP_PROTECTED = 4,     // spawn protection: the physics leaves the ship alone, no special move
    SHIP_SHOW_EFFECTS = 5,  // write only; exhaust particles and effect strips, on for a new ship
};
