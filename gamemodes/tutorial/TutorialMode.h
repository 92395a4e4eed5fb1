#pragma once
#include "gamemodes/DefaultMode.h"

// The tutorial: a course of levels for one player. Listed in neither mode list; the front end
// starts it by its plug-in path, and its name selects the tutorial's own pause menu.
class TutorialMode : public DefaultMode {
public:
    explicit TutorialMode(HostInterface* host);
};
