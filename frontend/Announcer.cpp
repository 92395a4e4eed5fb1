#include "frontend/Announcer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/InputManager.h"
#include "engine/media/Renderer.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/GameMode.h"
#include "interfaces/InputCodes.h"
#include "interfaces/PlayerAttr.h"

namespace {

// Key codes a pad input is turned into.
constexpr std::uint32_t kKeyEscape = 1;
constexpr std::uint32_t kKeyEnter = 28;
constexpr std::uint32_t kKeyUp = 200;
constexpr std::uint32_t kKeyLeft = 203;
constexpr std::uint32_t kKeyRight = 205;
constexpr std::uint32_t kKeyDown = 208;

// The strips and their signs: the picture, its size, one frame, frames per second.
struct StripPicture {
    const char* image;
    int width;
    int height;
    int frameWidth;
    int frameHeight;
};
constexpr StripPicture kButtonStrip{"./data/announcer/buttonpressingstrip.png", 870, 794, 290, 397};
constexpr StripPicture kAnnouncerStrip{"./data/announcer/announcerstrip.png", 870, 1191, 290, 397};
constexpr StripPicture kGoSign{"./data/announcer/announcerGO.png", 105, 79, 105, 79};
constexpr StripPicture kStopSign{"./data/announcer/announcerSTOP.png", 105, 79, 105, 79};
constexpr int kStripFps = 10;
constexpr std::uint32_t kStripColourKey = 0xFFFFF000;
// Where the strips wait, hidden, before their first screen.
constexpr int kParkedAt = 1000;
// The sign's place on the strip.
constexpr Vec2 kSignOffset{85.0f, 307.0f};

// Where a dismissed screen's strip goes, and how fast: slower when the screen ends by itself.
constexpr Vec2i kOffScreen{1024, 200};
constexpr float kAutoDismissSpeed = 400.0f;
constexpr float kKeyDismissSpeed = 800.0f;

// Elements slide in at this speed; fades in and out take this long.
constexpr float kSlideSpeed = 800.0f;
constexpr float kFadeSeconds = 0.2f;

// Confetti: not before the screen's clock passes this, and then at most one pair per interval
// of the raw clock.
constexpr float kConfettiDelay = 1.0f;
constexpr std::int64_t kConfettiIntervalMs = 50;

constexpr std::uint32_t kTextColour = 0xFFFFFFFF;
constexpr int kPlayers = 4;

bool IsText(const std::string& type) {
    static const char* const kTypes[] = {"HIGH_TIME",      "GOLD_TIME",      "SILVER_TIME",    "BRONZE_TIME",
                                         "HIGH_SCORE",     "GOLD_SCORE",     "SILVER_SCORE",   "BRONZE_SCORE",
                                         "TIME_ADD_INFO1", "TIME_ADD_INFO2", "TIME_ADD_INFO3", "SCORE_ADD_INFO4"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// The player (1..4) a P<k>_SCORE or P<k>_TIME type names and whether it is the time; 0 for any
// other type.
int PlayerOfType(const std::string& type, bool& time) {
    for (int k = 1; k <= kPlayers; ++k) {
        const std::string p = "P" + std::to_string(k);
        if (type == p + "_SCORE") {
            time = false;
            return k;
        }
        if (type == p + "_TIME") {
            time = true;
            return k;
        }
    }
    return 0;
}

// Each axis has arrived once the position has reached or passed the target, coming from the start.
bool Arrived(float target, float start, float position) {
    return (target <= start && position <= target) || (target >= start && position >= target);
}

void SetUpStrip(GameEngine& engine, Sprite& sprite, const StripPicture& picture) {
    engine.InitSpriteGrid(&sprite, picture.image, picture.width, picture.height, picture.frameWidth,
                          picture.frameHeight, kStripFps, kParkedAt, kParkedAt, 0, 0, 1.0f, 1.0f, kStripColourKey);
    sprite.SetUseRawClock(true);
    sprite.SetVisible(false);
}

}  // namespace

Announcer::Announcer(GameEngine& engine)
    : engine_(engine),
      buttonStrip_(std::make_unique<Sprite>()),
      announcerStrip_(std::make_unique<Sprite>()),
      goStop_{std::make_unique<Sprite>(), std::make_unique<Sprite>()} {
    for (Sprite* strip : {buttonStrip_.get(), announcerStrip_.get(), goStop_[0].get(), goStop_[1].get()}) {
        strip->SetVisible(false);
    }
    EventDispatcher::Instance().AddListener(this);
    lastConfetti_ = GameClock::Instance().GetNow();
}

Announcer::~Announcer() { EventDispatcher::Instance().RemoveListener(this); }

void Announcer::Init() {
    SetUpStrip(engine_, *buttonStrip_, kButtonStrip);
    SetUpStrip(engine_, *announcerStrip_, kAnnouncerStrip);
    SetUpStrip(engine_, *goStop_[0], kGoSign);
    SetUpStrip(engine_, *goStop_[1], kStopSign);
    ShowStrip(0);
}

// --- requests and input ---

void Announcer::OnEvent(const GameEvent& event) {
    switch (event.kind) {
        case PLAYER_KEYBOARD_INPUT:
            OnKey(event);
            break;
        case PLAYER_GAMEPAD_INPUT: {
            const InputEvent* pad = event.Record<InputEvent>();
            if (!pad || engine_.GetGameState() == STATE_RUNNING) return;
            std::uint32_t key = 0;
            if (pad->button == PAD_AXIS_X && pad->value != 0) key = pad->value < 0 ? kKeyLeft : kKeyRight;
            if (pad->button == PAD_AXIS_Y && pad->value != 0) key = pad->value < 0 ? kKeyUp : kKeyDown;
            // A bound control outranks the stick: special is Esc, thrust is Enter.
            if (const InputManager* input = engine_.GetInputManager()) {
                const int action = input->FindPadAction(pad->button, pad->deviceNumber);
                if (action >= kFirstControl && action <= kLastControl) {
                    if (action % 4 == 0) key = kKeyEscape;
                    if (action % 4 == 1) key = kKeyEnter;
                }
            }
            if (key == 0) return;
            OnDismissInput({PLAYER_GAMEPAD_INPUT, pad->button, pad->deviceNumber}, pad->state);
            break;
        }
        case ANNOUNCER_SHOW:
            if (const AnnounceRequest* request = event.Record<AnnounceRequest>()) ShowScreen(*request);
            break;
        case ANNOUNCER_HIDE:
            if (const AnnounceRequest* request = event.Record<AnnounceRequest>()) HideScreen(*request);
            break;
        case FILE_NOT_KEPT:
            // Only a match's own save counts (a puzzle mode's records at its end): a reset in the
            // options is said there.
            if (const NotKeptFile* file = event.Record<NotKeptFile>();
                file && engine_.GetGameState() == STATE_RUNNING) {
                notKept_ = file->why;
            }
            break;
        case ANNOUNCER_STRIP:
            if (const AnnounceRequest* request = event.Record<AnnounceRequest>()) {
                ShowStrip(0);
                ShowScreen(*request);
                displayTime_ = kRestingStrip;
            }
            break;
        default:
            break;
    }
}

void Announcer::OnKey(const GameEvent& event) {
    if (const InputEvent* key = event.Record<InputEvent>()) {
        OnDismissInput({PLAYER_KEYBOARD_INPUT, key->button, key->deviceNumber}, key->state);
    }
}

void Announcer::OnDismissInput(const InputId& input, int state) {
    if (!skippable_ || !canSkip_) return;
    // The screen goes when a key comes up, and only one that went down since the screen could be
    // skipped: players still on their flying keys as a match ends, or tapping on while the board
    // comes in, would otherwise skip it unread.
    const auto armed = std::find(armed_.begin(), armed_.end(), input);
    if (state == INPUT_PRESSED) {
        if (armed == armed_.end()) armed_.push_back(input);
        return;
    }
    if (armed == armed_.end()) return;
    const bool endScreen = !isStartScreen_;
    HideElements();
    HideScreen(AnnounceRequest{.targetX = kOffScreen.x, .targetY = kOffScreen.y, .speed = kKeyDismissSpeed});
    if (endScreen) LeadOn();
}

void Announcer::LeadOn() {
    GameMode* mode = engine_.GetCurrentMode();
    if (mode && mode->NextLevel()) {
        engine_.RestartMatch();
    } else if (showPostMatchMenu_) {
        showPostMatchMenu_();
    }
}

// --- screens ---

void Announcer::ShowScreen(const AnnounceRequest& request) {
    HideElements();
    ClearElements();
    armed_.clear();
    confetti_ = false;
    currentStrip_ = nullptr;
    stripState_ = STRIP_SLIDING_IN;
    // A game already paused (the match start waits paused behind its screens) is not paused
    // again: that would count the time it has stood so far as played once the screen goes.
    if (engine_.GetGameState() != STATE_PAUSED) engine_.Pause();

    buttonStrip_->SetVisible(false);
    announcerStrip_->SetVisible(false);
    currentStrip_ = request.stripKind == 1 ? announcerStrip_.get() : buttonStrip_.get();
    if (!request.screenFile.empty()) BuildScreen(request.screenFile);

    stripTarget_ = {static_cast<float>(request.targetX), static_cast<float>(request.targetY)};
    stripStart_ = {static_cast<float>(request.startX), static_cast<float>(request.startY)};
    Vec2 velocity = SubVec2(stripTarget_, stripStart_);
    Normalise(velocity);
    currentStrip_->SetPosition(stripStart_);
    currentStrip_->SetVelocity(ScaleVec2(velocity, request.speed));
    currentStrip_->SetVisible(true);
    isStartScreen_ = request.isStartScreen != 0;
    skippable_ = request.skippable != 0;
}

void Announcer::HideScreen(const AnnounceRequest& request) {
    confetti_ = false;
    skippable_ = false;
    armed_.clear();
    // A screen taken away by request stops its timetable too, or its time running out would end
    // it a second time.
    HideElements();
    ClearElements();
    if (stripState_ != STRIP_IDLE && currentStrip_) {
        stripState_ = STRIP_SLIDING_OUT;
        stripTarget_ = {static_cast<float>(request.targetX), static_cast<float>(request.targetY)};
        stripStart_ = currentStrip_->GetPosition();
        Vec2 velocity = SubVec2(stripTarget_, stripStart_);
        Normalise(velocity);
        currentStrip_->SetVelocity(ScaleVec2(velocity, request.speed));
        currentStrip_->SetVisible(true);
        ShowStrip(1);
    }
    engine_.Resume();
}

void Announcer::ShowStrip(int which) {
    goStop_[0]->SetVisible(false);
    goStop_[1]->SetVisible(false);
    if (which == 0) activeSign_ = -1;
    if (which == 1) activeSign_ = 0;
    if (which == 2) activeSign_ = 1;
    if (activeSign_ == -1) return;
    goStop_[static_cast<std::size_t>(activeSign_)]->SetVisible(true);
    PlaceSign();
}

void Announcer::PlaceSign() {
    if (activeSign_ == -1 || !currentStrip_) return;
    goStop_[static_cast<std::size_t>(activeSign_)]->SetPosition(AddVec2(currentStrip_->GetPosition(), kSignOffset));
}

Sprite* Announcer::GetActiveStrip() const {
    return activeSign_ == -1 ? nullptr : goStop_[static_cast<std::size_t>(activeSign_)].get();
}

void Announcer::OnStripArrived() {
    stripState_ = STRIP_RESTING;
    GameClock::Instance().Update();
    displayClock_ = 0.0f;
    showing_ = true;
}

void Announcer::HideElements() {
    for (const std::unique_ptr<Sprite>& sprite : elementSprites_) {
        sprite->SetVisible(false);
        if (!sprite->GetText().empty()) sprite->SetDrawText(false);
    }
    displayClock_ = 0.0f;
    showing_ = false;
}

void Announcer::ClearElements() {
    displayTime_ = 0.0f;
    canSkip_ = false;
    autoDismiss_ = true;
    Renderer* renderer = engine_.GetRenderer();
    for (const std::unique_ptr<Sprite>& sprite : elementSprites_) {
        if (renderer) renderer->ReleaseTexture(sprite->GetTexture());
    }
    elementSprites_.clear();
    screen_.elements.clear();
}

// --- the frame ---

void Announcer::Update(float dt) {
    if (currentStrip_ && currentStrip_->IsVisible()) {
        Vec2 position = AddVec2(currentStrip_->GetPosition(), ScaleVec2(currentStrip_->GetVelocity(), dt));
        currentStrip_->SetPosition(position);
        PlaceSign();
        const bool arrived = Arrived(stripTarget_.x, stripStart_.x, position.x) &&
                             Arrived(stripTarget_.y, stripStart_.y, position.y);
        if (!showing_ && arrived) {
            if (stripState_ == STRIP_SLIDING_IN) {
                currentStrip_->SetVelocity(0.0f, 0.0f);
                currentStrip_->SetPosition(stripTarget_);
                PlaceSign();
                // The main menu's strip has no timetable: it simply rests.
                if (displayTime_ != kRestingStrip) {
                    OnStripArrived();
                    ShowStrip(2);
                }
            } else if (stripState_ == STRIP_SLIDING_OUT) {
                currentStrip_->SetVelocity(0.0f, 0.0f);
                currentStrip_->SetVisible(false);
                stripState_ = STRIP_IDLE;
                ShowStrip(0);
            }
        }
    }

    bool leadOn = false;
    if (showing_) {
        displayClock_ += dt;
        const float clock = displayClock_;
        for (std::size_t i = 0; i < elementSprites_.size(); ++i) {
            Sprite& sprite = *elementSprites_[i];
            const AnnounceElement& element = screen_.elements[i];
            const float start = element.displaystart;
            const float end = element.displaystart + element.displaytime;

            // Shown on the open window (start, end); a fading exit keeps it until it is clear.
            if (start < clock && clock < end) {
                sprite.SetVisible(true);
                if (!sprite.GetText().empty()) sprite.SetDrawText(true);
                if (sprite.GetName() == kGoPicture) ShowStrip(1);
            } else {
                bool hide = true;
                if (clock >= end && element.exit == "FADE") {
                    const float alpha = std::clamp(1.0f - (clock - end) / kFadeSeconds, 0.0f, 1.0f);
                    SetAlpha(sprite, alpha);
                    hide = alpha == 0.0f;
                }
                if (hide) {
                    sprite.SetVisible(false);
                    if (!sprite.GetText().empty()) sprite.SetDrawText(false);
                }
            }

            // The way in: a slide toward home at a fixed speed, set exactly on home once there
            // (on whole pixels), or a fade.
            // A number written on a plate travels with the plate.
            if (sprite.IsVisible() && clock < end) {
                sprite.MoveWithText(AddVec2(sprite.GetPosition(), ScaleVec2(sprite.GetVelocity(), dt)));
                const Vec2i at = sprite.GetPositionInt();
                const Vec2 home{static_cast<float>(element.coordX), static_cast<float>(element.coordY)};
                Vec2 velocity{0.0f, 0.0f};
                const std::string& entrance = element.entrance;
                if (entrance == "RIGHT") {
                    if (at.x > element.coordX) velocity = {-kSlideSpeed, 0.0f};
                    else sprite.MoveWithText(home);
                } else if (entrance == "LEFT") {
                    if (at.x < element.coordX) velocity = {kSlideSpeed, 0.0f};
                    else sprite.MoveWithText(home);
                } else if (entrance == "TOP") {
                    if (at.y < element.coordY) velocity = {0.0f, kSlideSpeed};
                    else sprite.MoveWithText(home);
                } else if (entrance == "BOTTOM") {
                    if (at.y > element.coordY) velocity = {0.0f, -kSlideSpeed};
                    else sprite.MoveWithText(home);
                } else if (entrance == "FADE") {
                    SetAlpha(sprite, std::min((clock - start) / kFadeSeconds, 1.0f));
                }
                sprite.SetVelocity(velocity);
            }

            // Confetti comes with the winner's picture, from its second second on; the first
            // element to ask in a frame throws it, at most once per interval.
            const std::int64_t now = GameClock::Instance().GetNow();
            if (confetti_ && clock > kConfettiDelay && now - lastConfetti_ > kConfettiIntervalMs) {
                lastConfetti_ = now;
                ThrowConfetti();
            }
        }

        if (displayTime_ != kRestingStrip && clock > displayTime_ && autoDismiss_) {
            // An end screen that ends by itself leads on as a key would; otherwise the decided
            // match would run on under nothing.
            leadOn = !isStartScreen_;
            HideElements();
            HideScreen(AnnounceRequest{.targetX = kOffScreen.x, .targetY = kOffScreen.y, .speed = kAutoDismissSpeed});
        }
    }

    // A screen that does not end by itself may be skipped by a key once its time has run out.
    if (displayClock_ > displayTime_ && !autoDismiss_) canSkip_ = true;

    // Last: leading on may restart the match, which steps the announcer again.
    if (leadOn) LeadOn();
}

void Announcer::SetAlpha(Sprite& sprite, float alpha) {
    std::uint32_t colour = sprite.GetColour();
    ScaleColour(colour, 0xFFFFFFFFu, -1.0f, -1.0f, -1.0f, alpha);
    sprite.SetColour(colour);
    // Words fade with their element.
    std::uint32_t textColour = sprite.GetTextColour();
    ScaleColour(textColour, 0xFFFFFFFFu, -1.0f, -1.0f, -1.0f, alpha);
    sprite.SetTextColour(textColour);
}

void Announcer::ThrowConfetti() {
    // The random values are drawn in this order: left burst across, left up, right across, right up.
    ConfettiRequest left{.x = 156, .y = 97};
    left.vx = -static_cast<float>(std::rand() % 40);
    left.vy = -static_cast<float>(std::rand() % 20) - 80.0f;
    engine_.Broadcast(GameEvent(CONFETTI_BURST, &left));
    ConfettiRequest right{.x = 612, .y = 213};
    right.vx = static_cast<float>(std::rand() % 60);
    right.vy = -static_cast<float>(std::rand() % 20) - 80.0f;
    engine_.Broadcast(GameEvent(CONFETTI_BURST, &right));
}

void Announcer::Draw() {
    Renderer* renderer = engine_.GetRenderer();
    if (!renderer) return;
    if (currentStrip_) renderer->DrawSprite(*currentStrip_);
    if (Sprite* sign = GetActiveStrip()) renderer->DrawSprite(*sign);
    for (const std::unique_ptr<Sprite>& sprite : elementSprites_) renderer->DrawSprite(*sprite);
}

// --- building a screen and the score board ---

void Announcer::BuildScreen(const std::string& file) {
    // Whatever the last screen left goes first, so the two element lists stay in step.
    ClearElements();
    confetti_ = false;
    // Said by this screen or by none: the next match starts without it.
    const std::string notKept = std::exchange(notKept_, std::string());
    if (XMLDataLoader* loader = engine_.GetDataLoader()) loader->LoadAnnounceScreen(screen_, file);
    displayTime_ = screen_.displaytime;
    canSkip_ = screen_.canskip != 0;
    autoDismiss_ = screen_.auto_dis != 0;

    GameMode* mode = engine_.GetCurrentMode();
    const int winner = mode ? mode->GetWinner() : -1;
    const int players = static_cast<int>(engine_.GetPlayerCount());
    for (AnnounceElement& element : screen_.elements) {
        const std::string& type = element.type;
        if (type == "TROPHY") {
            element.image = mode ? mode->GetAwardImage() : std::string();
        } else if (type == "WINNER_ICON") {
            element.image = winner >= 0 && winner < kPlayers
                                ? "./data/announcer/scoreboard/" + std::to_string(winner + 1) + ".png"
                                : std::string();
        } else if (type == "WINNER_PROFILE") {
            element.image = WinPicture(winner);
            confetti_ = true;
        } else if (type == "NOT_KEPT" && notKept.empty()) {
            // A best that was kept changes nothing on the board: not even the note's plate shows.
            element.image.clear();
        } else if (type == "MAZE_PLUS_SCORE") {
            const int plus = mode ? mode->GetAddInfo(4) : 0;
            element.image = plus >= 1 && plus <= 3 ? "./data/gamemodes/Maze/Maze_plus" + std::to_string(plus) + ".png"
                                                   : std::string();
        }

        auto sprite = std::make_unique<Sprite>();
        engine_.InitSprite(sprite.get(), element.image, element.width, element.height, element.framewidth,
                           element.fps, element.coordX, element.coordY, element.framewidth / 2, element.height, 1.0f,
                           1.0f, element.alpha);
        // On the strips' clock: a screen holds the game, and its game time, still while it shows.
        sprite->SetUseRawClock(true);
        sprite->SetVisible(false);

        std::string text;
        bool hasText = false;
        bool numbers = true;  // in the time font, which has digits, the colon and the dash
        bool time = false;
        if (IsText(type)) {
            hasText = true;
            int value = 0;
            if (mode) {
                if (type == "HIGH_TIME" || type == "HIGH_SCORE") value = mode->GetBestResult();
                if (type == "GOLD_TIME" || type == "GOLD_SCORE") value = mode->GetGoldThreshold();
                if (type == "SILVER_TIME" || type == "SILVER_SCORE") value = mode->GetSilverThreshold();
                if (type == "BRONZE_TIME" || type == "BRONZE_SCORE") value = mode->GetBronzeThreshold();
                if (type == "TIME_ADD_INFO1") value = mode->GetAddInfo(0);
                if (type == "TIME_ADD_INFO2") value = mode->GetAddInfo(1);
                if (type == "TIME_ADD_INFO3") value = mode->GetAddInfo(2);
                if (type == "SCORE_ADD_INFO4") value = mode->GetAddInfo(3);
            }
            const bool asTime = type.find("TIME") != std::string::npos;
            text = asTime ? FormatTime(value) : IntToText(value);
        } else if (const int k = PlayerOfType(type, time); k != 0) {
            hasText = true;
            const int player = k - 1;
            if (players > player) {
                const int value = static_cast<int>(engine_.GetPlayerAttr(time ? ATTR_TIME : ATTR_LIVES, player));
                text = time ? FormatTime(value) : IntToText(value);
            } else {
                text = time ? "-:--" : "--";
            }
        } else if (type == "NOT_KEPT") {
            // What a match writes is a puzzle mode's records: what it could not keep is the best,
            // in the board's own words where it has some (a board that shows no best).
            hasText = !notKept.empty();
            numbers = false;
            if (hasText) {
                text = "Not kept (" + notKept + "): " +
                       (element.text.empty() ? "the best lasts only until the game ends." : element.text);
            }
        } else if (!element.text.empty()) {
            // Words, naming the keys bound now: a lesson that says which key does what stays
            // true after the player rebinds it.
            hasText = true;
            numbers = false;
            const InputManager* input = engine_.GetInputManager();
            text = input ? input->NameBoundKeys(element.text) : element.text;
        }
        if (hasText) {
            EdgeRect rect{.top = element.coordY,
                          .bottom = element.coordY + element.height,
                          .left = element.coordX,
                          .right = element.coordX + element.width};
            if (type == "NOT_KEPT") {
                // A sentence that must fit under the best, in the compact font of the menus' lines.
                sprite->SetFont(kSmallFontSelector);
                rect = NoteArea(text, rect);
            }
            sprite->SetText(text, rect, kTextColour);
            sprite->SetUseTimeFont(numbers);
            sprite->SetDrawText(false);  // the timetable shows it
        }

        // Where the way in starts; a number starts there with its plate.
        const std::string& entrance = element.entrance;
        const auto startAt = [&sprite](int x, int y) {
            sprite->MoveWithText({static_cast<float>(x), static_cast<float>(y)});
        };
        if (entrance == "LEFT") startAt(-element.width, element.coordY);
        if (entrance == "RIGHT") startAt(1024, element.coordY);
        if (entrance == "TOP") startAt(element.coordX, -element.height);
        if (entrance == "BOTTOM") startAt(element.coordX, 768);
        elementSprites_.push_back(std::move(sprite));
    }
}

EdgeRect Announcer::NoteArea(const std::string& text, const EdgeRect& plate) {
    // The plate is as tall as the longest note (the system's widest reason) with room to spare
    // below its lines for their descenders; a shorter note stands in its middle, not in its top
    // corner. The renderer lays a text this far in from its rectangle's top and clips it this far
    // in from its bottom: the lines, not the rectangle, are centred, and they may reach down to
    // the plate's lower edge.
    constexpr int kSide = 6;  // clear of the plate's border
    constexpr int kAbove = 5;
    constexpr int kBelow = 10;
    EdgeRect area{.top = plate.top - kAbove,
                  .bottom = plate.bottom + kBelow,
                  .left = plate.left + kSide,
                  .right = plate.right - kSide};
    Renderer* renderer = engine_.GetRenderer();
    if (!renderer) return area;
    const int lines = renderer->TextRectHeight(text, kSmallFontSelector, area.right - area.left) - kAbove - kBelow;
    area.top += std::max(0, (plate.bottom - plate.top - lines) / 2);
    return area;
}

std::string Announcer::FormatTime(int seconds) {
    seconds = std::max(seconds, 0);
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string Announcer::IntToText(int value) { return std::to_string(value); }

std::string Announcer::WinPicture(int winner) {
    static const char* const kPictures[] = {"kittywins", "petewins",   "gastrowins", "blarfwins",
                                            "profwins",  "strikewins", "samuiwins",  "raidwins"};
    if (winner < 0 || winner >= static_cast<int>(engine_.GetPlayerCount())) return std::string();
    const int character = engine_.GetPlayerStats()->GetCharacter(winner);
    if (character < 0 || character >= static_cast<int>(std::size(kPictures))) return std::string();
    return std::string("./data/announcer/scoreboard/") + kPictures[character] + ".png";
}
