#include "engine/GameModeEntry.h"

#include <utility>

#include "interfaces/GameMode.h"
#include "platform/Library.h"

GameModeEntry::GameModeEntry(GameModeEntry&& other) noexcept
    : mode_(std::exchange(other.mode_, nullptr)), library_(std::exchange(other.library_, nullptr)) {}

GameModeEntry& GameModeEntry::operator=(GameModeEntry&& other) noexcept {
    if (this != &other) {
        Reset();
        mode_ = std::exchange(other.mode_, nullptr);
        library_ = std::exchange(other.library_, nullptr);
    }
    return *this;
}

void GameModeEntry::Reset() {
    // Taken out of the entry first: a mode's destructor that looks the mode map up finds no
    // half-destroyed mode here.
    GameMode* mode = std::exchange(mode_, nullptr);
    void* library = std::exchange(library_, nullptr);
    delete mode;
    platform::CloseLibrary(library);
}
