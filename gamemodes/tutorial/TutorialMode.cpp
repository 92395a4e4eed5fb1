#include "gamemodes/tutorial/TutorialMode.h"

TutorialMode::TutorialMode(HostInterface* host) : DefaultMode(host) {
    name_ = "Tutorial Mode";
    singleList_ = false;
    versusList_ = false;
    minPlayers_ = 1;
    maxPlayers_ = 1;
    usesLevelSelect_ = false;
    endDelay_ = 0.1f;
    mapFile_ = "./data/gamemodes/tut_maps/tut2.png";
    hudFile_ = "./data/gamemodes/tut_maps/tut1hud.xml";
}
