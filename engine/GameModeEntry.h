#pragma once
// A loaded game-mode plug-in, and the paths by which the engine and the front end name them.
#include <string>

class GameMode;

// The folder the plug-ins are loaded from, relative to the game's current directory. Always
// named with a slash in it, so the library loader never searches the system's library path.
inline const std::string kGameModeFolder = "./data/gamemodes";

// The key of a plug-in in the engine's mode map: the folder, a slash and the file name. The
// front end's fixed keys below are built the same way, so they match the loader's exactly.
inline std::string GameModeKey(const std::string& fileName) { return kGameModeFolder + "/" + fileName; }

// The mode the tutorial button starts, and the one the quick-match button starts.
inline const std::string kTutorialModeKey = GameModeKey("Tutorial.gmd");
inline const std::string kQuickMatchModeKey = GameModeKey("Tessarine.gmd");

// One entry of the mode map. The mode was made by the library's CreatePlugin and is destroyed
// only through its virtual destructor, before the library is closed.
struct GameModeEntry {
    GameMode* mode = nullptr;
    void* library = nullptr;  // handle from platform::OpenLibrary
};
