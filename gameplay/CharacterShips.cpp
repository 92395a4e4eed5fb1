/*
 * Turns a character constant into a newly allocated ship of that character, built with the given
 * host.
 */
#include "gameplay/CharacterShips.h"

#include "gameplay/BlarfShip.h"
#include "gameplay/GastroShip.h"
#include "gameplay/KittyShip.h"
#include "gameplay/PeteShip.h"
#include "gameplay/ProfShip.h"
#include "gameplay/RaidShip.h"
#include "gameplay/SamuiShip.h"
#include "gameplay/StrikeShip.h"
#include "interfaces/Character.h"

Ship* NewShipOfCharacter(int character, HostInterface* host) {
    switch (character) {
        case KITTY: return new KittyShip(host);
        case PETE: return new PeteShip(host);
        case GASTRO: return new GastroShip(host);
        case BLARF: return new BlarfShip(host);
        case PROF: return new ProfShip(host);
        case STRIKE: return new StrikeShip(host);
        case SAMUI: return new SamuiShip(host);
        case RAID: return new RaidShip(host);
        // An unknown character still gets a ship: a plain Ship, which takes no host.
        default: return new Ship();
    }
}
