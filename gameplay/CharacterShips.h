#pragma once
// Making the ship of a character: the character's own class for KITTY to RAID, the plain robot
// Ship for any other value.
class HostInterface;
class Ship;

// A new ship of the character's class, owned by the caller; its character is not set here.
Ship* NewShipOfCharacter(int character, HostInterface* host);
