// The level selection: a backdrop and one picture per level laid over the character selection,
// which stays built underneath. Left and Right go round the levels in the order of their maps'
// paths; Enter starts the match there; Esc closes it and leaves the selected map as it was.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "common/GameLog.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "engine/XMLDataLoader.h"
#include "frontend/GuiManager.h"

namespace {

const char* const kBackdrop = "./data/GUI/menus/LevelSelect/Lv_Back.png";
const char* const kArrowLeft = "./data/GUI/menus/LevelSelect/Lv_Back_LeftOn.png";
const char* const kArrowRight = "./data/GUI/menus/LevelSelect/Lv_Back_RightOn.png";
// Every picture of the selection lies in the same place, the level shown over the backdrop.
constexpr int kWidth = 281;
constexpr int kHeight = 169;
constexpr Vec2i kPlace{374, 551};
constexpr std::uint32_t kColourKey = 0xFF811F11;

}  // namespace

void GuiManager::ShowLevelSelect(const std::string& path) {
    levelSelectOpen_ = true;
    // The last ship chosen lets go of its highlight: the keys move the levels now.
    UnhighlightFocused();
    levelPictures_.clear();
    LevelList levels;
    if (XMLDataLoader* loader = engine_.GetDataLoader()) loader->LoadLevelList(levels, path);
    currentLevel_.clear();

    // A level on a map the game does not have would start a match with no arena at all.
    const std::vector<std::string>& maps = engine_.GetMapList();
    std::erase_if(levels, [&maps](const auto& level) {
        if (std::find(maps.begin(), maps.end(), level.first) != maps.end()) return false;
        WriteGameLog("Level list names a map the game does not have: \"" + level.first + "\"");
        return true;
    });
    if (levels.empty()) {
        levelSelectOpen_ = false;
        WriteGameLog("Level list gives no level to choose: " + path + "; the match starts on " +
                     engine_.GetSelectedMap());
        StartChosenMatch();
        return;
    }

    const auto make = [this](const std::string& image, bool visible) {
        const int id = engine_.CreateSprite(LAYER_MENU_OVERLAY, image, kWidth, kHeight, kWidth, 0, kPlace.x,
                                            kPlace.y, 0, 0, 1.0f, 1.0f, kColourKey);
        Sprite* sprite = engine_.FindObject(id);
        if (sprite) sprite->SetVisible(visible);
        return sprite;
    };
    levelBackdrop_ = make(kBackdrop, true);
    levelArrowLeft_ = make(kArrowLeft, false);
    levelArrowRight_ = make(kArrowRight, false);
    for (const auto& [map, picture] : levels) {
        Sprite* sprite = make(picture, false);
        if (sprite && sprite->GetTexture() == -1) WriteGameLog("Level picture could not be loaded: \"" + picture + "\"");
        levelPictures_[map] = sprite;
    }

    auto shown = std::next(levelPictures_.begin(), std::rand() % static_cast<int>(levelPictures_.size()));
    currentLevel_ = shown->first;
    if (shown->second) shown->second->SetVisible(true);
}

void GuiManager::NavigateLevels(bool previous) {
    if (levelPictures_.empty()) return;
    auto level = levelPictures_.find(currentLevel_);
    if (level == levelPictures_.end()) level = levelPictures_.begin();
    if (level->second) level->second->SetVisible(false);
    if (previous) {
        level = level == levelPictures_.begin() ? std::prev(levelPictures_.end()) : std::prev(level);
    } else if (++level == levelPictures_.end()) {
        level = levelPictures_.begin();
    }
    currentLevel_ = level->first;
    if (level->second) level->second->SetVisible(true);
}

void GuiManager::ChooseLevel() {
    if (!currentLevel_.empty()) engine_.SetMapFile(currentLevel_);
    CloseLevelSelect();
    // The character selection's screen is found through one of its items, whatever had the focus.
    if (Sprite* portrait = GetCharacterItem(BOX_ITEM_PORTRAIT_LEFT)) SetFocus(portrait);
    StartChosenMatch();
}

void GuiManager::CloseLevelSelect() {
    levelSelectOpen_ = false;
    for (const auto& [map, picture] : levelPictures_) {
        if (picture) engine_.RemoveObject(picture);
    }
    levelPictures_.clear();
    currentLevel_.clear();
    for (Sprite** sprite : {&levelBackdrop_, &levelArrowLeft_, &levelArrowRight_}) {
        if (*sprite) engine_.RemoveObject(*sprite);
        *sprite = nullptr;
    }
    choosingPlayer_ = 0;
}
