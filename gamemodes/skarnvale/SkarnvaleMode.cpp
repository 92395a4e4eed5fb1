#include "gamemodes/skarnvale/SkarnvaleMode.h"

SkarnvaleMode::SkarnvaleMode(HostInterface* host) : DefaultMode(host) {
    name_.clear();
    mapFile_ = "./data/gamemodes/puzzles/Skarnvale/Skarnvale.png";
    hudFile_ = "./data/gamemodes/puzzles/Skarnvale/SkarnvaleHud.xml";
    hudFile4_ = "./data/gamemodes/puzzles/Skarnvale/Skarnvale4Hud.xml";
    icon_ = "./data/gamemodes/puzzles/Skarnvale/Avoid.png";
    iconFocused_ = "./data/gamemodes/puzzles/Skarnvale/Avoid_On.png";
    startScreen_ = "./data/gamemodes/puzzles/Skarnvale/Intro_Avoid.xml";
    endScreen_ = "./data/announcer/TallyScreenTime.xml";
    startingLives_ = 1;
    minPlayers_ = 1;
    maxPlayers_ = 4;
    usesLevelSelect_ = false;
    singleList_ = true;
    versusList_ = false;
}
