#pragma once
#include <string>

// One tip of the game-tip screen: a line of text and its picture.
struct GameTip {
    std::string message;
    std::string image;
};
