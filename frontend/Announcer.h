#pragma once
// Short announcements over the arena: the start screen of a match, the end screen with its score
// board, and the button-pressing strip that rests beside the main menu. A large animated strip
// slides in; once it has arrived the screen's elements (pictures and texts from an announcer
// screen file) come and go on their own timetable. Two small signs ride on the strip: STOP while
// the announcement holds the match, GO when it lets it go on. The match is paused while a screen
// shows and resumed when it hides; a dismissed end screen leads on to the next level or to the
// post-match menu.
//
// The menus ask for screens by event (ANNOUNCER_SHOW, ANNOUNCER_HIDE, ANNOUNCER_STRIP with an
// AnnounceRequest); keys and pads dismiss them. One per game, made by the front end at its place
// in the engine's creation order; the last listener of the managers.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "engine/AnnounceScreen.h"
#include "interfaces/EventListener.h"
#include "interfaces/EventRecords.h"

class GameEngine;
class Sprite;

class Announcer final : public EventListener {
public:
    enum StripState : int {
        STRIP_IDLE = 0,         // hidden
        STRIP_SLIDING_IN = 1,   // on its way in; also where the main menu's strip rests
        STRIP_RESTING = 2,      // arrived: the screen's timetable runs
        STRIP_SLIDING_OUT = 3,  // on its way out, GO riding along
    };
    // The strip's own display time when it only rests, with no timetable.
    static constexpr float kRestingStrip = -1.0f;
    // The element picture whose appearance shows the GO sign.
    static constexpr const char* kGoPicture = "./data/announcer/Go.png";

    // Listens from here on; the strips are made by Init.
    explicit Announcer(GameEngine& engine);
    ~Announcer() override;
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // The two large strips and the GO and STOP signs, hidden, with no sign active.
    void Init();

    void OnEvent(const GameEvent& event) override;
    // A key (or pad input made into one) ends a screen that may be skipped by now when it comes
    // up; any key will do, but only one that went down while the screen could already be
    // skipped: a key held since the match, or pressed while the screen still holds keys off, is
    // let go without effect.
    void OnKey(const GameEvent& event);
    // One frame on the raw clock (seconds): the strip moves, the elements keep their timetable,
    // confetti flies, and a screen whose time is up ends by itself.
    void Update(float dt);

    // Brings a screen in: pauses the match, picks the strip, builds the file's elements (hidden),
    // and starts the strip from the request's start toward its target. A screen still showing is
    // replaced: its timetable stops and its elements go first.
    void ShowScreen(const AnnounceRequest& request);
    // Takes the screen away: its elements go, the strip slides from where it is toward the
    // request's target with GO riding along, and the match is resumed. With nothing shown only
    // the resume is done.
    void HideScreen(const AnnounceRequest& request);
    // 0 no sign, 1 GO, 2 STOP (other values keep the sign there is); a shown sign sits on the
    // strip in use.
    void ShowStrip(int which);

    // What the renderer draws, on top of everything else: the strip in use, the shown sign, then
    // every element sprite in order.
    Sprite* GetCurrentStrip() const { return currentStrip_; }
    Sprite* GetActiveStrip() const;
    const std::vector<std::unique_ptr<Sprite>>& GetElementSprites() const { return elementSprites_; }
    void Draw();

    // Reads a screen file into the screen record and makes one hidden sprite per element, filled
    // from the current mode and the players where its type says so: the score board. A NOT_KEPT
    // element says, in the small font, that the best was not kept and why, when the match's save
    // failed (its own text, when it has one, says what was not kept), its lines in the middle of
    // its plate; otherwise it shows nothing, its picture neither.
    void BuildScreen(const std::string& file);
    // m:ss ("0:00", "1:15", "10:00"); a negative count reads as 0.
    static std::string FormatTime(int seconds);
    static std::string IntToText(int value);
    // The win picture of the winner's character; "" for a winner that is not a player or a
    // character without one.
    std::string WinPicture(int winner);

    // What follows a dismissed end screen when the mode has no next level: the post-match menu,
    // installed by the menus. Without it the finished match is only resumed.
    void SetPostMatchMenu(std::function<void()> showPostMatchMenu) { showPostMatchMenu_ = std::move(showPostMatchMenu); }

    // The state, for the front end and the tests.
    StripState GetStripState() const { return stripState_; }
    float GetDisplayTime() const { return displayTime_; }
    float GetDisplayClock() const { return displayClock_; }
    bool IsShowing() const { return showing_; }
    bool CanSkip() const { return canSkip_; }
    bool IsAutoDismiss() const { return autoDismiss_; }
    bool IsSkippable() const { return skippable_; }
    bool IsStartScreen() const { return isStartScreen_; }
    bool ThrowsConfetti() const { return confetti_; }
    const AnnounceScreen& GetScreen() const { return screen_; }
    Sprite& GetAnnouncerStrip() const { return *announcerStrip_; }
    Sprite& GetButtonStrip() const { return *buttonStrip_; }
    Sprite& GetGoStrip() const { return *goStop_[0]; }
    Sprite& GetStopStrip() const { return *goStop_[1]; }

private:
    // The strip has arrived: the timetable starts.
    void OnStripArrived();
    // Where a note's lines go on its plate: clear of the plate's sides, centred from top to bottom.
    EdgeRect NoteArea(const std::string& text, const EdgeRect& plate);
    // Every element hidden (texts off); the timetable stops.
    void HideElements();
    // The screen's values back to none, every element sprite deleted with its texture, and the
    // record's elements emptied, so the two lists stay in step.
    void ClearElements();
    // One input that may end the screen, told apart by where it comes from (keyboard or pad),
    // its code and its pad; the pad's own code, not the key it stands for.
    struct InputId {
        int kind = 0;
        std::uint32_t button = 0;
        std::int32_t deviceNumber = 0;
        bool operator==(const InputId&) const = default;
    };
    void OnDismissInput(const InputId& input, int state);
    // After an end screen, by key or by its timer: the next level, or the post-match menu.
    void LeadOn();
    // Sets the sprite's alpha (0 to 1) and its words', their colour channels unchanged.
    static void SetAlpha(Sprite& sprite, float alpha);
    void ThrowConfetti();
    void PlaceSign();

    GameEngine& engine_;
    std::unique_ptr<Sprite> buttonStrip_;
    std::unique_ptr<Sprite> announcerStrip_;
    Sprite* currentStrip_ = nullptr;  // one of the two above, or null
    std::array<std::unique_ptr<Sprite>, 2> goStop_;  // 0 GO, 1 STOP
    std::vector<std::unique_ptr<Sprite>> elementSprites_;  // index i belongs to the screen's element i
    float displayTime_ = 0.0f;
    bool canSkip_ = false;
    bool autoDismiss_ = true;
    float displayClock_ = 0.0f;
    bool showing_ = false;
    bool confetti_ = false;
    StripState stripState_ = STRIP_IDLE;
    Vec2 stripTarget_;
    Vec2 stripStart_;
    bool isStartScreen_ = false;
    bool skippable_ = false;
    int activeSign_ = -1;  // -1 none, 0 GO, 1 STOP
    std::int64_t lastConfetti_ = 0;  // raw clock, ms
    AnnounceScreen screen_;
    std::function<void()> showPostMatchMenu_;
    // Inputs that went down while the screen could be skipped; the first of them to come up ends it.
    std::vector<InputId> armed_;
    // The system's reason why a file the running match wrote (a puzzle mode's records, at its
    // end) was not kept; empty when all was. The next screen built takes it: an end screen's
    // NOT_KEPT elements say it under the best, any other screen lets it go.
    std::string notKept_;
};
