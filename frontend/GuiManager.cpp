// The menu manager's life, screens, focus, sound and per-frame update.
#include "frontend/GuiManager.h"

#include <algorithm>
#include <cmath>

#include "common/Utf8.h"
#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "engine/media/InputManager.h"
#include "engine/media/Renderer.h"
#include "frontend/ButtonAction.h"
#include "frontend/ListSelector.h"
#include "frontend/MenuButton.h"
#include "frontend/TextBox.h"
#include "frontend/Widget.h"
#include "interfaces/EventRecords.h"
#include "interfaces/SoundId.h"

namespace {

constexpr float kEntranceSpeed = 800.0f;  // pixels per second
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The intro fades its last picture out over its last second.
constexpr float kIntroFadeStart = 2.0f;
constexpr float kIntroFadeEnd = 3.0f;
// A text box's text: black, and blue while it has the keys.
constexpr std::uint32_t kTextBoxColour = 0xFF000000;
constexpr std::uint32_t kTextBoxFocusColour = 0xFF1A4FD0;
// What stands for the end of words shortened to fit: the one-character ellipsis, in UTF-8.
const char* const kEllipsis = "\xE2\x80\xA6";
// How many blank rows of a list the arrows pass over at most: a file whose links ring round
// blank rows alone must not hold them for ever.
constexpr std::size_t kMostLinksPassed = 64;

}  // namespace

GuiManager::GuiManager(GameEngine& engine) : engine_(engine), lastUpdate_(GameClock::Instance().GetNow()) {
    EventDispatcher::Instance().AddListener(this);
}

GuiManager::~GuiManager() {
    ClearGameTips();
    EventDispatcher::Instance().RemoveListener(this);
}

// --- per frame ---

void GuiManager::Update(float /*dt*/) {
    const std::int64_t now = GameClock::Instance().GetNow();
    if (timedScreen_) {
        const float t = static_cast<float>(now - timedStart_) / 1000.0f;
        if (introRunning_ && t > kIntroFadeStart && screenRoot_ && !screenRoot_->GetChildren().empty()) {
            Sprite* last = screenRoot_->GetChildren().back();
            // Held to 0 past the end: the last update of the intro must not wrap round to opaque.
            const auto alpha = static_cast<std::uint32_t>(std::clamp((kIntroFadeEnd - t) * 255.0f, 0.0f, 255.0f));
            last->SetColour((last->GetColour() & 0x00FFFFFFu) | (alpha << 24));
        }
        if (t > timedDuration_) {
            timedScreen_ = false;
            if (tipWaiting_ && continuePrompt_) {
                continuePrompt_->SetVisible(true);
                continuePrompt_->AdvanceAnimation();
            }
            if (introRunning_) {
                ClearScreen();
                engine_.Resume();
                ShowMainMenu();
                introRunning_ = false;
            }
        }
    }

    // The menus keep their own step, on the raw clock, whatever the engine's frame time says.
    const float step = static_cast<float>(now - lastUpdate_) / 1000.0f;
    lastUpdate_ = now;
    keyEditor_.Update(step);
    for (Sprite* sprite : engine_.GetObjectList()) {
        switch (sprite->GetLayer()) {
            case LAYER_BG_ANIM:
            case LAYER_OBSTACLE:
            case LAYER_FG_ANIM:
                UpdateDrift(*sprite, step);
                break;
            case LAYER_WIDGET:
                if (auto* widget = dynamic_cast<Widget*>(sprite)) UpdateEntrance(*widget, step);
                break;
            default:
                break;
        }
    }
}

void GuiManager::UpdateEntrance(Widget& widget, float step) {
    if (!widget.IsVisible() || widget.GetLayer() != LAYER_WIDGET) return;
    const std::string entrance = widget.GetEntrance();
    if (entrance.empty()) return;
    const Vec2 velocity = widget.GetVelocity();
    const Vec2 moved{widget.GetPosition().x + velocity.x * step, widget.GetPosition().y + velocity.y * step};
    // The caption rides on its button.
    widget.MoveWithText(moved);
    const Vec2i at = widget.GetPositionInt();
    const Vec2i home = widget.GetHome();
    bool arrived = false;
    Vec2 next{0.0f, 0.0f};
    if (entrance == "RIGHT") {
        arrived = at.x <= home.x;
        next = {-kEntranceSpeed, 0.0f};
    } else if (entrance == "LEFT") {
        arrived = at.x >= home.x;
        next = {kEntranceSpeed, 0.0f};
    } else if (entrance == "TOP") {
        arrived = at.y >= home.y;
        next = {0.0f, kEntranceSpeed};
    } else if (entrance == "BOTTOM") {
        arrived = at.y <= home.y;
        next = {0.0f, -kEntranceSpeed};
    }
    if (arrived) {
        widget.MoveWithText({static_cast<float>(home.x), static_cast<float>(home.y)});
        widget.SetEntrance("");
        next = {0.0f, 0.0f};
    }
    widget.SetVelocity(next);
}

void GuiManager::UpdateDrift(Sprite& sprite, float step) {
    const Vec2 velocity = sprite.GetVelocity();
    float x = sprite.GetPosition().x + velocity.x * step;
    float y = sprite.GetPosition().y + velocity.y * step;
    const auto w = static_cast<float>(sprite.GetFrameWidth());
    const auto h = static_cast<float>(sprite.GetTextureSize().y);
    const bool left = x > kScreenWidth || y > kScreenHeight || x + w < 0.0f || y + h < 0.0f;
    const SpriteBehaviour behaviour = sprite.GetBehaviour();
    if (left && (behaviour == BEHAVE_WRAP || behaviour == BEHAVE_RESPAWN)) {
        if (x + w < 0.0f) {
            x = x + w + kScreenWidth;
        } else if (y > kScreenHeight) {
            y = y - kScreenHeight - h;
        }
        if (x > kScreenWidth) {
            x = x - kScreenWidth - w;
        } else if (y + h < 0.0f) {
            y = y + h + kScreenHeight;
        }
    }
    sprite.MoveWithText({x, y});
}

// --- screens ---

void GuiManager::ClearScreen() {
    // Whatever question the screen asked goes with it; words typed on it do not.
    leavingBy_ = BUTTON_NONE;
    KeepTypedDetails();
    // The focus's box; a focused box is its own screen, and a focused sprite that is no widget
    // (an editor's pick) belongs to no screen.
    Widget* box = screenRoot_;
    if (focus_) {
        auto* focused = dynamic_cast<Widget*>(focus_);
        box = focused ? (focused->GetParent() ? focused->GetParent() : focused) : nullptr;
    } else if (!screenRoot_) {
        return;
    }
    if (box) {
        // Copied: forgetting touches no list, but removal must see every item once.
        const std::vector<Widget*> items = box->GetChildren();
        for (Widget* item : items) {
            ForgetPointersTo(item);
            engine_.RemoveObject(item);
        }
        box->ClearChildren();
        ForgetPointersTo(box);
        engine_.RemoveObject(box);
        ResetFocus();
    }
    // The volume sliders' pieces stand beside the screen, not in its box.
    LeaveOptions();
    continuePrompt_ = nullptr;
    postMatchMenu_ = false;
}

void GuiManager::ShowHint(const std::string& text, const std::string& mark, const std::string& words) {
    if (!hintLine_) return;
    const std::string shown = text.empty() ? hintText_ : text;
    InputManager* input = engine_.GetInputManager();
    // The keys are named first: the words are the player's own and stay as they are.
    const std::string named = input ? input->NameBoundKeys(shown) : shown;
    hintLine_->SetText(FitWords(*hintLine_, named, mark, words), hintLine_->GetTextRect(),
                       hintLine_->GetTextColour());
}

std::string GuiManager::FitWords(const Sprite& where, const std::string& text, const std::string& mark,
                                 const std::string& words) const {
    const std::size_t at = mark.empty() ? std::string::npos : text.find(mark);
    if (at == std::string::npos) return text;
    const auto with = [&](const std::string& put) {
        std::string whole = text;
        // Words that end their own sentence ("CAREFUL!") take the place of the text's full stop
        // after the mark: the sentence ends once.
        const bool ownStop = !put.empty() && (put.back() == '.' || put.back() == '!' || put.back() == '?');
        const bool stopAfter = whole.compare(at + mark.size(), 1, ".") == 0;
        whole.replace(at, mark.size() + (ownStop && stopAfter ? 1 : 0), put);
        return whole;
    };
    Renderer* renderer = engine_.GetRenderer();
    const EdgeRect rect = where.GetTextRect();
    const auto fits = [&](const std::string& whole) {
        return !renderer || renderer->TextRectHeight(whole, where.GetFont(), rect.right - rect.left) <=
                                rect.bottom - rect.top;
    };
    if (fits(with(words))) return with(words);
    std::string start = words;
    while (!start.empty()) {
        EraseLastCharacter(start);
        // The ellipsis follows the last letter kept, not a space.
        while (!start.empty() && start.back() == ' ') start.pop_back();
        if (fits(with(start + kEllipsis))) break;
    }
    return with(start + kEllipsis);
}

void GuiManager::ResetFocus() {
    for (Sprite* sprite : engine_.GetObjectList()) {
        if (sprite->GetLayer() != LAYER_WIDGET || sprite->IsRemoved()) continue;
        if (auto* widget = dynamic_cast<Widget*>(sprite)) {
            SetFocus(widget);
            return;
        }
    }
    SetFocus(nullptr);
    screenRoot_ = nullptr;
}

// --- timed screens ---

void GuiManager::StartTimedScreen(float seconds) {
    timedScreen_ = true;
    timedDuration_ = seconds;
    GameClock::Instance().Update();
    timedStart_ = lastUpdate_ = GameClock::Instance().GetNow();
}

// --- focus ---

void GuiManager::SetFocus(Sprite* sprite) {
    // The line under the options' grid speaks of the control in hand (what waits for a key, what
    // a swap moved): once the focus leaves the controls, it says the screen's own words again.
    const auto onControl = [](Sprite* s) {
        const MenuButton* button = MenuButton::From(s);
        return button && ControlForButton(button->GetAction()) != CONTROL_NONE;
    };
    if (onControl(focus_) && !onControl(sprite)) ShowHint(std::string());
    if (MenuButton::From(focus_)) UnhighlightFocused();
    // A text box shows it has the keys by the colour of its text.
    const bool typing = TextBox::From(focus_) || TextBox::From(sprite);
    if (TextBox* box = TextBox::From(focus_); box && box != sprite) {
        box->SetText(box->GetText(), box->GetTextRect(), kTextBoxColour);
    }
    if (TextBox* box = TextBox::From(sprite)) box->SetText(box->GetText(), box->GetTextRect(), kTextBoxFocusColour);
    focus_ = sprite;
    if (typing) SayWhetherFull();
    if (auto* widget = dynamic_cast<Widget*>(sprite)) {
        // A box has no parent: it is the screen itself, so a later clear still finds it.
        screenRoot_ = widget->GetParent() ? widget->GetParent() : widget;
    }
    if (MenuButton::From(focus_)) HighlightFocused();
}

void GuiManager::Navigate(int direction) {
    // The level selection moves along its levels; up and down have nothing to move to there.
    if (levelSelectOpen_) {
        if (direction == NAVIGATE_LEFT) NavigateLevels(true);
        if (direction == NAVIGATE_RIGHT) NavigateLevels(false);
        return;
    }
    const GameState state = engine_.GetGameState();
    // The editor's screens are menus too: its arrows move the focus like anywhere else.
    if (state != STATE_IDLE && state != STATE_PAUSED && state != STATE_EDITING) return;
    if (TextBox::From(focus_)) {
        LeaveTextBox(direction);
        return;
    }
    const MenuButton* button = MenuButton::From(focus_);
    if (!button) return;
    if (MenuButton* next = button->GetNeighbour(direction)) {
        // A list's rows that show no entry are passed over, as Enter does nothing there; with
        // nothing but such rows that way, the focus stays.
        for (std::size_t passed = 0; next && ListSelector::IsBlankEntry(*next); ++passed) {
            next = passed < kMostLinksPassed ? next->GetNeighbour(direction) : nullptr;
        }
        if (next) SetFocus(next);
        return;
    }
    // On the map's details a button with nothing above or below leads into the text boxes: up
    // to the last, down to the first.
    if (direction != NAVIGATE_UP && direction != NAVIGATE_DOWN) return;
    const Widget* box = button->GetParent();
    if (!box || box->GetUniqueType() != UNIQUE_BOX_MAP_DETAILS) return;
    std::vector<TextBox*> fields;
    for (Widget* child : box->GetChildren()) {
        if (TextBox* field = TextBox::From(child)) fields.push_back(field);
    }
    if (!fields.empty()) SetFocus(direction == NAVIGATE_UP ? fields.back() : fields.front());
}

void GuiManager::HighlightFocused() {
    MenuButton* button = MenuButton::From(focus_);
    if (!button) return;
    // The level selection has the keys while it is open: the ship chosen underneath keeps its
    // plain picture, so the level shown is all that seems to have the focus.
    if (!levelSelectOpen_) {
        button->SetName(button->GetDownImage());
        button->SetTexture(button->GetDownTexture());
        if (menuFile_ == kCharacterSelectScreen) ShowCharacterPreview();
    }
    if (!building_) PlaySound(SOUND_MENU_CHANGE);
}

void GuiManager::UnhighlightFocused() {
    MenuButton* button = MenuButton::From(focus_);
    if (!button) return;
    button->SetName(button->GetImage());
    button->SetTexture(button->GetImageTexture());
}

void GuiManager::PressFocused() {
    if (guiMode_ == GUI_EDIT_HUD) return;
    if (MenuButton::From(focus_)) HighlightFocused();
}

// --- sound ---

void GuiManager::PlaySound(std::int32_t soundId) {
    const SoundRequest request{.play = 1, .loop = 0, .seconds = -1.0f, .soundId = soundId};
    engine_.Broadcast(GameEvent(PLAY_SOUND, &request));
}

// --- forgetting sprites ---

void GuiManager::ForgetPointersTo(const Sprite* sprite) {
    if (!sprite) return;
    if (focus_ == sprite) focus_ = nullptr;
    if (screenRoot_ == sprite) screenRoot_ = nullptr;
    if (continuePrompt_ == sprite) continuePrompt_ = nullptr;
    if (hintLine_ == sprite) hintLine_ = nullptr;
    if (progressLine_ == sprite) progressLine_ = nullptr;
    if (soundLine_ == sprite) soundLine_ = nullptr;
    for (Sprite** level : {&levelBackdrop_, &levelArrowLeft_, &levelArrowRight_}) {
        if (*level == sprite) *level = nullptr;
    }
    for (auto& [map, picture] : levelPictures_) {
        if (picture == sprite) picture = nullptr;
    }
    for (MenuButton*& button : specialButtons_) {
        if (button == sprite) button = nullptr;
    }
    for (Sprite*& item : characterItems_) {
        if (item == sprite) item = nullptr;
    }
    for (std::vector<Sprite*>* pieces : {&sfxPieces_, &musicPieces_}) {
        std::erase(*pieces, sprite);
    }
    keyEditor_.Forget(sprite);
    for (std::vector<Sprite*>* editorSprites : {&palette_, &spawnMarkers_, &powerUpMarkers_}) {
        std::erase(*editorSprites, sprite);
    }
}

void GuiManager::ForgetObject(Sprite& sprite) {
    ForgetPointersTo(&sprite);
    auto* widget = dynamic_cast<Widget*>(&sprite);
    if (!widget) return;
    if (Widget* box = widget->GetParent()) {
        box->RemoveChild(widget);
        if (auto* button = dynamic_cast<MenuButton*>(widget)) {
            for (Widget* sibling : box->GetChildren()) {
                if (auto* other = dynamic_cast<MenuButton*>(sibling)) other->ForgetNeighbour(button);
            }
        }
    }
    widget->ClearChildren();
}
