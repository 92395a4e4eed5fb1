// The screens that frame the game: the intro, the main menu, the game tip before every match,
// the post-match menu, and the entries of the menu paths.
#include <cstdlib>
#include <string>

#include "common/GameLog.h"
#include "core/Sprite.h"
#include "engine/AnnounceScreen.h"
#include "engine/GameEngine.h"
#include "engine/GameModeEntry.h"
#include "engine/MenuScreen.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/InputManager.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"

namespace {

constexpr float kIntroSeconds = 3.0f;
constexpr float kTipSeconds = 1.0f;
const char* const kModeSelectScreen = "./data/GUI/menus/mode_select_menu.xml";
const char* const kPlayerCountScreen = "./data/GUI/menus/select_num_players.xml";

// What the tutorial's entry says when the tutorial cannot say which lesson it stands at.
const char* const kFirstLesson = "the first lesson";
const char* const kLessonMark = "{lesson}";

// The character selection's pictures of the second side, which wait hidden for their player.
constexpr std::int32_t kRightSideItems[] = {BOX_ITEM_PORTRAIT_RIGHT, BOX_ITEM_NAME_RIGHT, BOX_ITEM_SPECIAL_RIGHT,
                                             BOX_ITEM_SHIP_RIGHT, BOX_ITEM_PLAYER_MARK_RIGHT, BOX_ITEM_SIDE_RIGHT};

}  // namespace

void GuiManager::LoadGameTips() {
    if (XMLDataLoader* loader = engine_.GetDataLoader()) loader->LoadGameTips(gameTips_, kGameTipsFile);
}

void GuiManager::ShowIntro() {
    // Without its screen the intro still ends in the main menu, by its time or by Esc.
    if (!LoadScreen(kIntroScreen)) whatEscapeDoes_ = BUTTON_MAIN_MENU;
    StartTimedScreen(kIntroSeconds);
    introRunning_ = true;
}

void GuiManager::ShowMainMenu() {
#ifdef QUORVEL_DEVELOPER
    // The developer build works on maps: its start is the editor, and so is every way back. It
    // goes in by MAP EDITOR's own steps, so that it edits as the editor does from any menu, in
    // the editing state that asks before unsaved edits are lost.
    RunAction(BUTTON_MAP_EDITOR);
    if (InputManager* input = engine_.GetInputManager()) input->RefreshPads();
#else
    if (GameMode* mode = engine_.GetCurrentMode()) mode->ReloadLevel();
    LoadScreen(kMainMenu);
    PostAnnouncerStrip(true);
    const MusicRequest music{.play = 1, .interface = 1};
    engine_.Broadcast(GameEvent(PLAY_MUSIC, &music));
#endif
}

void GuiManager::ShowGameTip(const std::string& path) {
    menuFile_ = path;
    MenuScreen screen;
    const bool read = ReadScreen(path, screen);

    // The first run always shows the first tip; without tips the screen keeps its stand-ins.
    if (!gameTips_.empty() && read) {
        std::size_t tip = static_cast<std::size_t>(std::rand()) % gameTips_.size();
        if (engine_.GetSettings().firsttime != 0) tip = 0;
        for (BoxItem& item : screen.boxes.front().items) {
            if (item.image == kTipImagePlaceholder) {
                item.image = gameTips_[tip].image;
            } else if (item.image == kTipMessagePlaceholder) {
                item.message_message = gameTips_[tip].message;
                item.image.clear();
            }
        }
    }

    if (read) BuildScreen(screen);
    SetFocus(nullptr);
    StartTimedScreen(kTipSeconds);
    tipWaiting_ = true;
}

void GuiManager::EndGameTip() {
    ClearScreen();
    engine_.Resume();
    PostStartAnnouncer();
    tipWaiting_ = false;
}

void GuiManager::ShowPostMatchMenu() {
    // Through the engine's pause, so the clock knows: the announcer has just resumed the
    // finished match, and a pause it never heard of would have the time under this menu count
    // as played at the next resume.
    if (engine_.GetGameState() != STATE_PAUSED) engine_.Pause();
    GameMode* mode = engine_.GetCurrentMode();
    if (!mode) return;
    if (LoadScreen(mode->GetPostMatchMenu())) {
        postMatchMenu_ = true;
        return;
    }
    // Without its menu the finished match would stand paused for good, with nothing to choose:
    // the way every post-match menu offers, back to the main menu, is taken at once.
    ClearScreen();
    engine_.EndMatch();
    engine_.RemoveAllPlayers();
    ShowMainMenu();
}

void GuiManager::HideRightSideItems() {
    for (const std::int32_t type : kRightSideItems) {
        if (Sprite* item = GetCharacterItem(type)) item->SetVisible(false);
    }
}

void GuiManager::ShowModeSelect() { LoadModeScreen(kModeSelectScreen); }

void GuiManager::ShowPlayerCountSelect() { LoadPlayerCountScreen(kPlayerCountScreen); }

void GuiManager::ShowCharacterSelect() {
    LoadScreen(kCharacterSelectScreen);
    characterSelectActive_ = true;
    HideRightSideItems();
    // The second side's frame is for players 2 and 4, and the first side's heading names players 1
    // and 3: they stand only when more than one player chooses, so that a player alone sees no
    // place, and reads no word, for others.
    for (const std::int32_t type : {BOX_ITEM_SIDE_RIGHT, BOX_ITEM_SIDE_LEFT_HEADING}) {
        if (Sprite* side = GetCharacterItem(type); side && engine_.GetPlayerCount() > 1.0) side->SetVisible(true);
    }
    choosingPlayer_ = 1;
    BeginCharacterChoice();
    HighlightFocused();
}

void GuiManager::ShowTutorialMenu(const std::string& path) {
    // The tutorial remembers, while the program runs, the lesson it reached; that lesson's start
    // screen carries its name.
    std::string lesson = kFirstLesson;
    const auto found = engine_.GetModeMap().find(kTutorialModeKey);
    XMLDataLoader* loader = engine_.GetDataLoader();
    if (found != engine_.GetModeMap().end() && found->second.GetMode() && loader) {
        AnnounceScreen start;
        loader->LoadAnnounceScreen(start, found->second.GetMode()->GetStartScreen());
        if (!start.title.empty()) lesson = start.title;
    }
    LoadScreen(path, kLessonMark, lesson);
}
