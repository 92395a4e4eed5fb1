#include "gamemodes/glimmerhaul/GlimmerhaulMode.h"

GlimmerhaulMode::GlimmerhaulMode(HostInterface* host) : DefaultMode(host) {
    name_.clear();
    // The map's file name is in lower case, unlike its folder.
    mapFile_ = "./data/gamemodes/puzzles/Glimmerhaul/glimmerhaul.png";
    hudFile_ = "./data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulHud.xml";
    hudFile4_ = "./data/gamemodes/puzzles/Glimmerhaul/Glimmerhaul4Hud.xml";
    icon_ = "./data/gamemodes/puzzles/Glimmerhaul/Collect.png";
    iconFocused_ = "./data/gamemodes/puzzles/Glimmerhaul/Collect_On.png";
    startScreen_ = "./data/gamemodes/puzzles/Glimmerhaul/Intro_Collect.xml";
    endScreen_ = "./data/announcer/TallyScreenScore.xml";
    startingLives_ = 1;
    minPlayers_ = 1;
    maxPlayers_ = 4;
    usesLevelSelect_ = false;
    singleList_ = true;
    versusList_ = true;
}
