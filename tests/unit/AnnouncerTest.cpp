// The announcer on the engine with the game's front end: strips, timed screens, pause and resume,
// keys, the menus' requests and the score board. The announcer is stepped by hand (Update with
// exact time steps) where its own timing is tested, and by engine frames on the manual clock
// where the game's time is.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "engine/media/InputManager.h"
#include "engine/media/Renderer.h"
#include "frontend/Announcer.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GuiManager.h"
#include "gamemodes/DefaultMode.h"
#include "interfaces/EventRecords.h"
#include "interfaces/InputCodes.h"
#include "interfaces/PlayerAttr.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const std::string kModeKey = "./data/gamemodes/Board.gmd";
const std::string kFolder = "./data/announcer/test/";
const std::string kSlot = "./data/announcer/scoreboard/slot.png";  // a shipped picture, 120 x 44
constexpr float kFrame = 1.0f / 64.0f;  // a time step that keeps slide positions exact in floats

// The tag match's rules, with every value the score board reads set by the test.
class BoardMode final : public DefaultMode {
public:
    explicit BoardMode(GameEngine& engine) : DefaultMode(&engine) {}
    bool NextLevel() override {
        ++nextLevelAsked;
        return nextLevel;
    }
    int GetAddInfo(int index) override { return index >= 0 && index < 5 ? addInfo[index] : 0; }
    void StartMatch() override {
        ++matchesStarted;
        DefaultMode::StartMatch();
    }
    void SetWinner(int winner) { winner_ = winner; }
    void SetScreens(const std::string& start, const std::string& end) {
        startScreen_ = start;
        endScreen_ = end;
    }
    void SetResults(int best, int gold, int silver, int bronze, const std::string& award) {
        bestResult_ = best;
        goldThreshold_ = gold;
        silverThreshold_ = silver;
        bronzeThreshold_ = bronze;
        awardImage_ = award;
    }

    bool nextLevel = false;
    int nextLevelAsked = 0;
    int matchesStarted = 0;
    int addInfo[5] = {0, 0, 0, 0, 0};
};

// What the announcer and the menus post.
class Posts final : public EventListener {
public:
    Posts() { EventDispatcher::Instance().AddListener(this); }
    ~Posts() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        switch (event.kind) {
            case ANNOUNCER_SHOW:
            case ANNOUNCER_HIDE:
            case ANNOUNCER_STRIP:
                requests.push_back({event.kind, *event.Record<AnnounceRequest>()});
                break;
            case CONFETTI_BURST:
                confetti.push_back({GameClock::Instance().GetNow(), *event.Record<ConfettiRequest>()});
                break;
            case GAME_PAUSED: ++paused; break;
            case GAME_RESUMED: ++resumed; break;
            default: break;
        }
    }
    struct Request {
        int kind;
        AnnounceRequest request;
    };
    struct Burst {
        std::int64_t at;  // raw clock, ms
        ConfettiRequest burst;
    };
    std::vector<Request> requests;
    std::vector<Burst> confetti;
    int paused = 0;
    int resumed = 0;
};

std::string Element(const std::string& attributes) {
    return "<element image=\"" + kSlot + "\" width=\"120\" height=\"44\" " + attributes + "/>";
}

std::uint32_t AlphaOf(const Sprite& sprite) { return sprite.GetColour() >> 24; }

class AnnouncerTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.Step(0);  // the first frame has no time step
        mode = new BoardMode(f.engine);
        f.engine.GetModeMap()[kModeKey] = GameModeEntry{mode, nullptr};
        f.engine.SetCurrentMode(kModeKey);
        f.engine.SetPlayerCount(2);
    }

    Announcer& a() { return *static_cast<GameFrontEnd&>(f.engine.GetFrontEnd()).GetAnnouncer(); }
    GuiManager& gui() { return *f.engine.GetGuiManager(); }

    // A screen file under the run folder's data; answers its path as the game names it.
    std::string Screen(const std::string& name, const std::string& root, const std::string& elements = "") {
        f.folder.Write("data/announcer/test/" + name, "<announce " + root + ">" + elements + "</announce>");
        return kFolder + name;
    }
    // Asks for a screen as the menus do; start and target the same place unless a speed is given,
    // so that the strip arrives at the first step.
    void Show(const std::string& file, bool startScreen = true, std::uint8_t skippable = 1) {
        const AnnounceRequest request{.startX = 600, .startY = 200, .targetX = 600, .targetY = 200, .speed = 0.0f,
                                      .screenFile = file, .stripKind = 1,
                                      .isStartScreen = static_cast<std::uint8_t>(startScreen ? 1 : 0),
                                      .skippable = skippable};
        f.engine.Broadcast(GameEvent(ANNOUNCER_SHOW, &request));
    }
    // Shows the screen and lets its strip arrive: its timetable stands at clock 0.
    void ShowArrived(const std::string& file, bool startScreen = true, std::uint8_t skippable = 1) {
        Show(file, startScreen, skippable);
        a().Update(0.0f);
        ASSERT_TRUE(a().IsShowing());
    }
    // Takes the screen away as the menus do when they leave a screen: out to the right.
    void Hide() {
        const AnnounceRequest request{.startX = 600, .startY = 200, .targetX = 1024, .targetY = 200, .speed = 800.0f};
        f.engine.Broadcast(GameEvent(ANNOUNCER_HIDE, &request));
    }
    // The screen's clock moved on to that value in one step.
    void RunTo(float clock) { a().Update(clock - a().GetDisplayClock()); }
    void Key(std::uint32_t code, int state) {
        const InputEvent key{.button = code, .state = state};
        f.engine.Broadcast(GameEvent(PLAYER_KEYBOARD_INPUT, &key));
    }
    // A key pressed and let go, as a player taps it.
    void Tap(std::uint32_t code) {
        Key(code, INPUT_PRESSED);
        Key(code, INPUT_RELEASED);
    }
    void Pad(std::uint32_t code, int value, int state) {
        const InputEvent pad{.button = code, .state = state, .deviceNumber = 0, .value = value};
        f.engine.Broadcast(GameEvent(PLAYER_GAMEPAD_INPUT, &pad));
    }
    const Sprite& ElementSprite(std::size_t i) { return *a().GetElementSprites().at(i); }

    fakes::EngineHarness f;
    HostInterface& host = f.engine;
    BoardMode* mode = nullptr;
    Posts posts;
};

}  // namespace

// ---- the timetable ----------------------------------------------------------------------------

TEST_F(AnnouncerTest, AnElementShowsOnTheOpenWindowOfItsTimesAndFadesOutAfter) {
    ShowArrived(Screen("window.xml", "displaytime=\"10\"",
                       Element("displaystart=\"1.0\" displaytime=\"2.0\" entrance=\"NONE\" exit=\"FADE\"") +
                           Element("displaystart=\"1.0\" displaytime=\"2.0\" entrance=\"NONE\" exit=\"NONE\""
                                   " type=\"P1_SCORE\"")));
    ASSERT_EQ(a().GetElementSprites().size(), 2u);
    const Sprite& fading = ElementSprite(0);
    const Sprite& text = ElementSprite(1);
    struct Point {
        float clock;
        bool shown;
    };
    for (const Point p : {Point{0.5f, false}, Point{1.0f, false}, Point{1.001f, true}, Point{2.0f, true},
                          Point{2.999f, true}}) {
        RunTo(p.clock);
        EXPECT_EQ(fading.IsVisible(), p.shown) << "clock " << p.clock;
        EXPECT_EQ(text.IsVisible(), p.shown) << "clock " << p.clock;
        EXPECT_EQ(text.IsDrawText(), p.shown) << "its text with it, clock " << p.clock;
        if (p.shown) {
            EXPECT_EQ(AlphaOf(fading), 255u);
        }
    }
    RunTo(3.0f);  // the window has closed: one exit fades, the other ends at once
    EXPECT_TRUE(fading.IsVisible());
    EXPECT_EQ(AlphaOf(fading), 255u);
    EXPECT_FALSE(text.IsVisible());
    EXPECT_FALSE(text.IsDrawText());
    RunTo(3.1f);
    EXPECT_TRUE(fading.IsVisible());
    EXPECT_NEAR(static_cast<double>(AlphaOf(fading)), 127.5, 1.0);
    RunTo(3.2f);
    EXPECT_TRUE(!fading.IsVisible() || AlphaOf(fading) == 0u) << "faded to nothing by 3.2";
    RunTo(3.25f);
    EXPECT_FALSE(fading.IsVisible());
}

TEST_F(AnnouncerTest, ALessonsWordsNameTheKeyBoundNow) {
    // Player 1's thrust rebound to W: the first lesson says so, in words over its plate.
    f.engine.GetInputManager()->GetBindings()[P1_THRUST] = ControlBinding{P1_THRUST, INPUT_DEVICE_KEYBOARD, 17, 0, 0};
    ShowArrived("./data/gamemodes/tut_maps/Tutorial_One.xml");
    RunTo(1.0f);
    std::string words;
    for (const auto& sprite : a().GetElementSprites()) {
        if (sprite->IsDrawText()) {
            EXPECT_FALSE(sprite->UsesTimeFont()) << sprite->GetText();
            EXPECT_EQ(sprite->GetTextColour() >> 24, 255u) << "faded in by now";
            words += sprite->GetText() + "|";
        }
    }
    EXPECT_EQ(words.rfind("W fires your thruster.\nTap it to hover, let go to fall.|", 0), 0u) << words;
    EXPECT_EQ(words.find("Up"), std::string::npos) << words;
    EXPECT_EQ(words.find('{'), std::string::npos) << words;
}

TEST_F(AnnouncerTest, ElementsSlideInFromTheirSideAndLandExactlyOnHome) {
    struct Case {
        const char* entrance;
        Vec2 from;     // where the element waits
        Vec2 step;     // per frame of 1/64 s at 800 px/s
        int frames;    // frames to land: the first only starts the slide
    };
    // Home is (300, 400); the element is 120 x 44.
    for (const Case c : {Case{"LEFT", {-120.0f, 400.0f}, {12.5f, 0.0f}, 1 + 34},
                         Case{"RIGHT", {1024.0f, 400.0f}, {-12.5f, 0.0f}, 1 + 58},
                         Case{"TOP", {300.0f, -44.0f}, {0.0f, 12.5f}, 1 + 36},
                         Case{"BOTTOM", {300.0f, 768.0f}, {0.0f, -12.5f}, 1 + 30}}) {
        SCOPED_TRACE(c.entrance);
        ShowArrived(Screen("slide.xml", "displaytime=\"10\"",
                           Element(std::string("coordX=\"300\" coordY=\"400\" displaystart=\"0\" displaytime=\"10\""
                                               " entrance=\"") + c.entrance + "\"")));
        const Sprite& sprite = ElementSprite(0);
        EXPECT_EQ(sprite.GetPosition().x, c.from.x);
        EXPECT_EQ(sprite.GetPosition().y, c.from.y);
        for (int frame = 1; frame < c.frames; ++frame) {
            a().Update(kFrame);
            const float moved = static_cast<float>(frame - 1);
            ASSERT_EQ(sprite.GetPosition().x, c.from.x + c.step.x * moved) << "frame " << frame;
            ASSERT_EQ(sprite.GetPosition().y, c.from.y + c.step.y * moved) << "frame " << frame;
        }
        a().Update(kFrame);
        EXPECT_EQ(sprite.GetPosition().x, 300.0f);
        EXPECT_EQ(sprite.GetPosition().y, 400.0f);
        a().Update(kFrame);
        EXPECT_EQ(sprite.GetPosition().x, 300.0f) << "and stays there";
        EXPECT_EQ(sprite.GetPosition().y, 400.0f);
        Hide();
    }
}

TEST_F(AnnouncerTest, TheTallysNumbersArriveOnTheirPlates) {
    mode->SetResults(75, 120, 60, 30, "");
    f.engine.SetPlayerCount(1);
    host.SetPlayerAttr(ATTR_TIME, 0, 42.0f);
    host.SetPlayerAttr(ATTR_LIVES, 0, 42.0f);
    for (const char* tally : {"./data/announcer/TallyScreenTime.xml", "./data/announcer/TallyScreenScore.xml"}) {
        SCOPED_TRACE(tally);
        ShowArrived(tally);
        std::vector<const Sprite*> numbers;
        for (const auto& sprite : a().GetElementSprites()) {
            if (!sprite->GetText().empty()) numbers.push_back(sprite.get());
        }
        ASSERT_EQ(numbers.size(), 5u) << "this run's, the best and the three thresholds";
        // A number is written over the whole of its plate, wherever the plate is.
        const auto onItsPlate = [](const Sprite& plate) {
            const Vec2i at = plate.GetPositionInt();
            const EdgeRect r = plate.GetTextRect();
            return r.left == at.x && r.top == at.y && r.right - r.left == plate.GetFrameWidth() &&
                   r.bottom - r.top == plate.GetTextureSize().y;
        };
        int movingAndShown = 0;
        for (float clock = 0.0f; clock < 2.5f; clock += kFrame) {
            a().Update(kFrame);
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                const Sprite& plate = *numbers[i];
                ASSERT_TRUE(onItsPlate(plate)) << "number " << i << " at clock " << clock;
                if (plate.IsDrawText() && plate.GetVelocity().x + plate.GetVelocity().y != 0.0f) ++movingAndShown;
            }
        }
        EXPECT_GT(movingAndShown, 20) << "the numbers were seen on their way in";
        for (const Sprite* plate : numbers) {
            EXPECT_TRUE(plate->IsDrawText());
            EXPECT_EQ(plate->GetVelocity().x + plate->GetVelocity().y, 0.0f) << "all have landed";
        }
        Hide();
    }
}

TEST_F(AnnouncerTest, AFadingEntranceTakesAFifthOfASecond) {
    ShowArrived(Screen("fade.xml", "displaytime=\"10\"",
                       Element("coordX=\"300\" coordY=\"400\" displaystart=\"0.5\" displaytime=\"5\"")));
    const Sprite& sprite = ElementSprite(0);
    RunTo(0.6f);
    EXPECT_NEAR(static_cast<double>(AlphaOf(sprite)), 127.5, 1.0);
    EXPECT_EQ(sprite.GetPosition().x, 300.0f) << "a fade does not move";
    RunTo(0.75f);
    EXPECT_EQ(AlphaOf(sprite), 255u);
}

TEST_F(AnnouncerTest, AnElementsPictureAnimatesWhileItsScreenHoldsTheGamePaused) {
    // Two frames at two a second, as the lessons' "press a key" prompt pulses.
    ShowArrived(Screen("pulse.xml", "displaytime=\"10\"",
                       "<element image=\"" + kSlot + "\" width=\"240\" height=\"44\" framewidth=\"120\" fps=\"2\""
                       " displaystart=\"0\" displaytime=\"10\" entrance=\"NONE\"/>"));
    ASSERT_EQ(host.GetGameState(), STATE_PAUSED);
    const Sprite& pulse = ElementSprite(0);
    const int gameTime = host.GetGameTime();
    std::vector<int> frames;
    for (int step = 0; step < 40; ++step) {  // two seconds of frames, each drawn
        f.Step(50);
        ASSERT_TRUE(pulse.IsVisible());
        if (frames.empty() || frames.back() != pulse.GetFrame()) frames.push_back(pulse.GetFrame());
    }
    EXPECT_EQ(host.GetGameTime(), gameTime) << "the game stood still throughout";
    EXPECT_GE(frames.size(), 4u) << "a new frame about every half second";
    EXPECT_LE(frames.size(), 5u);
}

// ---- the strip --------------------------------------------------------------------------------

TEST_F(AnnouncerTest, TheStripSlidesInFrameByFrameRestsWithStopAndLeavesWithGo) {
    const std::string file = Screen("strip.xml", "displaytime=\"5\" canskip=\"1\"");
    const AnnounceRequest in{.startX = 1024, .startY = 200, .targetX = 600, .targetY = 200, .speed = 600.0f,
                             .screenFile = file, .stripKind = 1, .isStartScreen = 1, .skippable = 1};
    f.engine.Broadcast(GameEvent(ANNOUNCER_SHOW, &in));
    Sprite* strip = a().GetCurrentStrip();
    ASSERT_EQ(strip, &a().GetAnnouncerStrip());
    EXPECT_TRUE(strip->IsVisible());
    EXPECT_FALSE(a().GetButtonStrip().IsVisible());
    EXPECT_EQ(strip->GetPosition().x, 1024.0f);
    // 600 px/s is 9.375 px a frame: 45 frames short of the target, the 46th arrives.
    for (int frame = 1; frame <= 45; ++frame) {
        a().Update(kFrame);
        ASSERT_EQ(strip->GetPosition().x, 1024.0f - 9.375f * static_cast<float>(frame)) << "frame " << frame;
        ASSERT_EQ(strip->GetPosition().y, 200.0f);
        ASSERT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_IN);
        ASSERT_EQ(a().GetActiveStrip(), nullptr);
        ASSERT_FALSE(a().IsShowing());
    }
    a().Update(kFrame);
    EXPECT_EQ(strip->GetPosition().x, 600.0f) << "set exactly on its target";
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_RESTING);
    EXPECT_TRUE(a().IsShowing());
    EXPECT_EQ(a().GetDisplayClock(), kFrame) << "the timetable starts with the arriving frame";
    ASSERT_EQ(a().GetActiveStrip(), &a().GetStopStrip());
    EXPECT_TRUE(a().GetStopStrip().IsVisible());
    EXPECT_EQ(a().GetStopStrip().GetPosition().x, 685.0f);
    EXPECT_EQ(a().GetStopStrip().GetPosition().y, 507.0f);

    // A key sends it out at 800 px/s (12.5 px a frame) with GO riding along.
    Tap(57);
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_OUT);
    ASSERT_EQ(a().GetActiveStrip(), &a().GetGoStrip());
    EXPECT_FALSE(a().GetStopStrip().IsVisible());
    for (int frame = 1; frame <= 33; ++frame) {
        a().Update(kFrame);
        const float x = 600.0f + 12.5f * static_cast<float>(frame);
        ASSERT_EQ(strip->GetPosition().x, x) << "frame " << frame;
        ASSERT_EQ(a().GetGoStrip().GetPosition().x, x + 85.0f);
        ASSERT_TRUE(strip->IsVisible());
    }
    a().Update(kFrame);  // 1025: past the edge
    EXPECT_FALSE(strip->IsVisible());
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_IDLE);
    EXPECT_EQ(a().GetActiveStrip(), nullptr);
    EXPECT_FALSE(a().GetGoStrip().IsVisible());
}

TEST_F(AnnouncerTest, TheMainMenuStripRestsWithoutATimetableAndGoesOnTheNextStep) {
    gui().PostAnnouncerStrip(true);
    ASSERT_EQ(posts.requests.size(), 1u);
    EXPECT_EQ(a().GetCurrentStrip(), &a().GetButtonStrip());
    EXPECT_EQ(host.GetGameState(), STATE_PAUSED) << "the resting strip pauses, menus included";
    a().Update(kFrame);
    const Sprite& strip = a().GetButtonStrip();
    EXPECT_TRUE(strip.IsVisible());
    EXPECT_EQ(strip.GetPosition().x, 600.0f);
    EXPECT_EQ(strip.GetPosition().y, 200.0f);
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_IN) << "it rests where it arrived";
    EXPECT_EQ(a().GetDisplayTime(), Announcer::kRestingStrip);
    EXPECT_FALSE(a().IsShowing());
    EXPECT_EQ(a().GetActiveStrip(), nullptr) << "no STOP";
    for (int i = 0; i < 100; ++i) a().Update(kFrame);
    Tap(57);
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_IN) << "keys do not touch it";

    gui().PostAnnouncerStrip(false);
    ASSERT_EQ(posts.requests.size(), 2u);
    EXPECT_EQ(posts.requests[0].kind, ANNOUNCER_STRIP);
    EXPECT_EQ(posts.requests[1].kind, ANNOUNCER_HIDE);
    for (const Posts::Request& r : posts.requests) {
        EXPECT_EQ(r.request.startX, 600);
        EXPECT_EQ(r.request.startY, 200);
        EXPECT_EQ(r.request.targetX, 600);
        EXPECT_EQ(r.request.targetY, 200);
        EXPECT_EQ(r.request.speed, 0.0f);
        EXPECT_EQ(r.request.screenFile, "");
        EXPECT_EQ(r.request.stripKind, 0);
        EXPECT_EQ(r.request.isStartScreen, 0);
        EXPECT_EQ(r.request.skippable, 0);
    }
    EXPECT_EQ(a().GetActiveStrip(), &a().GetGoStrip()) << "GO, briefly";
    EXPECT_EQ(host.GetGameState(), STATE_IDLE);
    a().Update(kFrame);
    EXPECT_FALSE(strip.IsVisible());
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_IDLE);
    EXPECT_EQ(a().GetActiveStrip(), nullptr);
}

TEST_F(AnnouncerTest, AMatchStartMovesAStripOnItsWayOutByAWholeSecond) {
    ShowArrived(Screen("away.xml", "displaytime=\"0.5\" auto_dis=\"1\""));
    RunTo(0.6f);  // out at 400 px/s
    ASSERT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_OUT);
    EXPECT_EQ(a().GetCurrentStrip()->GetPosition().x, 600.0f);
    f.engine.StartMatch();
    EXPECT_EQ(a().GetCurrentStrip()->GetPosition().x, 1000.0f) << "before the frame that shows the game tip";
    host.EndMatch();
}

// ---- the menus' requests ----------------------------------------------------------------------

TEST_F(AnnouncerTest, TheStartAndEndRequestsNameTheModesScreensAndSilenceEsc) {
    mode->SetScreens("./data/announcer/start.xml", "./data/announcer/end.xml");
    gui().SetWhatEscapeDoes(93);
    gui().PostStartAnnouncer();
    EXPECT_EQ(gui().GetWhatEscapeDoes(), 0);
    gui().SetWhatEscapeDoes(93);
    gui().PostEndAnnouncer();
    EXPECT_EQ(gui().GetWhatEscapeDoes(), 0);
    ASSERT_EQ(posts.requests.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const AnnounceRequest& r = posts.requests[static_cast<std::size_t>(i)].request;
        EXPECT_EQ(posts.requests[static_cast<std::size_t>(i)].kind, ANNOUNCER_SHOW);
        EXPECT_EQ(r.startX, 1024);
        EXPECT_EQ(r.startY, 200);
        EXPECT_EQ(r.targetX, 600);
        EXPECT_EQ(r.targetY, 200);
        EXPECT_EQ(r.speed, 600.0f);
        EXPECT_EQ(r.stripKind, 1);
        EXPECT_EQ(r.skippable, 1);
        EXPECT_EQ(r.screenFile, i == 0 ? "./data/announcer/start.xml" : "./data/announcer/end.xml");
        EXPECT_EQ(r.isStartScreen, i == 0 ? 1 : 0);
    }

    // A mode without an end screen shows none; Esc is silenced all the same.
    mode->SetScreens("./data/announcer/start.xml", "");
    gui().SetWhatEscapeDoes(93);
    gui().PostEndAnnouncer();
    EXPECT_EQ(posts.requests.size(), 2u);
    EXPECT_EQ(gui().GetWhatEscapeDoes(), 0);
    // The host's ShowMatchResult goes through the menus' request.
    mode->SetScreens("./data/announcer/start.xml", "./data/announcer/end.xml");
    host.ShowMatchResult();
    ASSERT_EQ(posts.requests.size(), 3u);
    EXPECT_EQ(posts.requests[2].request.isStartScreen, 0);
}

// ---- pause and resume -------------------------------------------------------------------------

TEST_F(AnnouncerTest, GameTimeStandsStillExactlyWhileAScreenShows) {
    f.engine.SetCurrentMode("");  // a running game without a match: nothing else moves the clock
    host.SetGameState(STATE_RUNNING);
    f.Step(16);
    const int before = host.GetGameTime();
    const AnnounceRequest request{.startX = 1024, .startY = 200, .targetX = 600, .targetY = 200, .speed = 600.0f,
                                  .screenFile = Screen("short.xml", "displaytime=\"1\" auto_dis=\"1\"",
                                                       Element("displaystart=\"0\" displaytime=\"1\"")),
                                  .stripKind = 1, .isStartScreen = 1, .skippable = 1};
    f.engine.Broadcast(GameEvent(ANNOUNCER_SHOW, &request));
    EXPECT_EQ(host.GetGameState(), STATE_PAUSED);
    int frames = 0;
    while (host.GetGameState() == STATE_PAUSED && frames < 500) {
        f.Step(16);
        ++frames;
        ASSERT_EQ(host.GetGameTime(), before) << "frame " << frames;
    }
    ASSERT_EQ(host.GetGameState(), STATE_RUNNING);
    EXPECT_GT(frames * 16, 700 + 1000) << "the slide in and the timetable";
    for (int i = 1; i <= 10; ++i) {
        f.Step(16);
        EXPECT_EQ(host.GetGameTime(), before + 16 * i);
    }
    EXPECT_EQ(posts.paused, 1);
    EXPECT_EQ(posts.resumed, 1);
}

TEST_F(AnnouncerTest, TheStartScreenOverAMatchStartingPausedKeepsTheWholeWaitOutOfGameTime) {
    mode->SetScreens(Screen("start.xml", "displaytime=\"1\" auto_dis=\"1\""), "");
    f.engine.StartMatch();
    ASSERT_EQ(host.GetGameState(), STATE_PAUSED);
    const int start = host.GetGameTime();
    for (int i = 0; i < 20; ++i) f.Step(16);  // the game tip stands meanwhile
    gui().PostStartAnnouncer();
    EXPECT_EQ(posts.paused, 1) << "already paused: the start screen does not pause again";
    int frames = 0;
    while (host.GetGameState() == STATE_PAUSED && frames < 500) {
        f.Step(16);
        ++frames;
        ASSERT_EQ(host.GetGameTime(), start);
    }
    ASSERT_EQ(host.GetGameState(), STATE_RUNNING) << "the start screen let the match go";
    f.Step(16);
    EXPECT_EQ(host.GetGameTime(), start + 16) << "none of the wait counts as played";
    host.EndMatch();
}

// ---- keys -------------------------------------------------------------------------------------

TEST_F(AnnouncerTest, AKeyEndsAScreenOnlyWhenTheScreenAllowsIt) {
    struct Case {
        const char* canskip;
        const char* autoDis;
        std::uint8_t skippable;  // of the request
        float keyAt;             // the screen's clock; its display time is 3.0
        int state;               // where the key is left: let go again, or still down
        bool ends;
        const char* why;
    };
    const Case cases[] = {
        {"0", "0", 1, 2.9f, INPUT_RELEASED, false, "before its time has run out"},
        {"0", "0", 1, 3.0f, INPUT_RELEASED, false, "nor as it runs out"},
        {"0", "0", 1, 3.1f, INPUT_RELEASED, true, "any key tapped once it has"},
        {"0", "0", 1, 3.1f, INPUT_PRESSED, false, "a key going down never"},
        {"0.5", "0", 1, 0.5f, INPUT_RELEASED, true, "at once where the file lets a key skip it"},
        {"1", "1", 1, 0.5f, INPUT_RELEASED, true, "skippable and ending by itself"},
        {"0", "1", 1, 2.9f, INPUT_RELEASED, false, "a screen that ends by itself, unskippable"},
        {"1", "0", 0, 3.1f, INPUT_RELEASED, false, "a request that is not skippable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ShowArrived(Screen("keys.xml", std::string("displaytime=\"3\" canskip=\"") + c.canskip + "\" auto_dis=\"" +
                                           c.autoDis + "\""),
                    true, c.skippable);
        RunTo(c.keyAt);
        Key(28, INPUT_PRESSED);
        if (c.state == INPUT_RELEASED) Key(28, INPUT_RELEASED);
        EXPECT_EQ(a().GetStripState() == Announcer::STRIP_SLIDING_OUT, c.ends);
        EXPECT_EQ(host.GetGameState() == STATE_PAUSED, !c.ends) << "the match goes on with the screen";
        Hide();
        a().Update(10.0f);
    }
}

TEST_F(AnnouncerTest, PadInputEndsAScreenAsAKeyWouldExceptWhileTheGameRuns) {
    struct Case {
        std::uint32_t code;
        int value;
        bool ends;
        const char* why;
    };
    const Case cases[] = {
        {PAD_AXIS_X, -1, true, "the stick left"},
        {PAD_AXIS_Y, 1, true, "the stick down"},
        {PadButton(0), 0, true, "player 3's thrust button"},
        {PadButton(1), 0, true, "player 3's special button"},
        {PadButton(7), 0, false, "a button bound to nothing"},
        {PAD_AXIS_Z, 1, false, "an axis the menus do not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ShowArrived(Screen("pad.xml", "displaytime=\"3\" canskip=\"1\""));
        Pad(c.code, c.value, INPUT_PRESSED);
        EXPECT_EQ(a().GetStripState(), Announcer::STRIP_RESTING) << "not on the press";
        Pad(c.code, c.value, INPUT_RELEASED);
        EXPECT_EQ(a().GetStripState() == Announcer::STRIP_SLIDING_OUT, c.ends);
        Hide();
        a().Update(10.0f);
    }
    ShowArrived(Screen("pad.xml", "displaytime=\"3\" canskip=\"1\""));
    host.SetGameState(STATE_RUNNING);
    Pad(PAD_AXIS_X, -1, INPUT_RELEASED);
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_RESTING) << "the pads fly the ships while the game runs";
    Tap(28);
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_OUT) << "keys are no pads";
}

TEST_F(AnnouncerTest, TheShippedBoardsHoldOffKeysFromTheMatchAndTheFirstSecondsThenSayAFreshKeyGoesOn) {
    const std::string prompt = "./data/announcer/press_key_go_on.png";
    int menus = 0;
    a().SetPostMatchMenu([&menus] { ++menus; });
    for (const char* board : {"./data/announcer/EndVsGame.xml", "./data/announcer/EndVsCoins.xml",
                              "./data/announcer/TallyScreenTime.xml", "./data/announcer/TallyScreenScore.xml"}) {
        SCOPED_TRACE(board);
        menus = 0;
        // Player 1 still on the thrust key and player 3 on the pad's thrust button as the match
        // ends: the pads fly the ships then, so the board never hears that button go down.
        host.SetGameState(STATE_RUNNING);
        Key(200, INPUT_PRESSED);
        Pad(PadButton(0), 0, INPUT_PRESSED);
        ShowArrived(board, false);
        std::size_t line = a().GetElementSprites().size();
        for (std::size_t i = 0; i < a().GetScreen().elements.size(); ++i) {
            if (a().GetScreen().elements[i].image == prompt) line = i;
        }
        ASSERT_LT(line, a().GetElementSprites().size()) << "the board says which key goes on";

        // Player 2 taps on while the board comes in: down in its first second, up after.
        RunTo(0.5f);
        Key(17, INPUT_PRESSED);
        while (!a().CanSkip() && a().GetDisplayClock() < 10.0f) {
            a().Update(kFrame);
            ASSERT_EQ(ElementSprite(line).IsVisible(), a().CanSkip()) << "the line shows once keys can end the board, "
                                                                         "not before; at "
                                                                      << a().GetDisplayClock();
        }
        ASSERT_TRUE(a().CanSkip());
        EXPECT_GE(a().GetDisplayClock(), 1.0f) << "no key ends it in its first second";
        Key(17, INPUT_RELEASED);
        Key(200, INPUT_RELEASED);
        Pad(PadButton(0), 0, INPUT_RELEASED);
        EXPECT_EQ(a().GetStripState(), Announcer::STRIP_RESTING) << "keys that went down before do not end it";
        EXPECT_EQ(menus, 0);

        // A fresh press, on the keyboard or the pad, does when it comes up.
        Key(200, INPUT_PRESSED);
        EXPECT_EQ(a().GetStripState(), Announcer::STRIP_RESTING) << "not as it goes down";
        Key(200, INPUT_RELEASED);
        EXPECT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_OUT);
        EXPECT_EQ(menus, 1);
        a().Update(10.0f);
    }
    // The pad's own fresh press ends a board as well.
    ShowArrived("./data/announcer/EndVsGame.xml", false);
    RunTo(2.5f);
    Pad(PadButton(0), 0, INPUT_PRESSED);
    Pad(PadButton(0), 0, INPUT_RELEASED);
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_OUT);
}

// ---- leading on after an end screen -----------------------------------------------------------

TEST_F(AnnouncerTest, ADismissedEndScreenLeadsOnToTheNextLevelOrThePostMatchMenu) {
    int menus = 0;
    a().SetPostMatchMenu([&menus] { ++menus; });
    struct Case {
        const char* autoDis;
        bool startScreen;
        bool nextLevel;
        int restarts;
        int menus;
        const char* why;
    };
    const Case cases[] = {
        {"0", false, false, 0, 1, "a key, no next level: the post-match menu"},
        {"0", false, true, 1, 0, "a key and a next level: the match restarts"},
        {"1", false, false, 0, 1, "its time ran out, no next level: the menu all the same"},
        {"1", false, true, 1, 0, "its time ran out and a next level: the restart all the same"},
        {"0", true, true, 0, 0, "a start screen leads nowhere: the match simply goes on"},
        {"1", true, true, 0, 0, "nor when it ends by itself"},
    };
    f.engine.StartMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        mode->nextLevel = c.nextLevel;
        mode->nextLevelAsked = 0;
        menus = 0;
        const int started = mode->matchesStarted;
        ShowArrived(Screen("end.xml", std::string("displaytime=\"1\" canskip=\"1\" auto_dis=\"") + c.autoDis + "\""),
                    c.startScreen);
        if (std::string(c.autoDis) == "1") {
            RunTo(1.01f);
        } else {
            Tap(28);
        }
        EXPECT_FALSE(a().IsShowing());
        EXPECT_NE(a().GetStripState(), Announcer::STRIP_RESTING) << "the screen has gone";
        EXPECT_EQ(mode->matchesStarted - started, c.restarts);
        EXPECT_EQ(menus, c.menus);
        EXPECT_EQ(mode->nextLevelAsked, c.startScreen ? 0 : 1);
        a().Update(10.0f);
    }
    host.EndMatch();
}

// ---- the score board --------------------------------------------------------------------------

TEST_F(AnnouncerTest, TheScoreBoardShowsEveryPlayerAndDashesForPlayersWhoDidNotPlay) {
    std::string elements;
    for (int k = 1; k <= 4; ++k) {
        elements += Element("type=\"P" + std::to_string(k) + "_SCORE\" coordX=\"290\" coordY=\"" +
                            std::to_string(400 + 60 * k) + "\"");
        elements += Element("type=\"P" + std::to_string(k) + "_TIME\" coordX=\"430\" coordY=\"" +
                            std::to_string(400 + 60 * k) + "\"");
    }
    const std::string file = Screen("board.xml", "displaytime=\"2\"", elements);
    struct Case {
        int players;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {2, {"3", "1:15", "0", "0:09", "--", "-:--", "--", "-:--"}},
        {4, {"3", "1:15", "0", "0:09", "12", "10:00", "1", "0:00"}},
    };
    const float lives[] = {3.0f, 0.0f, 12.0f, 1.0f};
    const float times[] = {75.9f, 9.0f, 600.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        f.engine.SetPlayerCount(c.players);
        for (int p = 0; p < c.players; ++p) {
            host.SetPlayerAttr(ATTR_LIVES, p, lives[p]);
            host.SetPlayerAttr(ATTR_TIME, p, times[p]);
        }
        ShowArrived(file, false);
        ASSERT_EQ(a().GetElementSprites().size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            const Sprite& sprite = ElementSprite(i);
            EXPECT_EQ(sprite.GetText(), c.texts[i]) << "element " << i;
            EXPECT_TRUE(sprite.UsesTimeFont());
            EXPECT_EQ(sprite.GetTextColour(), 0xFFFFFFFFu);
            EXPECT_EQ(sprite.GetName(), kSlot) << "a text keeps its picture";
            EXPECT_FALSE(sprite.IsDrawText()) << "until the timetable shows it";
        }
        const EdgeRect box = ElementSprite(3).GetTextRect();
        EXPECT_EQ(box.left, 430);
        EXPECT_EQ(box.right, 550);
        EXPECT_EQ(box.top, 520);
        EXPECT_EQ(box.bottom, 564);
        Hide();
    }
}

TEST_F(AnnouncerTest, TheWinnersPicturesComeFromTheModeAndThePlayersCharacter) {
    const std::string file = Screen(
        "winner.xml", "displaytime=\"2\"",
        "<element type=\"WINNER_ICON\" width=\"280\" height=\"110\"/>"
        "<element type=\"WINNER_PROFILE\" width=\"256\" height=\"256\"/>"
        "<element type=\"TROPHY\" image=\"./data/announcer/Go.png\" width=\"420\" height=\"200\"/>");
    struct Case {
        int winner;
        int character;
        std::string icon;
        std::string profile;
    };
    const Case cases[] = {
        {0, 6, "./data/announcer/scoreboard/1.png", "./data/announcer/scoreboard/samuiwins.png"},
        {1, 3, "./data/announcer/scoreboard/2.png", "./data/announcer/scoreboard/blarfwins.png"},
        {-1, 3, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winner);
        host.SetPlayerAttr(ATTR_CHARACTER, 1, 3.0f);
        host.SetPlayerAttr(ATTR_CHARACTER, 0, 6.0f);
        mode->SetWinner(c.winner);
        mode->SetResults(0, 0, 0, 0, "");
        ShowArrived(file, false);
        EXPECT_EQ(ElementSprite(0).GetName(), c.icon);
        EXPECT_EQ(ElementSprite(1).GetName(), c.profile);
        EXPECT_EQ(ElementSprite(0).GetTexture() != -1, !c.icon.empty()) << "the picture loads";
        EXPECT_EQ(ElementSprite(1).GetTexture() != -1, !c.profile.empty());
        EXPECT_TRUE(a().ThrowsConfetti()) << "the winner's picture brings confetti, winner or none";
        EXPECT_EQ(ElementSprite(2).GetName(), "") << "no award picture: the trophy shows nothing";
        EXPECT_EQ(ElementSprite(2).GetTexture(), -1);
        Hide();
    }
    mode->SetResults(0, 0, 0, 0, "./data/announcer/Go.png");
    ShowArrived(file, false);
    EXPECT_EQ(ElementSprite(2).GetName(), "./data/announcer/Go.png");
    EXPECT_EQ(f.folder.Read("logs/GameLog.txt"), "");
}

TEST_F(AnnouncerTest, ResultsAreWrittenAsTimesOrNumbersByTheirType) {
    mode->SetResults(135, 60, 90, 600, "");
    mode->addInfo[0] = 5;
    mode->addInfo[1] = 61;
    mode->addInfo[2] = -7;
    mode->addInfo[3] = 42;
    const char* const types[] = {"HIGH_TIME",      "HIGH_SCORE",     "GOLD_TIME",      "GOLD_SCORE",
                                 "SILVER_TIME",    "SILVER_SCORE",   "BRONZE_TIME",    "BRONZE_SCORE",
                                 "TIME_ADD_INFO1", "TIME_ADD_INFO2", "TIME_ADD_INFO3", "SCORE_ADD_INFO4",
                                 "Plain"};
    const char* const texts[] = {"2:15", "135", "1:00", "60", "1:30", "90", "10:00", "600",
                                 "0:05", "1:01", "0:00", "42", ""};
    std::string elements;
    for (const char* type : types) elements += Element(std::string("type=\"") + type + "\"");
    ShowArrived(Screen("results.xml", "displaytime=\"2\"", elements), false);
    ASSERT_EQ(a().GetElementSprites().size(), std::size(types));
    for (std::size_t i = 0; i < std::size(types); ++i) {
        EXPECT_EQ(ElementSprite(i).GetText(), texts[i]) << types[i];
    }
    EXPECT_FALSE(a().ThrowsConfetti());
}

TEST(AnnouncerText, TimesAreMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case c : {Case{0, "0:00"}, Case{9, "0:09"}, Case{59, "0:59"}, Case{60, "1:00"}, Case{75, "1:15"},
                         Case{600, "10:00"}, Case{3599, "59:59"}, Case{-5, "0:00"}}) {
        EXPECT_EQ(Announcer::FormatTime(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(Announcer::IntToText(-12), "-12");
}

TEST_F(AnnouncerTest, EachCharacterHasItsWinPictureAndNobodyElseHasOne) {
    const char* const names[] = {"kitty", "pete", "gastro", "blarf", "prof", "strike", "samui", "raid"};
    for (int character = 0; character < 8; ++character) {
        host.SetPlayerAttr(ATTR_CHARACTER, 1, static_cast<float>(character));
        EXPECT_EQ(a().WinPicture(1), std::string("./data/announcer/scoreboard/") + names[character] + "wins.png");
    }
    host.SetPlayerAttr(ATTR_CHARACTER, 1, 99.0f);
    EXPECT_EQ(a().WinPicture(1), "") << "the plain robot ship has none";
    host.SetPlayerAttr(ATTR_CHARACTER, 0, 2.0f);
    EXPECT_EQ(a().WinPicture(2), "") << "no third player";
    EXPECT_EQ(a().WinPicture(-1), "");
}

// ---- confetti ---------------------------------------------------------------------------------

TEST_F(AnnouncerTest, ConfettiFliesWithTheWinnersPictureFromItsSecondSecondEveryFiftyMilliseconds) {
    mode->SetWinner(0);
    ShowArrived(Screen("confetti.xml", "displaytime=\"10\"",
                       "<element type=\"WINNER_PROFILE\" width=\"256\" height=\"256\" displaystart=\"0\""
                       " displaytime=\"10\"/>"));
    // Frames of 25 ms on the raw clock for two seconds.
    float firstBurstClock = -1.0f;
    for (int frame = 0; frame < 80; ++frame) {
        const std::size_t before = posts.confetti.size();
        f.Step(25);
        if (posts.confetti.size() > before && firstBurstClock < 0.0f) firstBurstClock = a().GetDisplayClock();
    }
    EXPECT_GT(firstBurstClock, 1.0f);
    EXPECT_LE(firstBurstClock, 1.03f) << "as soon as the clock has passed one second";
    ASSERT_GE(posts.confetti.size(), 2u);
    ASSERT_EQ(posts.confetti.size() % 2, 0u) << "in pairs";
    // A pair each third frame: 75 ms is the first gap of more than 50 ms.
    EXPECT_NEAR(static_cast<double>(posts.confetti.size() / 2), 1000.0 / 75.0, 1.0);
    for (std::size_t i = 0; i < posts.confetti.size(); i += 2) {
        const ConfettiRequest& left = posts.confetti[i].burst;
        const ConfettiRequest& right = posts.confetti[i + 1].burst;
        EXPECT_EQ(posts.confetti[i].at, posts.confetti[i + 1].at);
        if (i >= 2) {
            EXPECT_EQ(posts.confetti[i].at - posts.confetti[i - 2].at, 75);
        }
        EXPECT_EQ(left.x, 156);
        EXPECT_EQ(left.y, 97);
        EXPECT_LE(left.vx, 0.0f);
        EXPECT_GT(left.vx, -40.0f);
        EXPECT_EQ(right.x, 612);
        EXPECT_EQ(right.y, 213);
        EXPECT_GE(right.vx, 0.0f);
        EXPECT_LT(right.vx, 60.0f);
        for (const ConfettiRequest* burst : {&left, &right}) {
            EXPECT_LE(burst->vy, -80.0f);
            EXPECT_GT(burst->vy, -100.0f);
        }
    }

    // Dismissed, it stops.
    a().Update(0.0f);
    Hide();
    const std::size_t thrown = posts.confetti.size();
    for (int frame = 0; frame < 20; ++frame) f.Step(20);
    EXPECT_EQ(posts.confetti.size(), thrown);
}

TEST_F(AnnouncerTest, AScreenWithoutTheWinnersPictureThrowsNoConfetti) {
    mode->SetWinner(0);
    ShowArrived(Screen("plain.xml", "displaytime=\"10\"",
                       "<element type=\"WINNER_ICON\" width=\"280\" height=\"110\" displaytime=\"10\"/>"));
    for (int frame = 0; frame < 100; ++frame) f.Step(20);
    EXPECT_TRUE(posts.confetti.empty());
}

// ---- the renderer's pass ----------------------------------------------------------------------

TEST_F(AnnouncerTest, TheAnnouncerIsDrawnLastStripThenSignThenElements) {
    ShowArrived(Screen("draw.xml", "displaytime=\"10\"",
                       Element("coordX=\"10\" coordY=\"20\" displaystart=\"0\" displaytime=\"10\" entrance=\"NONE\"") +
                           "<element image=\"./data/announcer/Go.png\" width=\"420\" height=\"200\" coordX=\"30\""
                           " coordY=\"40\" displaystart=\"0\" displaytime=\"10\" entrance=\"NONE\"/>"));
    RunTo(0.5f);
    EXPECT_EQ(a().GetActiveStrip(), &a().GetGoStrip()) << "the GO picture brings the GO sign";
    f.GetRenderer().RenderFrame();
    const std::vector<fakes::RenderCall> quads = f.media.render.Quads();
    ASSERT_GE(quads.size(), 4u);
    const auto handle = [this](const Sprite& sprite) {
        return f.GetRenderer().GetTexture(sprite.GetTexture())->texture->Handle();
    };
    const std::size_t n = quads.size();
    EXPECT_EQ(quads[n - 4].texture, handle(a().GetAnnouncerStrip()));
    EXPECT_EQ(quads[n - 4].transform.dx, 600.0f);
    EXPECT_EQ(quads[n - 3].texture, handle(a().GetGoStrip()));
    EXPECT_EQ(quads[n - 3].transform.dx, 685.0f);
    EXPECT_EQ(quads[n - 2].texture, handle(ElementSprite(0)));
    EXPECT_EQ(quads[n - 2].transform.dx, 10.0f);
    EXPECT_EQ(quads[n - 1].texture, handle(ElementSprite(1)));
    EXPECT_EQ(quads[n - 1].transform.dy, 40.0f);
}

// ---- what goes wrong --------------------------------------------------------------------------

TEST_F(AnnouncerTest, AMissingStartScreenStillLetsTheMatchGoOn) {
    mode->SetScreens(kFolder + "nowhere.xml", "");
    f.engine.StartMatch();
    gui().PostStartAnnouncer();
    int frames = 0;
    while (a().GetStripState() != Announcer::STRIP_RESTING && frames < 200) {
        f.Step(16);
        ++frames;
    }
    ASSERT_EQ(a().GetStripState(), Announcer::STRIP_RESTING) << "the strip comes in as for any screen";
    EXPECT_TRUE(a().GetElementSprites().empty());
    f.Step(16);
    EXPECT_EQ(host.GetGameState(), STATE_PAUSED);
    Tap(28);
    EXPECT_EQ(host.GetGameState(), STATE_RUNNING) << "a key lets the match go";
    const std::string log = f.folder.Read("logs/XMLParserLog.txt");
    const std::string line = "File failed to load:" + kFolder + "nowhere.xml\n";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
    EXPECT_TRUE(f.sink.shown.empty()) << "no box";
    host.EndMatch();
}

TEST_F(AnnouncerTest, AnElementWhosePictureIsMissingKeepsItsPlaceInTheTimetable) {
    ShowArrived(Screen("missing.xml", "displaytime=\"10\"",
                       "<element image=\"./data/announcer/none.png\" width=\"50\" height=\"50\" displaytime=\"5\"/>" +
                           Element("displaytime=\"5\"")));
    ASSERT_EQ(a().GetElementSprites().size(), 2u);
    EXPECT_EQ(ElementSprite(0).GetTexture(), -1);
    EXPECT_NE(ElementSprite(1).GetTexture(), -1);
    RunTo(1.0f);
    EXPECT_TRUE(ElementSprite(0).IsVisible());
    EXPECT_TRUE(ElementSprite(1).IsVisible());
    EXPECT_EQ(f.folder.Read("logs/GameLog.txt"), "Unable to load the image ./data/announcer/none.png\n");
}

TEST_F(AnnouncerTest, AScreenAskedForOverAnotherReplacesItWithTheListsInStep) {
    ShowArrived(Screen("first.xml", "displaytime=\"10\"",
                       Element("displaytime=\"10\"") + Element("displaytime=\"10\"") + Element("displaytime=\"10\"")));
    RunTo(2.0f);
    const std::string second =
        Screen("second.xml", "displaytime=\"4\" canskip=\"1\"", Element("displaystart=\"0.5\" displaytime=\"1\""));
    const AnnounceRequest request{.startX = 1024, .startY = 200, .targetX = 600, .targetY = 200, .speed = 600.0f,
                                  .screenFile = second, .stripKind = 1, .isStartScreen = 1, .skippable = 1};
    f.engine.Broadcast(GameEvent(ANNOUNCER_SHOW, &request));
    EXPECT_EQ(a().GetElementSprites().size(), 1u);
    EXPECT_EQ(a().GetScreen().elements.size(), 1u);
    EXPECT_FALSE(a().IsShowing()) << "the old timetable stopped";
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_IN);
    EXPECT_EQ(a().GetDisplayTime(), 4.0f);
    for (int i = 0; i < 30; ++i) a().Update(kFrame);
    EXPECT_FALSE(ElementSprite(0).IsVisible()) << "nothing shows before the strip has arrived";
    for (int i = 0; i < 60; ++i) a().Update(kFrame);
    EXPECT_TRUE(a().IsShowing());
    EXPECT_EQ(posts.paused, 1) << "the game was paused once";
    Hide();
    EXPECT_EQ(host.GetGameState(), STATE_IDLE);
}

TEST_F(AnnouncerTest, HidingWhenNothingShowsOnlyResumes) {
    f.engine.Pause();
    const int resumed = posts.resumed;
    Hide();
    EXPECT_EQ(posts.resumed, resumed + 1);
    EXPECT_EQ(host.GetGameState(), STATE_IDLE);
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_IDLE);
    EXPECT_EQ(a().GetCurrentStrip(), nullptr);
    EXPECT_EQ(a().GetActiveStrip(), nullptr) << "no GO over nothing";
}

TEST_F(AnnouncerTest, AFileDisplayTimeOfMinusOneEndsLikeAnyOther) {
    // -1 is the resting strip's mark; a file's -1 must not leave the match behind it for ever.
    ShowArrived(Screen("minus.xml", "displaytime=\"-1\" auto_dis=\"1\"", Element("displaytime=\"5\"")));
    EXPECT_EQ(a().GetDisplayTime(), 0.0f);
    a().Update(kFrame);
    EXPECT_EQ(a().GetStripState(), Announcer::STRIP_SLIDING_OUT);
    EXPECT_EQ(host.GetGameState(), STATE_IDLE);
}
