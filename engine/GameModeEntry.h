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

// One entry of the mode map: owns a mode made by a plug-in's CreatePlugin and the library it came
// from. The mode's destructor is the plug-in's own code, so the mode is destroyed (through its
// virtual destructor) before the library is closed, whichever way the entry goes.
class GameModeEntry {
public:
    GameModeEntry() = default;
    // Takes both; either may be null (a mode made in-process has no library).
    GameModeEntry(GameMode* mode, void* library) : mode_(mode), library_(library) {}
    ~GameModeEntry() { Reset(); }
    GameModeEntry(const GameModeEntry&) = delete;
    GameModeEntry& operator=(const GameModeEntry&) = delete;
    GameModeEntry(GameModeEntry&& other) noexcept;
    // Releases what this entry held, then takes over the other's mode and library.
    GameModeEntry& operator=(GameModeEntry&& other) noexcept;

    GameMode* GetMode() const { return mode_; }
    void* GetLibrary() const { return library_; }
    // Destroys the mode, then closes the library; the entry is empty afterwards.
    void Reset();

private:
    GameMode* mode_ = nullptr;
    void* library_ = nullptr;  // handle from platform::OpenLibrary
};
