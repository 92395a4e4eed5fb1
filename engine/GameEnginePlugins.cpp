// The game-mode plug-in loader: libraries named "*.gmd", each exporting CreatePlugin.
#include "engine/GameEngine.h"
#include "interfaces/GameMode.h"
#include "platform/Files.h"
#include "platform/Library.h"

void GameEngine::ListPlugins(const std::string& folder, std::vector<std::string>& names) {
    // Sorted, so the modes join the dispatcher in the same order on every machine.
    for (std::string& name : platform::ListFiles(folder, ".gmd")) names.push_back(std::move(name));
}

void GameEngine::LoadGameModes(const std::string& folder) {
    std::vector<std::string> names;
    ListPlugins(folder, names);
    for (const std::string& name : names) LoadPlugin(folder + "/" + name);
}

bool GameEngine::LoadPlugin(const std::string& path) {
    // A plug-in that fails is skipped without a word to the player. A library that was opened
    // but gave no mode is closed again at once rather than kept loaded for nothing.
    void* library = platform::OpenLibrary(path);
    if (!library) return false;
    auto create = reinterpret_cast<CreatePluginFunc>(platform::FindSymbol(library, "CreatePlugin"));
    if (!create) {
        platform::CloseLibrary(library);
        return false;
    }
    GameMode* mode = create(static_cast<HostInterface*>(this));
    if (!mode) {
        platform::CloseLibrary(library);
        return false;
    }
    if (modes_.count(path) != 0) {
        // Loaded twice under one key: the new mode has already joined the dispatcher, so it is
        // destroyed again (by its own library's code) before that library reference is dropped.
        delete mode;
        platform::CloseLibrary(library);
        return true;
    }
    modes_.emplace(path, GameModeEntry{mode, library});
    return true;
}

void GameEngine::UnloadPlugins() {
    for (auto& [key, entry] : modes_) {
        // The destructor is the plug-in's code: it must run while the library is still loaded.
        delete entry.mode;
        entry.mode = nullptr;
        platform::CloseLibrary(entry.library);
        entry.library = nullptr;
    }
    modes_.clear();
    currentModeKey_.clear();
}

GameMode* GameEngine::FindMode(const std::string& key) {
    auto it = modes_.find(key);
    return it == modes_.end() ? nullptr : it->second.mode;
}

void GameEngine::SetCurrentMode(const std::string& key) {
    for (auto& [name, entry] : modes_) {
        if (entry.mode) entry.mode->SetActive(false);
    }
    auto it = modes_.find(key);
    if (it != modes_.end() && it->second.mode) {
        it->second.mode->SetActive(true);
        currentModeKey_ = key;
    } else {
        currentModeKey_.clear();
    }
}

GameMode* GameEngine::GetCurrentMode() {
    if (currentModeKey_.empty()) return nullptr;
    return FindMode(currentModeKey_);
}
