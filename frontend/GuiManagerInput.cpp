// The menus' side of the events: the raw key, mouse and pad input that the input manager posts.
#include <algorithm>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/media/InputManager.h"
#include "frontend/ButtonAction.h"
#include "frontend/EditorKeys.h"
#include "frontend/GameHud.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/TextBox.h"
#include "gameplay/Map.h"
#include "interfaces/GameMode.h"
#include "interfaces/InputCodes.h"
#include "interfaces/SoundId.h"

namespace {

const char* const kTutorialModeName = "Tutorial Mode";

bool IsEnterKey(std::uint32_t key) { return key == KEY_ENTER || key == KEY_SPACE || key == KEY_NUMPAD_ENTER; }

}  // namespace

void GuiManager::OnEvent(const GameEvent& event) {
    if (event.kind == FILE_NOT_KEPT) {
        const NotKeptFile* file = event.Record<NotKeptFile>();
        if (file && notKeptByModes_) notKeptByModes_->emplace_back(file->path, file->why);
        return;
    }
    if (event.kind == PLAYER_TEXT_INPUT) {
        const TextInput* typed = event.Record<TextInput>();
        if (typed && typed->text && !capturePending_) OnTextInput(typed->text);
        return;
    }
    if (event.kind != PLAYER_KEYBOARD_INPUT && event.kind != PLAYER_MOUSE_INPUT &&
        event.kind != PLAYER_GAMEPAD_INPUT) {
        return;
    }
    const InputEvent* input = event.Record<InputEvent>();
    if (!input) return;
    // A control waiting for its new input takes whatever comes first, and nothing else sees it.
    if (capturePending_) {
        ConfigureControls(*input, event.kind);
        return;
    }
    switch (event.kind) {
        case PLAYER_KEYBOARD_INPUT:
            OnKey(event);
            break;
        case PLAYER_GAMEPAD_INPUT: {
            InputEvent key;
            if (PadToKey(*input, key)) OnKey(GameEvent(PLAYER_KEYBOARD_INPUT, &key));
            break;
        }
        case PLAYER_MOUSE_INPUT:
#ifdef QUORVEL_DEVELOPER
            OnMouse(*input);
#endif
            break;
        default:
            break;
    }
}

bool GuiManager::PadToKey(const InputEvent& pad, InputEvent& key) const {
    // While a match runs the pads fly their ships through their bindings.
    if (engine_.GetGameState() == STATE_RUNNING) return false;
    const InputManager* input = engine_.GetInputManager();
    // During the character selection only the choosing player's pad moves through it.
    if (characterSelectActive_ && input && input->PlayerForPad(pad.deviceNumber) != choosingPlayer_) return false;
    key = InputEvent{.button = 0, .state = pad.state, .deviceNumber = pad.deviceNumber, .value = 0};
    // In this order, a later match replacing an earlier one. A stick reports its release with the
    // direction it had, so one push gives one arrow press and one release.
    if (pad.button == PAD_AXIS_X && pad.value < 0) key.button = KEY_LEFT;
    if (pad.button == PAD_AXIS_X && pad.value > 0) key.button = KEY_RIGHT;
    if (pad.button == PAD_AXIS_Y && pad.value < 0) key.button = KEY_UP;
    if (pad.button == PAD_AXIS_Y && pad.value > 0) key.button = KEY_DOWN;
    // The editor's modes give more of the pad's buttons a key of their own.
    if (IsKeyEditMode(guiMode_)) {
        if (const std::uint32_t editorKey = EditorPadKey(pad.button)) key.button = editorKey;
    }
    if (input) {
        const int action = input->FindPadAction(pad.button, pad.deviceNumber);
        if (action >= kFirstControl && action <= kLastControl) {
            // Any player's special is Esc, any player's thrust is Enter.
            if (action % 4 == P1_SPECIAL % 4) key.button = KEY_ESCAPE;
            if (action % 4 == P1_THRUST % 4) key.button = KEY_ENTER;
        }
    }
    return key.button != 0;
}

void GuiManager::OnKey(const GameEvent& event) {
    const InputEvent* input = event.Record<InputEvent>();
    if (!input) return;
    const std::uint32_t key = input->button;
    const bool pressed = input->state == INPUT_PRESSED;
    const bool released = input->state == INPUT_RELEASED;

    // The game tip: once its prompt shows, any key starts the match, and only that. A tip screen
    // without a prompt would otherwise hold the match paused for good: there any key does once
    // the tip's second is up.
    const bool promptShown = continuePrompt_ ? continuePrompt_->IsVisible() : !timedScreen_;
    if (tipWaiting_ && promptShown) {
        EndGameTip();
        return;
    }

    // A focused text box takes the keys, its characters coming as typed text. Enter, Esc and
    // the arrows up and down leave it, so it never holds the player.
    if (TextBox::From(focus_)) {
        if (pressed) TypeIntoTextBox(key);
        if (released && (key == KEY_ENTER || key == KEY_NUMPAD_ENTER || key == KEY_DOWN)) LeaveTextBox(NAVIGATE_DOWN);
        if (released && key == KEY_UP) LeaveTextBox(NAVIGATE_UP);
        if (released && key == KEY_ESCAPE) LeaveTextBox(-1);
        return;
    }

    // The editor's modes move, select and place by their own keys.
    if (IsKeyEditMode(guiMode_) && keyEditor_.OnKey(key, pressed, released)) return;

    if (soundSliderMode_ && released) {
        if (key == KEY_LEFT) ChangeVolume(false);
        if (key == KEY_RIGHT) ChangeVolume(true);
        if (key == KEY_ESCAPE) {
            SetFocus(GetSpecialButton(BUTTON_SOUND));
            soundSliderMode_ = false;
            return;
        }
        if (key == KEY_LEFT || key == KEY_RIGHT) return;
    }

    if (controlsListMode_ && released && key == KEY_ESCAPE) {
        SetFocus(GetSpecialButton(BUTTON_CONTROLS));
        controlsListMode_ = false;
        return;
    }

    // Esc on the reset's question answers no, as everywhere else it steps back one level: the
    // question goes and the options stay, rather than the whole screen going under it.
    if (resetConfirmShown_ && released && key == KEY_ESCAPE) {
        PlaySound(SOUND_MENU_BACK);
        FocusSpecialButton(BUTTON_RESET_PROGRESS);
        ShowResetConfirm(false);
        return;
    }

    if (IsEnterKey(key)) {
        if (pressed) PressFocused();
        if (released) ActivateFocused();
        return;
    }
#ifdef QUORVEL_DEVELOPER
    // The display's layout is saved as the key goes down and again as it comes up.
    if (key == KEY_F7) {
        if (GameHud* hud = engine_.GetFrontEnd().GetGameHud()) hud->SaveLayout();
    }
#endif
    if (!released) return;
    switch (key) {
        case KEY_LEFT:
        case KEY_RIGHT: {
            const bool right = key == KEY_RIGHT;
            Navigate(right ? NAVIGATE_RIGHT : NAVIGATE_LEFT);
            break;
        }
        case KEY_UP:
        case KEY_DOWN: {
            Navigate(key == KEY_UP ? NAVIGATE_UP : NAVIGATE_DOWN);
            break;
        }
        case KEY_F5:
            engine_.ToggleFpsText();
            engine_.ToggleParticleCountText();
            break;
        case KEY_ESCAPE:
            OnEscape();
            break;
#ifdef QUORVEL_DEVELOPER
        case KEY_F6:
            guiMode_ = guiMode_ == GUI_EDIT_HUD ? GUI_MENU : GUI_EDIT_HUD;
            break;
#endif
        default:
            break;
    }
}

void GuiManager::OnEscape() {
    // Esc ends the intro's and the game tip's timer at once; the intro never comes back. The
    // tip's prompt comes with the end of its timer, or a tip whose Esc does not start the match
    // would wait for a prompt that never shows.
    if (tipWaiting_ && timedScreen_ && continuePrompt_) continuePrompt_->SetVisible(true);
    timedScreen_ = false;
    introRunning_ = false;
#ifdef QUORVEL_DEVELOPER
    // The save question's Esc is its BACK, as in every build: back where the player was.
    if (IsSaveQuestionShown()) {
        DoAction(whatEscapeDoes_);
        return;
    }
    // Otherwise Esc always leads back to the editor's main screen, which replaces whatever was
    // shown.
    if (levelSelectOpen_) CloseLevelSelect();
    LeaveEditMode();
    ClearScreen();
    ShowMainMenu();
    guiMode_ = static_cast<GuiMode>(0);
#else
    switch (engine_.GetGameState()) {
        case STATE_RUNNING: {
            engine_.Pause();
            GameMode* mode = engine_.GetCurrentMode();
            // A pause menu that cannot be shown offers no way back: the next Esc resumes instead.
            if (!LoadScreen(mode && mode->GetName() == kTutorialModeName ? kTutorialPauseMenu : kPauseMenu)) {
                whatEscapeDoes_ = -1;
            }
            break;
        }
        case STATE_PAUSED:
            if (postMatchMenu_) {
                // The match is decided and stands paused only to be looked at: Esc takes the
                // menu's own way out, as on any idle screen.
                if (whatEscapeDoes_ >= 0) {
                    PlaySound(SOUND_MENU_BACK);
                    DoAction(whatEscapeDoes_);
                }
            } else if (whatEscapeDoes_ == -1) {
                ClearScreen();
                engine_.Resume();
                whatEscapeDoes_ = 0;
                if (tipWaiting_) {
                    PostStartAnnouncer();
                    tipWaiting_ = false;
                }
            } else if (whatEscapeDoes_ == BUTTON_PAUSE_MENU) {
                PlaySound(SOUND_MENU_BACK);
                DoAction(BUTTON_PAUSE_MENU);
            }
            break;
        default:
            if (whatEscapeDoes_ >= 0) {
                PlaySound(SOUND_MENU_BACK);
                if (levelSelectOpen_) CloseLevelSelect();
                DoAction(whatEscapeDoes_);
            }
            break;
    }
#endif
}

void GuiManager::TypeIntoTextBox(std::uint32_t key) {
    TextBox* box = TextBox::From(focus_);
    if (box && key == KEY_BACKSPACE) {
        box->EraseLast();
        SayWhetherFull();
    }
}

void GuiManager::OnTextInput(const std::string& text) {
    TextBox* box = TextBox::From(focus_);
    if (!box) return;
    std::string printable;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) printable += c;
    }
    box->Append(printable);
    SayWhetherFull();
}

void GuiManager::LeaveTextBox(int direction) {
    const auto* box = TextBox::From(focus_);
    const Widget* parent = box ? box->GetParent() : nullptr;
    if (!parent) return;
    std::vector<TextBox*> fields;
    MenuButton* firstButton = nullptr;
    for (Widget* child : parent->GetChildren()) {
        if (TextBox* field = TextBox::From(child)) fields.push_back(field);
        if (!firstButton) firstButton = MenuButton::From(child);
    }
    const auto at = std::find(fields.begin(), fields.end(), box) - fields.begin();
    Sprite* next = firstButton;
    if (direction == NAVIGATE_UP && at > 0) next = fields[static_cast<std::size_t>(at - 1)];
    if (direction == NAVIGATE_DOWN && at + 1 < static_cast<std::ptrdiff_t>(fields.size())) {
        next = fields[static_cast<std::size_t>(at + 1)];
    }
    SetFocus(next);
}

#ifdef QUORVEL_DEVELOPER

void GuiManager::OnMouse(const InputEvent& mouse) {
    const std::int32_t x = mouse.cursorX;
    const std::int32_t y = mouse.cursorY;
    if (mouse.button == 0) {
        switch (mouse.state) {
            case INPUT_PRESSED:
                OnMouseDown(x, y);
                break;
            case INPUT_RELEASED:
                ActivateFocused();
                break;
            case INPUT_HELD:
                DragSelected(x, y);
                break;
            case INPUT_CURSOR_REPORT:
                // The entry follows the mouse as it moves; a mouse at rest leaves it to the keys.
                if ((guiMode_ == GUI_PLACE_OBJECT || guiMode_ == GUI_PLACE_POWERUP || guiMode_ == GUI_PLACE_SPAWN) &&
                    (x != lastMouse_.x || y != lastMouse_.y)) {
                    MovePaletteObject(x, y);
                }
                lastMouse_ = {x, y};
                break;
            default:
                break;
        }
    }
    if (mouse.button == 1 && mouse.state == INPUT_RELEASED) {
        const MoveToRequest request{.x = x, .y = y, .player = 0};
        engine_.Broadcast(GameEvent(AI_MOVE_TO, &request));
        if (guiMode_ == GUI_EDIT_AI_NODES) AddAINode();
    }
}

void GuiManager::OnMouseDown(std::int32_t x, std::int32_t y) {
    const std::vector<Sprite*>& objects = engine_.GetObjectList();
    // The topmost first: the list is drawn in order.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        Sprite* sprite = *it;
        if (sprite->IsRemoved()) continue;
        const Vec2i at = sprite->GetPositionInt();
        const EdgeRect area{at.y, at.y + sprite->GetTextureSize().y, at.x, at.x + sprite->GetFrameWidth()};
        if (!PointInRect(x, y, area)) continue;
        const SpriteLayer layer = sprite->GetLayer();
        if (guiMode_ == GUI_EDIT_HUD) {
            if (layer == LAYER_WIDGET || layer == LAYER_HUD) {
                SetFocus(sprite);
                return;
            }
            continue;
        }
        // A widget under the cursor keeps the focus where it is: the release activates it.
        if (layer == LAYER_WIDGET) return;
        if (guiMode_ == GUI_EDIT_AI_NODES) {
            if (layer == LAYER_SPAWN_POINT) {
                SetFocus(sprite);
                return;
            }
            continue;
        }
        if (layer == LAYER_FG_ANIM || layer == LAYER_BG_ANIM || layer == LAYER_POWERUP || layer == LAYER_SPAWN_POINT) {
            SetFocus(sprite);
            return;
        }
    }
    SetFocus(nullptr);
}

void GuiManager::DragSelected(std::int32_t x, std::int32_t y) {
    if (!focus_) return;
    const SpriteLayer layer = focus_->GetLayer();
    bool moves = false;
    switch (guiMode_) {
        case GUI_EDIT_OBJECTS:
            moves = layer == LAYER_FG_ANIM || layer == LAYER_BG_ANIM;
            break;
        case GUI_EDIT_POWERUPS:
            moves = layer == LAYER_POWERUP;
            break;
        case GUI_EDIT_SPAWNS:
            moves = layer == LAYER_SPAWN_POINT;
            break;
        case GUI_EDIT_HUD:
            moves = layer == LAYER_WIDGET || layer == LAYER_HUD;
            break;
        case GUI_EDIT_AI_NODES:
            if (layer == LAYER_SPAWN_POINT) MoveAINode(focus_, x, y);
            return;
        default:
            break;
    }
    if (!moves) return;
    // The same rules as the keys': a marker stays on ground where it fits, and a map object
    // takes its saved place along.
    const Vec2i from = focus_->GetPositionInt();
    if (const std::string why = keyEditor_.PlacementProblem(*focus_, {x, y});
        !why.empty() && keyEditor_.PlacementProblem(*focus_, from).empty()) {
        keyEditor_.Refuse(why);
        return;
    }
    focus_->SetPositionInt(x, y);
    if (Map* map = engine_.GetMap(); map && guiMode_ == GUI_EDIT_OBJECTS) map->MoveAnimHome(focus_, x - from.x, y - from.y);
    // The display's layout is no part of the map.
    if (guiMode_ != GUI_EDIT_HUD) MarkMapEdited();
}

#endif  // QUORVEL_DEVELOPER
