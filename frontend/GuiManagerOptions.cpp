// The options screens: the sixteen control bindings, the two volume sliders and the reset of the
// players' progress. The same code serves the main menu's options and the pause menu's.
#include <algorithm>
#include <string>

#include "common/GameLog.h"
#include "core/Sprite.h"
#include "core/SpriteDef.h"
#include "engine/GameEngine.h"
#include "engine/GameModeEntry.h"
#include "engine/MenuScreen.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/InputManager.h"
#include "engine/media/SoundManager.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/Widget.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/InputCodes.h"
#include "interfaces/SoundId.h"

namespace {

constexpr int kPiecesPerRow = 10;
constexpr int kPieceWidth = 82;
constexpr int kPieceHeight = 66;
constexpr int kPieceStep = 37;
constexpr int kPieceLeft = 243;
constexpr int kSfxRowTop = 456;
constexpr int kMusicRowTop = 488;
constexpr std::uint32_t kBlackKey = 0xFF000000;
const char* const kCaptureMark = "|";
// The grid's words for a player's four controls, in ControlAction order.
const char* const kControlWords[] = {"THRUST", "TURN LEFT", "TURN RIGHT", "SPECIAL"};

bool IsControlButton(std::int32_t action) {
    return action >= BUTTON_BIND_P1_THRUST && action <= BUTTON_BIND_P4_SPECIAL;
}

std::int32_t DeviceOfKind(int kind) {
    if (kind == PLAYER_MOUSE_INPUT) return INPUT_DEVICE_MOUSE;
    if (kind == PLAYER_GAMEPAD_INPUT) return INPUT_DEVICE_GAMEPAD;
    return INPUT_DEVICE_KEYBOARD;
}

// The keys the game answers itself in a match, whatever is bound to them: a control on one of
// them would pause the match or toggle the counters at each press. A bindings file written by
// hand may still hold one; it shows and plays as the file says, but the options never give one.
bool IsGameKey(const ControlBinding& binding) {
    if (binding.device != INPUT_DEVICE_KEYBOARD) return false;
#ifdef QUORVEL_DEVELOPER
    if (binding.button == KEY_F6 || binding.button == KEY_F7) return true;
#endif
    return binding.button == KEY_ESCAPE || binding.button == KEY_F5;
}

// "P2 TURN LEFT": the player and the grid's word for the control.
std::string ControlTitle(std::int32_t control) {
    return "P" + std::to_string((control - 1) / 4 + 1) + " " + kControlWords[(control - 1) % 4];
}

// The text that names the key bound to the control now, in the braces NameBoundKeys fills.
std::string BoundKeyMark(std::int32_t control) { return "{" + XMLDataLoader::ControlName(control) + "}"; }

// A file that could not be written, as the player finds it ("data/players/init.xml"), and the
// system's reason.
struct Unwritten {
    std::string shownPath;
    std::string why;
};

// What the options say of a change whose files could not be written: it holds only until the
// game ends, and the player should know before relying on it, and why. One reason shared by every
// file is said once.
std::string NotKept(const std::vector<Unwritten>& files, const std::string& what) {
    const bool oneWhy = std::all_of(files.begin(), files.end(),
                                    [&](const Unwritten& file) { return file.why == files.front().why; });
    std::string names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) names += i + 1 == files.size() ? " and " : ", ";
        names += files[i].shownPath + (oneWhy ? "" : " (" + files[i].why + ")");
    }
    return "Not kept: " + names + " cannot be written" + (oneWhy ? " (" + files.front().why + ")" : "") + ", so " +
           what + " lasts only until the game ends.";
}

}  // namespace

std::int32_t GuiManager::ControlForButton(std::int32_t action) {
    if (!IsControlButton(action)) return CONTROL_NONE;
    const std::int32_t index = action - BUTTON_BIND_P1_THRUST;
    const std::int32_t control = index / 4 + 1;  // 1 thrust, 2 left, 3 right, 4 special
    const std::int32_t player = index % 4 + 1;
    return 4 * (player - 1) + control;
}

std::string GuiManager::ControlLabel(std::int32_t action) {
    InputManager* input = engine_.GetInputManager();
    if (!input) return std::string();
    ControlBindings& bindings = input->GetBindings();
    auto found = bindings.find(action);
    if (found == bindings.end()) {
        // Written out by the next save of the bindings, so the file always names every control.
        found = bindings.emplace(action, ControlBinding{.action = action}).first;
    }
    return BindingLabel(found->second);
}

MenuButton* GuiManager::ControlButton(std::int32_t control) const {
    if (!screenRoot_) return nullptr;
    for (Widget* child : screenRoot_->GetChildren()) {
        MenuButton* button = MenuButton::From(child);
        if (button && ControlForButton(button->GetAction()) == control) return button;
    }
    return nullptr;
}

void GuiManager::ShowControlLabel(std::int32_t control) {
    if (MenuButton* button = ControlButton(control)) {
        button->SetText(ControlLabel(control), button->GetTextRect(), button->GetTextColour());
    }
}

void GuiManager::LoadOptionsScreen(const std::string& path) {
    if (InputManager* input = engine_.GetInputManager()) input->RefreshPads();
    LeaveOptions();
    menuFile_ = path;
    MenuScreen screen;
    const bool read = ReadScreen(path, screen);
    if (!screen.boxes.empty()) {
        for (BoxItem& item : screen.boxes.front().items) {
            if (IsControlButton(item.button_type)) item.message_message = ControlLabel(ControlForButton(item.button_type));
        }
    }
    // The buttons are kept afresh by the build: none of an earlier screen may stand in.
    specialButtons_.fill(nullptr);
    if (!read) return;
    BuildScreen(screen);

    for (const auto& [row, top] : {std::pair{&sfxPieces_, kSfxRowTop}, std::pair{&musicPieces_, kMusicRowTop}}) {
        for (int i = 0; i < kPiecesPerRow; ++i) {
            Sprite* piece = engine_.CreateObject(SpriteDef{.image = kVolumePieceImage,
                                                           .textureWidth = kPieceWidth,
                                                           .textureHeight = kPieceHeight,
                                                           .frameWidth = kPieceWidth,
                                                           .fps = 0,
                                                           .position = {kPieceLeft + kPieceStep * i, top},
                                                           .colourKey = kBlackKey,
                                                           .layer = LAYER_MENU_OVERLAY});
            if (piece) row->push_back(piece);
        }
    }
    LayoutVolumePieces();
    ShowResetConfirm(false);
}

void GuiManager::LeaveOptions() {
    controlsListMode_ = false;
    soundSliderMode_ = false;
    capturePending_ = false;
    resetConfirmShown_ = false;
    for (std::vector<Sprite*>* pieces : {&sfxPieces_, &musicPieces_}) {
        for (Sprite* piece : *pieces) engine_.RemoveObject(piece);
        pieces->clear();
    }
}

void GuiManager::BeginRebind() {
    MenuButton* button = MenuButton::From(focus_);
    // Only a rebind button has a control to bind: a wait for any other would swallow every key.
    if (!button || !IsControlButton(button->GetAction())) return;
    capturePending_ = true;
    button->SetText(kCaptureMark, button->GetTextRect(), button->GetTextColour());
    ShowHint(ControlTitle(ControlForButton(button->GetAction())) +
                    ": press its new key, button or stick. Esc cancels; F5 and Esc are the game's own keys.");
}

void GuiManager::ConfigureControls(const InputEvent& input, int kind) {
    if (input.state == INPUT_PRESSED) return;
    // The developer build reports the cursor of a button that stays up: nobody pressed anything.
    if (input.state != INPUT_RELEASED && input.state != INPUT_HELD) return;
    MenuButton* button = MenuButton::From(focus_);
    const std::int32_t control = button ? ControlForButton(button->GetAction()) : CONTROL_NONE;
    InputManager* manager = engine_.GetInputManager();
    if (control == CONTROL_NONE || !manager) {
        capturePending_ = false;
        ShowHint(std::string());
        WriteGameLog("Control binding given up: the focus is on no rebind button");
        return;
    }

    const ControlBinding wanted{.action = control,
                                .device = DeviceOfKind(kind),
                                .button = input.button,
                                .value = input.value,
                                .deviceNumber = input.deviceNumber};
    // Esc is the way back everywhere in the menus: here it takes back the wait, and the control
    // keeps what it had.
    if (wanted.device == INPUT_DEVICE_KEYBOARD && wanted.button == KEY_ESCAPE) {
        capturePending_ = false;
        ShowControlLabel(control);
        ShowHint(std::string());
        return;
    }
    if (IsGameKey(wanted)) {
        PlaySound(SOUND_SPEC_NOAMMO);
        ShowHint(KeyLabel(wanted.button) + " is the game's own key: press another for " + ControlTitle(control) +
                        ". Esc cancels.");
        return;
    }

    // No input serves two controls: one that another control has moves here, and that control
    // takes the input this one had (never one of the game's own keys, which only a file written
    // by hand gives).
    ControlBindings& bindings = manager->GetBindings();
    const ControlBinding had = bindings[control];
    const ControlAction other = InputManager::FindBinding(
        bindings, InputCode{wanted.device, wanted.button, wanted.value, wanted.deviceNumber},
        static_cast<ControlAction>(control));
    bindings[control] = wanted;
    std::string hint;
    if (other != CONTROL_NONE) {
        ControlBinding given = IsGameKey(had) ? ControlBinding{} : had;
        given.action = other;
        bindings[other] = given;
        ShowControlLabel(other);
        hint = BoundKeyMark(control) + " moved from " + ControlTitle(other) + " to " + ControlTitle(control) + "; " +
               ControlTitle(other) + " now has " + BoundKeyMark(other) + ".";
    }
    ShowControlLabel(control);
    XMLDataLoader* loader = engine_.GetDataLoader();
    const SaveAnswer saved = loader ? loader->SaveControls(bindings, InputManager::kBindingsFile) : SaveAnswer{};
    if (!saved) {
        hint = NotKept({{ShownPath(InputManager::kBindingsFile), saved.why}}, "this key") +
               (hint.empty() ? "" : " " + hint);
    }
    capturePending_ = false;
    ShowHint(hint);
}

void GuiManager::ChangeVolume(bool up) {
    const MenuButton* button = MenuButton::From(focus_);
    SoundManager* sound = engine_.GetSoundManager();
    if (!button || !sound) return;
    const int step = up ? 1 : -1;
    if (button->GetAction() == BUTTON_SFX_VOLUME) {
        int level = sound->GetSfxVolume() + step;
        engine_.Broadcast(GameEvent(SET_SFX_VOLUME, &level));
    } else if (button->GetAction() == BUTTON_MUSIC_VOLUME) {
        int level = sound->GetMusicVolume() + step;
        engine_.Broadcast(GameEvent(SET_MUSIC_VOLUME, &level));
    }
    LayoutVolumePieces();
    const bool slider = button->GetAction() == BUTTON_SFX_VOLUME || button->GetAction() == BUTTON_MUSIC_VOLUME;
    // Said under the sliders, where the player looks while changing one; a change that is kept
    // puts the line's own words back.
    if (!slider || !soundLine_) return;
    const std::string said = sound->AreLevelsKept()
                                 ? soundText_
                                 : NotKept({{ShownPath(SoundManager::kVolumeFile), sound->WhyLevelsNotKept()}},
                                           "this volume");
    soundLine_->SetText(said, soundLine_->GetTextRect(), soundLine_->GetTextColour());
}

void GuiManager::LayoutVolumePieces() {
    const SoundManager* sound = engine_.GetSoundManager();
    const int sfx = sound ? sound->GetSfxVolume() : 0;
    const int music = sound ? sound->GetMusicVolume() : 0;
    // By the rows' own lengths: a piece that could not be made leaves its row short.
    for (std::size_t i = 0; i < sfxPieces_.size(); ++i) sfxPieces_[i]->SetVisible(static_cast<int>(i) < sfx);
    for (std::size_t i = 0; i < musicPieces_.size(); ++i) musicPieces_[i]->SetVisible(static_cast<int>(i) < music);
}

void GuiManager::ShowResetConfirm(bool show) {
    resetConfirmShown_ = show;
    // What an earlier reset did gives way to what this one would do.
    if (show && progressLine_) {
        progressLine_->SetText(progressText_, progressLine_->GetTextRect(), progressLine_->GetTextColour());
    }
    for (const std::int32_t action : {BUTTON_RESET_QUESTION, BUTTON_RESET_YES, BUTTON_RESET_NO}) {
        MenuButton* button = GetSpecialButton(action);
        if (!button) continue;
        button->SetVisible(show);
        // A hidden sprite still draws its text: the captions go and come with the buttons.
        button->SetDrawText(show && !button->GetText().empty());
    }
}

void GuiManager::ResetProgress() {
    // The modes write their records themselves, behind the plug-in wall: a file one cannot write
    // it tells while it resets.
    std::vector<std::pair<std::string, std::string>> byModes;
    notKeptByModes_ = &byModes;
    for (auto& [key, entry] : engine_.GetModeMap()) {
        if (GameMode* mode = entry.GetMode()) mode->ResetBestResult();
    }
    notKeptByModes_ = nullptr;
    std::vector<Unwritten> notKept;
    for (const auto& [path, why] : byModes) notKept.push_back({ShownPath(path), why});
    Settings& settings = engine_.GetSettings();
    settings.firsttime = 1;
    if (XMLDataLoader* loader = engine_.GetDataLoader()) {
        const SaveAnswer saved = loader->SaveSettings(settings, kSettingsFile);
        if (!saved) notKept.push_back({ShownPath(kSettingsFile), saved.why});
    }
    if (!progressLine_) return;
    const std::string said =
        notKept.empty() ? "Progress reset: every best time and score is cleared, and the next game starts as the first."
                        : NotKept(notKept, "this reset");
    progressLine_->SetText(said, progressLine_->GetTextRect(), progressLine_->GetTextColour());
}
