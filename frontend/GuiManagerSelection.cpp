// The road from the main menu to a match: the mode list of the path taken, the player count the
// mode allows, and the players' characters chosen in turn. The two lists are ordinary menu files
// whose first box is filled in memory before it is built; their items are addressed by position,
// and a file shorter than the places it should give is shown as far as it goes, with a line in
// the game log.
#include <cstdlib>
#include <iterator>

#include "common/GameLog.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "engine/media/Renderer.h"
#include "frontend/ButtonAction.h"
#include "frontend/ButtonFilters.h"
#include "frontend/CharacterPictures.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/GameMode.h"

namespace {

constexpr int kModesPerPage = 6;
// On the versus path the file's first items carry the one-player list's own pictures.
constexpr std::size_t kOnePlayerDecorations = 3;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// The trophy beside a mode's slot.
constexpr std::int32_t kTrophySize = 100;
constexpr Vec2i kTrophyOffset{-74, 18};

bool IsPageButton(const BoxItem& item) {
    return item.box_item_type == BOX_ITEM_BUTTON &&
           (item.button_type == BUTTON_MODE_LIST_PREV || item.button_type == BUTTON_MODE_LIST_NEXT);
}

// From k on, the next item that can hold a mode: page buttons first, then pictures are passed
// over (a page button after a picture is taken, as the files are laid out). The end of the items
// when there is none.
std::size_t NextSlot(const std::vector<BoxItem>& items, std::size_t k) {
    while (k < items.size() && IsPageButton(items[k])) ++k;
    while (k < items.size() && items[k].box_item_type == BOX_ITEM_ANIMATED) ++k;
    return k;
}

BoxItem TrophyItem(const BoxItem& slot, const std::string& image) {
    BoxItem trophy;
    trophy.box_item_type = BOX_ITEM_ANIMATED;
    trophy.image = image;
    trophy.width = trophy.height = trophy.framewidth = kTrophySize;
    trophy.alpha = kBlack;
    trophy.coordX = slot.coordX + kTrophyOffset.x;
    trophy.coordY = slot.coordY + kTrophyOffset.y;
    trophy.message_color = kWhite;
    return trophy;
}

// The character selection's pictures of each side, in the order a preview fills them.
constexpr std::int32_t kLeftPreview[] = {BOX_ITEM_PORTRAIT_LEFT, BOX_ITEM_NAME_LEFT, BOX_ITEM_SPECIAL_LEFT,
                                         BOX_ITEM_SHIP_LEFT};
constexpr std::int32_t kRightPreview[] = {BOX_ITEM_PORTRAIT_RIGHT, BOX_ITEM_NAME_RIGHT, BOX_ITEM_SPECIAL_RIGHT,
                                          BOX_ITEM_SHIP_RIGHT};
// What goes while the level selection is open: the portraits and names stay.
constexpr std::int32_t kHiddenForLevels[] = {BOX_ITEM_SPECIAL_LEFT, BOX_ITEM_SPECIAL_RIGHT, BOX_ITEM_SHIP_LEFT,
                                             BOX_ITEM_SHIP_RIGHT,   BOX_ITEM_PLAYER_MARK_LEFT,
                                             BOX_ITEM_PLAYER_MARK_RIGHT};

bool OnLeftSide(std::int32_t player) { return player == 1 || player == 3; }

}  // namespace

// --- the mode list ---

void GuiManager::LoadModeScreen(const std::string& path) {
    menuFile_ = path;
    MenuScreen screen;
    if (!ReadScreen(path, screen)) return;
    MenuBox& box = screen.boxes.front();
    std::vector<BoxItem>& items = box.items;
    if (versusPath_) {
        for (std::size_t i = 0; i < kOnePlayerDecorations && i < items.size(); ++i) items[i].image.clear();
    }

    // The page counts every loaded mode, listed on this path or not; past the end it falls back
    // to the last page that starts before it.
    GameModeMap& modes = engine_.GetModeMap();
    const int count = static_cast<int>(modes.size());
    if (modeListOffset_ != 0 && kModesPerPage * modeListOffset_ >= count) {
        modeListOffset_ = count > 0 ? (count - 1) / kModesPerPage : 0;
    }
    auto mode = std::next(modes.begin(), kModesPerPage * modeListOffset_);

    int filled = 0;
    std::size_t k = 0;
    bool shortFile = false;
    for (; mode != modes.end() && filled < kModesPerPage; ++mode) {
        k = NextSlot(items, k);
        if (k >= items.size()) {
            shortFile = true;
            break;
        }
        GameMode* game = mode->second.GetMode();
        const bool listed =
            game && ((singlePath_ && game->IsSinglePlayerMode()) || (versusPath_ && game->IsVersusMode()));
        if (!listed) continue;
        if (game->GetIcon().empty()) WriteGameLog("Game mode has no list picture: " + mode->first);
        BoxItem& slot = items[k];
        slot.message_message = game->GetName();
        slot.down_image = game->GetIconFocused();
        slot.image = game->GetIcon();
        modeKeys_[static_cast<std::size_t>(filled)] = mode->first;
        // Copied first: the slot may move as the list grows.
        const BoxItem trophyFor = slot;
        items.push_back(TrophyItem(trophyFor, singlePath_ ? game->GetTrophyImage() : std::string()));
        ++filled;
        ++k;
    }
    for (; filled < kModesPerPage && !shortFile; ++filled) {
        k = NextSlot(items, k);
        if (k >= items.size()) {
            shortFile = true;
            break;
        }
        BlankButton(box, k);
        ++k;
    }
    if (shortFile) WriteGameLog("Mode list has fewer than six places: " + path);

    BuildScreen(screen);
}

// --- the player count ---

void GuiManager::LoadPlayerCountScreen(const std::string& path) {
    menuFile_ = path;
    MenuScreen screen;
    if (!ReadScreen(path, screen)) return;
    MenuBox& box = screen.boxes.front();
    if (box.items.size() < 5) WriteGameLog("Player count screen has fewer than four counts: " + path);
    GameMode* mode = engine_.GetCurrentMode();
    if (!mode) WriteGameLog("Player count without a game mode: every count is left out");
    const int min = mode ? mode->GetMinPlayers() : 0;
    const int max = mode ? mode->GetMaxPlayers() : 0;
    // Item n stands for n players; one player is never offered on this path.
    for (int players = 1; players <= 4; ++players) {
        const auto n = static_cast<std::size_t>(players);
        if (n >= box.items.size()) break;
        const bool offered = mode && players >= 2 && max >= players && (players == 4 || min <= players);
        if (!offered) BlankButton(box, n);
    }
    BuildScreen(screen);
}

// --- the character selection ---

void GuiManager::BeginCharacterChoice() {
    const std::int32_t candidate = BUTTON_PICK_SAMUI + std::rand() % 8;
    if (const std::int32_t id = GetCharacterButton(candidate); id != 0) {
        Sprite* button = engine_.FindObject(id);
        if (button && !button->IsRemoved()) SetFocus(button);
    }
    Sprite* left = GetCharacterItem(BOX_ITEM_PLAYER_MARK_LEFT);
    Sprite* right = GetCharacterItem(BOX_ITEM_PLAYER_MARK_RIGHT);
    for (Sprite* mark : {left, right}) {
        if (mark) mark->SetVisible(false);
    }
    Sprite* mark = nullptr;
    if (choosingPlayer_ >= 1 && choosingPlayer_ <= 4) mark = OnLeftSide(choosingPlayer_) ? left : right;
    if (!mark) return;
    // A sheet with fewer frames than players keeps the frame it has.
    if (choosingPlayer_ - 1 < mark->GetFrameCount()) mark->SetFrame(choosingPlayer_ - 1);
    mark->SetVisible(true);
}

void GuiManager::ShowCharacterPreview() {
    if (!focus_) return;
    if (choosingPlayer_ < 1 || choosingPlayer_ > 4) return;
    const MenuButton* button = MenuButton::From(focus_);
    const std::int32_t action = button ? button->GetAction() : BUTTON_NONE;
    const std::string pictures[] = {CharacterPortraitImage(action, choosingPlayer_), CharacterNameImage(action),
                                    CharacterSpecialImage(action),
                                    GameEngine::ImagesForCharacter(CharacterForButton(action))};
    const std::int32_t* side = OnLeftSide(choosingPlayer_) ? kLeftPreview : kRightPreview;
    Renderer* renderer = engine_.GetRenderer();
    for (int i = 0; i < 4; ++i) {
        Sprite* sprite = GetCharacterItem(side[i]);
        if (!sprite) return;
        const Vec2i size = sprite->GetTextureSize();
        // Loaded before the old one goes, so a picture shown again is never dropped in between.
        const int texture =
            renderer ? renderer->LoadTexture(pictures[i], size.x, size.y, sprite->GetColourKey()) : -1;
        if (renderer) renderer->ReleaseTexture(sprite->GetTexture());
        sprite->SetTexture(texture);
        sprite->SetName(pictures[i]);
        sprite->SetVisible(true);
    }
}

void GuiManager::ChooseCharacter(std::int32_t action) {
    engine_.GetPlayerStats()->SetCharacter(choosingPlayer_ - 1, CharacterForButton(action));
    if (engine_.GetPlayerCount() > choosingPlayer_) {
        ++choosingPlayer_;
        BeginCharacterChoice();
        HighlightFocused();
        return;
    }
    GameMode* mode = engine_.GetCurrentMode();
    if (mode && mode->UsesLevelSelect()) {
        for (const std::int32_t type : kHiddenForLevels) {
            if (Sprite* item = GetCharacterItem(type)) item->SetVisible(false);
        }
        characterSelectActive_ = false;
        ShowLevelSelect(kLevelList);
        return;
    }
    StartChosenMatch();
}

void GuiManager::StartChosenMatch() {
    characterSelectActive_ = false;
    ClearScreen();
    SetFocus(nullptr);
    characterItems_.fill(nullptr);
    choosingPlayer_ = 0;
    engine_.RestartMatch();
}
