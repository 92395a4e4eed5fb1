// The game-mode plug-in loader: libraries named "*.gmd", each exporting CreatePlugin.
#include "engine/GameEngine.h"

#include <utility>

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
    GameModeEntry entry(create(static_cast<HostInterface*>(this)), library);
    if (!entry.GetMode()) return false;
    // Loaded twice under one key: the first mode stays. The new one has already joined the
    // dispatcher, so the entry, left untouched, destroys it again and only then drops that
    // library reference.
    modes_.try_emplace(path, std::move(entry));
    return true;
}

void GameEngine::UnloadPlugins() {
    currentModeKey_.clear();
    // One by one in key order, the order the modes joined the dispatcher; clear() would destroy
    // them in the tree's order instead.
    while (!modes_.empty()) modes_.erase(modes_.begin());
}

GameMode* GameEngine::FindMode(const std::string& key) {
    auto it = modes_.find(key);
    return it == modes_.end() ? nullptr : it->second.GetMode();
}

void GameEngine::SetCurrentMode(const std::string& key) {
    for (auto& [name, entry] : modes_) {
        if (entry.GetMode()) entry.GetMode()->SetActive(false);
    }
    auto it = modes_.find(key);
    if (it != modes_.end() && it->second.GetMode()) {
        it->second.GetMode()->SetActive(true);
        currentModeKey_ = key;
    } else {
        currentModeKey_.clear();
    }
}

GameMode* GameEngine::GetCurrentMode() {
    if (currentModeKey_.empty()) return nullptr;
    return FindMode(currentModeKey_);
}
