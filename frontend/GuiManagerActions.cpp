// What the buttons do: Enter released on a focused button, or Esc with the screen's Esc action.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <span>

#include "common/GameLog.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/GameModeEntry.h"
#include "engine/MenuScreen.h"
#include "engine/XMLDataLoader.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/ListSelector.h"
#include "frontend/MenuButton.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/GameMode.h"
#include "interfaces/SoundId.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

namespace {

constexpr const char* kMenus = "./data/GUI/menus/";
const std::string kSelectMap = std::string(kMenus) + "selectmap.xml";
const std::string kMapDetails = std::string(kMenus) + "map_edit_details.xml";
const std::string kPowerUpEditor = std::string(kMenus) + "powerup_edit_main.xml";
const std::string kSpawnEditor = std::string(kMenus) + "spawn_edit_main.xml";
const std::string kForegroundEditor = std::string(kMenus) + "fg_edit_main.xml";
const std::string kBackgroundEditor = std::string(kMenus) + "bg_edit_main.xml";
const std::string kSingleMenu = std::string(kMenus) + "single_menu.xml";
const std::string kOptionsMenu = std::string(kMenus) + "options_menu.xml";
const std::string kPauseOptionsMenu = std::string(kMenus) + "pause_options_menu.xml";
const std::string kVersusScreen = std::string(kMenus) + "vs_screen.xml";
const std::string kTutorialMenu = std::string(kMenus) + "tutorial_menu.xml";
const std::string kCredits = std::string(kMenus) + "credits.xml";

// The ways back: they sound the back effect, every other value the confirm effect.
bool IsBackAction(std::int32_t action) {
    return action == BUTTON_CLOSE_BACK || action == BUTTON_MAIN_MENU || action == BUTTON_QUIT ||
           action == BUTTON_CHAR_SELECT_BACK;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

void GuiManager::ActivateFocused() {
    if (levelSelectOpen_) {
        ChooseLevel();
    } else if (guiMode_ == GUI_PLACE_OBJECT) {
        PlaceMapObject();
    } else if (guiMode_ == GUI_PLACE_POWERUP) {
        PlacePowerUpSpawn();
    } else if (guiMode_ == GUI_PLACE_SPAWN) {
        PlaceShipSpawn();
    } else if (guiMode_ == GUI_EDIT_HUD) {
        return;
    } else if (const MenuButton* button = MenuButton::From(focus_)) {
        // The action may clear and purge the screen: nothing of the button is used after it.
        DoAction(button->GetAction());
    }
}

// --- the parts the actions share ---

bool GuiManager::HasMap() {
    if (engine_.GetMap()) return true;
    ShowHint(kChooseMapFirst);
    return false;
}

void GuiManager::PickRandomMap() {
    const std::vector<std::string>& maps = engine_.GetMapList();
    if (maps.empty()) return;
    engine_.SelectMap(std::rand() % static_cast<int>(maps.size()));
}

void GuiManager::SelectMode(const std::string& key) {
    engine_.SetCurrentMode(key);
    if (!engine_.GetCurrentMode()) WriteGameLog("Game mode not loaded: " + key);
}

bool GuiManager::FocusSpecialButton(std::int32_t action) {
    MenuButton* button = GetSpecialButton(action);
    if (!button) return false;
    SetFocus(button);
    return true;
}

// --- the table ---

void GuiManager::DoAction(std::int32_t action) {
    PlaySound(IsBackAction(action) ? SOUND_MENU_BACK : SOUND_MENU_CONF);
    RunAction(action);
}

struct GuiManager::ActionRow {
    using Steps = void (*)(GuiManager& gui, std::int32_t action);
    // Which objects an action of the object screens edits.
    enum class Objects { Any, Foreground, Backdrop };
    std::int32_t first;
    std::int32_t last;
    Steps steps;
    // The edit mode the action enters (GUI_MENU: none), from the screen of these objects.
    GuiMode enters = GUI_MENU;
    Objects objects = Objects::Any;
};

std::span<const GuiManager::ActionRow> GuiManager::Actions() {
    // One row per action, or per group of actions that differ only by their number, in the
    // order of their numbers. The steps keep their order: each may rest on the one before.
    using Objects = ActionRow::Objects;
    static constexpr ActionRow kActions[] = {
        {BUTTON_CLOSE, BUTTON_CLOSE_BACK,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
         }},
        {BUTTON_SELECT_MAP, BUTTON_SELECT_MAP,
         [](GuiManager& g, std::int32_t action) {
             if (g.AskToSaveFirst(action)) return;
             g.UnhighlightFocused();
             // The next map chosen needs its own AI set-up.
             g.aiStartedForMap_ = false;
             g.ClearScreen();
             g.LoadScreen(kSelectMap);
         }},
        {BUTTON_EDIT_MAP_DETAILS, BUTTON_EDIT_MAP_DETAILS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             if (!g.HasMap()) return;
             g.ClearScreen();
             g.LoadScreen(kMapDetails);
         }},
        {BUTTON_EDIT_POWERUPS, BUTTON_EDIT_POWERUPS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             if (!g.HasMap()) return;
             g.ClearScreen();
             g.LoadScreen(kPowerUpEditor);
         }},
        {BUTTON_POWERUP_SELECT, BUTTON_POWERUP_SELECT,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.EnterEditMode(ModeEnteredBy(action));
             g.ClearScreen();
             g.ShowPowerUpMarkers();
             g.keyEditor_.Begin();
         },
         GUI_EDIT_POWERUPS},
        {BUTTON_POWERUP_PLACE, BUTTON_POWERUP_PLACE,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.EnterEditMode(ModeEnteredBy(action));
             g.ShowPowerUpMarkers();
             g.LoadPowerUpPalette();
             g.keyEditor_.Begin();
         },
         GUI_PLACE_POWERUP},
        {BUTTON_EDIT_SPAWNS, BUTTON_EDIT_SPAWNS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             if (!g.HasMap()) return;
             g.ClearScreen();
             g.LoadScreen(kSpawnEditor);
         }},
        {BUTTON_SPAWN_SELECT, BUTTON_SPAWN_SELECT,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.EnterEditMode(ModeEnteredBy(action));
             // The markers come first and the screen goes after them.
             g.ShowSpawnMarkers();
             g.ClearScreen();
             g.keyEditor_.Begin();
         },
         GUI_EDIT_SPAWNS},
        {BUTTON_SPAWN_PLACE, BUTTON_SPAWN_PLACE,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.EnterEditMode(ModeEnteredBy(action));
             g.ShowSpawnMarkers();
             g.CreateSpawnCursor();
             g.keyEditor_.Begin();
         },
         GUI_PLACE_SPAWN},
        {BUTTON_EDIT_AI_NODES, BUTTON_EDIT_AI_NODES,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             // The graph belongs to the computer players, which only their build has.
             if (!g.HasMap() || !g.engine_.GetAIManager()) return;
             g.ClearScreen();
             g.EnterEditMode(ModeEnteredBy(action));
             // Its button stands on the editor's main screen, whose Esc ends the editing: from the
             // nodes Esc goes back to that screen, which takes the markers away, as from any
             // other edit mode.
             g.whatEscapeDoes_ = BUTTON_MAP_EDITOR;
             g.EditAINodeLinks();
             g.keyEditor_.Begin();
         },
         GUI_EDIT_AI_NODES},
        {BUTTON_NOP_12, BUTTON_NOP_12, [](GuiManager&, std::int32_t) {}},
        {BUTTON_EDIT_FOREGROUND, BUTTON_EDIT_FOREGROUND,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             if (!g.HasMap()) return;
             g.ClearScreen();
             g.LoadScreen(kForegroundEditor);
             g.editForeground_ = true;
         }},
        {BUTTON_FG_SELECT, BUTTON_FG_SELECT,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.EnterEditMode(ModeEnteredBy(action));
             g.ClearScreen();
             g.keyEditor_.Begin();
         },
         GUI_EDIT_OBJECTS, Objects::Foreground},
        {BUTTON_FG_PLACE, BUTTON_FG_PLACE,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.EnterEditMode(ModeEnteredBy(action));
             g.LoadObjectPalette();
             g.keyEditor_.Begin();
         },
         GUI_PLACE_OBJECT, Objects::Foreground},
        {BUTTON_MAP_ENTRY_1, BUTTON_MAP_LIST_PREV,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.StepMapList(action);
         }},
        {BUTTON_APPLY_MAP_DETAILS, BUTTON_APPLY_MAP_DETAILS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ApplyMapDetails();
             g.ClearScreen();
             g.ShowEditorScreen(BUTTON_EDIT_MAP_DETAILS);
         }},
        {BUTTON_SAVE_MAP, BUTTON_SAVE_MAP,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.SaveMap();
         }},
        {BUTTON_SINGLE_PLAYER, BUTTON_SINGLE_PLAYER,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.HideStrip();
             g.singlePath_ = true;
             g.versusPath_ = false;
             g.LoadScreen(kSingleMenu);
         }},
        {BUTTON_MULTIPLAYER, BUTTON_MULTIPLAYER,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.HideStrip();
             g.singlePath_ = false;
             g.versusPath_ = true;
             g.ShowModeSelect();
             g.PickRandomMap();
         }},
        {BUTTON_OPTIONS, BUTTON_OPTIONS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.HideStrip();
             g.LoadOptionsScreen(kOptionsMenu);
         }},
        {BUTTON_MAP_EDITOR, BUTTON_MAP_EDITOR,
         [](GuiManager& g, std::int32_t) {
             // The editor leaves the main menu too, so the strip goes like everywhere else; it
             // goes first, as it resumes the game into the state the menu paused.
             g.HideStrip();
             g.engine_.SetGameState(STATE_EDITING);
             g.UnhighlightFocused();
             g.ClearScreen();
             g.LeaveEditMode();
             g.ShowEditorScreen();
         }},
        {BUTTON_MAIN_MENU, BUTTON_MAIN_MENU,
         [](GuiManager& g, std::int32_t action) {
             if (g.AskToSaveFirst(action)) return;
             g.ClearScreen();
             g.engine_.EndMatch();
             g.ForgetEdits();
             g.engine_.RemoveAllPlayers();
             g.ShowMainMenu();
         }},
        {BUTTON_NOP_26, BUTTON_NOP_26, [](GuiManager&, std::int32_t) {}},
        {BUTTON_RESUME, BUTTON_RESUME,
         [](GuiManager& g, std::int32_t) {
             g.engine_.Resume();
             g.ClearScreen();
         }},
        {BUTTON_PLAY_AGAIN, BUTTON_PLAY_AGAIN,
         [](GuiManager& g, std::int32_t) {
             g.ClearScreen();
             if (GameMode* mode = g.engine_.GetCurrentMode()) mode->ReloadLevel();
             g.engine_.RestartMatch();
         }},
        {BUTTON_QUIT, BUTTON_QUIT,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.engine_.Quit();
         }},
        {BUTTON_NOP_30, BUTTON_NOP_31, [](GuiManager& g, std::int32_t) { g.UnhighlightFocused(); }},
        {BUTTON_VS_SCREEN, BUTTON_VS_SCREEN,
         [](GuiManager& g, std::int32_t) {
             // The table is read before the main menu goes: one that cannot be read leaves the
             // main menu standing, still working, rather than a blank screen with no way out.
             MenuScreen screen;
             if (!g.ReadScreen(kVersusScreen, screen)) return;
             // The strip goes as from every screen that leaves the main menu: it would stand over
             // the table and keep the game paused, where Esc does not lead back.
             g.ClearScreen();
             g.HideStrip();
             g.menuFile_ = kVersusScreen;
             g.BuildScreen(screen);
         }},
        {BUTTON_EDIT_BACKGROUND, BUTTON_EDIT_BACKGROUND,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             if (!g.HasMap()) return;
             g.ClearScreen();
             g.LoadScreen(kBackgroundEditor);
             g.editForeground_ = false;
         }},
        {BUTTON_BG_SELECT, BUTTON_BG_SELECT,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.EnterEditMode(ModeEnteredBy(action));
             g.keyEditor_.Begin();
         },
         GUI_EDIT_OBJECTS, Objects::Backdrop},
        {BUTTON_BG_PLACE, BUTTON_BG_PLACE,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.EnterEditMode(ModeEnteredBy(action));
             g.LoadObjectPalette();
             g.keyEditor_.Begin();
         },
         GUI_PLACE_OBJECT, Objects::Backdrop},
        {BUTTON_TUTORIAL_MENU, BUTTON_TUTORIAL_MENU,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.HideStrip();
             g.ShowTutorialMenu(kTutorialMenu);
         }},
        {BUTTON_START_TUTORIAL, BUTTON_START_TUTORIAL,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.HideStrip();
             g.SelectMode(kTutorialModeKey);
             g.engine_.RestartMatch();
         }},
        {BUTTON_CREDITS, BUTTON_CREDITS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.HideStrip();
             g.LoadScreen(kCredits);
         }},
        {BUTTON_CHAR_SELECT_BACK, BUTTON_CHAR_SELECT_BACK,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.engine_.RemoveAllPlayers();
             g.HideRightSideItems();
             g.characterItems_.fill(nullptr);
             g.characterSelectActive_ = false;
             g.ShowMainMenu();
         }},
        {BUTTON_QUICK_MATCH, BUTTON_QUICK_MATCH,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             // The game tip that follows is a screen of its own: the strip goes as for any other.
             g.HideStrip();
             g.engine_.EndMatch();
             g.SetFocus(nullptr);
             g.PickRandomMap();
             g.SelectMode(kQuickMatchModeKey);
             g.engine_.RemoveAllPlayers();
             g.engine_.SetPlayerCount(2);
             g.engine_.GetPlayerStats()->SetComputer(1, true);
             g.engine_.StartMatch();
         }},
        {BUTTON_SINGLE_MODE_SELECT, BUTTON_SINGLE_MODE_SELECT,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.modeListOffset_ = 0;
             g.HideStrip();
             g.singlePath_ = true;
             g.versusPath_ = false;
             g.ShowModeSelect();
         }},
        {BUTTON_NOP_42, BUTTON_NOP_42, [](GuiManager&, std::int32_t) {}},
        {BUTTON_NEXT_LEVEL, BUTTON_NEXT_LEVEL,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             if (GameMode* mode = g.engine_.GetCurrentMode()) mode->NextLevel();
             g.engine_.RestartMatch();
         }},
        {BUTTON_MODE_1, BUTTON_MODE_6,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.SelectMode(g.modeKeys_[static_cast<std::size_t>(action - BUTTON_MODE_1)]);
             if (g.versusPath_) {
                 g.ShowPlayerCountSelect();
             } else {
                 g.engine_.SetPlayerCount(1);
                 g.ShowCharacterSelect();
             }
         }},
        {BUTTON_MODE_LIST_PREV, BUTTON_MODE_LIST_PREV,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.modeListOffset_ = std::max(g.modeListOffset_ - 1, 0);
             g.ShowModeSelect();
         }},
        {BUTTON_MODE_LIST_NEXT, BUTTON_MODE_LIST_NEXT,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             // The mode screen keeps the offset within the list.
             g.modeListOffset_ += 1;
             g.ShowModeSelect();
         }},
        // The chosen button keeps its highlight.
        {BUTTON_PICK_SAMUI, BUTTON_PICK_PROF, [](GuiManager& g, std::int32_t action) { g.ChooseCharacter(action); }},
        {BUTTON_PLAYERS_1, BUTTON_PLAYERS_4,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.ClearScreen();
             // Held within the current mode's player limits.
             g.engine_.SetPlayerCount(action - BUTTON_PLAYERS_1 + 1);
             g.ShowCharacterSelect();
         }},
        {BUTTON_CONTROLS, BUTTON_CONTROLS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             if (g.FocusSpecialButton(BUTTON_BIND_P1_THRUST)) g.controlsListMode_ = true;
         }},
        {BUTTON_SOUND, BUTTON_SOUND,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             if (g.FocusSpecialButton(BUTTON_SFX_VOLUME)) g.soundSliderMode_ = true;
         }},
        {BUTTON_RESET_PROGRESS, BUTTON_RESET_PROGRESS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             if (g.FocusSpecialButton(BUTTON_RESET_NO)) g.ShowResetConfirm(true);
         }},
        {BUTTON_BIND_P1_THRUST, BUTTON_BIND_P4_SPECIAL, [](GuiManager& g, std::int32_t) { g.BeginRebind(); }},
        // The sliders move by Left and Right; the question is only a label.
        {BUTTON_SFX_VOLUME, BUTTON_RESET_QUESTION, [](GuiManager&, std::int32_t) {}},
        {BUTTON_RESET_YES, BUTTON_RESET_YES,
         [](GuiManager& g, std::int32_t) {
             g.ResetProgress();
             g.SetFocus(g.GetSpecialButton(BUTTON_RESET_PROGRESS));
             g.ShowResetConfirm(false);
         }},
        {BUTTON_RESET_NO, BUTTON_RESET_NO,
         [](GuiManager& g, std::int32_t) {
             g.FocusSpecialButton(BUTTON_RESET_PROGRESS);
             g.ShowResetConfirm(false);
         }},
        {BUTTON_MAP_ENTRY_2, BUTTON_MAP_ENTRY_6,
         [](GuiManager& g, std::int32_t action) {
             g.UnhighlightFocused();
             g.StepMapList(action);
         }},
        {BUTTON_PAUSE_MENU, BUTTON_PAUSE_MENU,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.LoadScreen(kPauseMenu);
         }},
        {BUTTON_PAUSE_OPTIONS, BUTTON_PAUSE_OPTIONS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.HideStrip();
             if (g.engine_.GetGameState() == STATE_RUNNING) g.engine_.Pause();
             g.LoadOptionsScreen(kPauseOptionsMenu);
         }},
        {BUTTON_CHANGE_CHARACTERS, BUTTON_CHANGE_CHARACTERS,
         [](GuiManager& g, std::int32_t) {
             g.UnhighlightFocused();
             g.ClearScreen();
             g.engine_.EndMatch();
             // The same number of players chooses again.
             const int players = static_cast<int>(g.engine_.GetPlayerCount());
             g.engine_.RemoveAllPlayers();
             g.engine_.SetPlayerCount(players);
             g.ShowCharacterSelect();
         }},
        {BUTTON_WEB_PAGE, BUTTON_WEB_PAGE,
         [](GuiManager& g, std::int32_t) { g.OpenWebPage(g.engine_.GetSettings().webpage); }},
        {BUTTON_SAVE_CHANGES, BUTTON_KEEP_EDITING,
         [](GuiManager& g, std::int32_t action) { g.AnswerSaveQuestion(action); }},
    };
    return kActions;
}

GuiMode GuiManager::ModeEnteredBy(std::int32_t action) {
    for (const ActionRow& row : Actions()) {
        if (action >= row.first && action <= row.last) return row.enters;
    }
    return GUI_MENU;
}

std::int32_t GuiManager::EntryActionOf(GuiMode mode, bool foreground) {
    using Objects = ActionRow::Objects;
    for (const ActionRow& row : Actions()) {
        const bool objects =
            row.objects == Objects::Any || (row.objects == Objects::Foreground) == foreground;
        if (mode != GUI_MENU && row.enters == mode && objects) return row.first;
    }
    return BUTTON_NONE;
}

void GuiManager::RunAction(std::int32_t action) {
    for (const ActionRow& row : Actions()) {
        if (action >= row.first && action <= row.last) {
            row.steps(*this, action);
            break;
        }
    }
    // A button that still has the focus after its action shows it, also one whose action did
    // nothing here (a task of the editor before a map is chosen): without its picture, no focus
    // would show at all. Silently: the focus did not move.
    const bool building = building_;
    building_ = true;
    HighlightFocused();
    building_ = building;
}

// --- the map-file list ---

void GuiManager::StepMapList(std::int32_t action) {
    const MenuButton* button = MenuButton::From(focus_);
    // The list is the box the entries and arrows stand in; a file that puts them in a plain box
    // has no list to step.
    auto* list = button ? dynamic_cast<ListSelector*>(button->GetParent()) : nullptr;
    if (!list) {
        WriteGameLog("Map list button outside a list box: " + menuFile_);
        return;
    }
    if (action == BUTTON_MAP_LIST_PREV) {
        list->Previous();
        return;
    }
    if (action == BUTTON_MAP_LIST_NEXT) {
        list->Next();
        return;
    }
    const std::vector<std::string>& maps = engine_.GetMapList();
    const std::int32_t index = button->GetListIndex();
    if (index < 0 || index >= static_cast<std::int32_t>(maps.size())) return;
    // Copied: the map list belongs to the engine, which the loading may refill.
    const std::string path = maps[static_cast<std::size_t>(index)];
    engine_.UnloadMap();
    engine_.LoadMap(path);
    ForgetEdits();
    ClearScreen();
}

// --- the web page ---

bool GuiManager::IsWebAddress(const std::string& address) {
    return StartsWith(address, "http://") || StartsWith(address, "https://");
}

void GuiManager::OpenWebPage(const std::string& address) {
    // The address comes from a settings file: only a web address goes to the browser, never a
    // file, a program or anything else the system would open.
    if (!IsWebAddress(address)) {
        WriteGameLog("Web page not opened, not an http or https address: \"" + address + "\"");
        return;
    }
    platform::UrlOpener* opener = engine_.GetServices().urls;
    if (!opener || !opener->Open(address)) WriteGameLog("Web page could not be opened: " + address);
}
