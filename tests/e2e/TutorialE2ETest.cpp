// The tutorial end to end: the real engine booted headless in a copy of the run folder with the
// shipped plug-in Tutorial.gmd as the current mode, played from its first lesson to its last by a
// scripted player on player 1's keys and a manual clock, through every screen the announcer shows.
//
// The scripted player knows only what the screen shows: where its ship is and how fast it goes,
// the walls (the collision mask, which is the room's picture), the star that is out, the hover
// band that is lit, the held ship and which ship is tagged. It flies with the arrow keys as the
// lessons' screens say, so each lesson finishing shows that a player who follows the screens can
// finish it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CollisionMask.h"
#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "engine/media/Renderer.h"
#include "frontend/Announcer.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GameHud.h"
#include "frontend/GuiManager.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/Character.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// Player 1's keys as shipped, and the key the scripted player ends screens with.
constexpr int kThrustKey = 200;  // up
constexpr int kLeftKey = 203;
constexpr int kRightKey = 205;
constexpr int kEnterKey = 28;
constexpr int kFrameMs = 20;

const std::string kMaps = "./data/gamemodes/tut_maps/";

// --- what the scripted player sees ---

// The free room for a ship: the cells of an 8-pixel grid over the screen whose square of
// `clearance` pixels round the centre holds no wall pixel, found on the collision mask.
class Room {
public:
    static constexpr int kCell = 8;
    static constexpr int kCols = CollisionMask::kWidth / kCell;
    static constexpr int kRows = CollisionMask::kHeight / kCell;

    Room(const CollisionMask& mask, int clearance) : free_(kCols * kRows, false) {
        // Wall pixels summed over every rectangle from the top-left corner.
        const int w = CollisionMask::kWidth;
        const int h = CollisionMask::kHeight;
        std::vector<int> sum(static_cast<std::size_t>((w + 1) * (h + 1)), 0);
        auto at = [&](int x, int y) -> int& { return sum[static_cast<std::size_t>(y * (w + 1) + x)]; };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                at(x + 1, y + 1) = (mask.IsObstacle(x, y) ? 1 : 0) + at(x, y + 1) + at(x + 1, y) - at(x, y);
            }
        }
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                const int cx = c * kCell + kCell / 2;
                const int cy = r * kCell + kCell / 2;
                const int x0 = cx - clearance, x1 = cx + clearance, y0 = cy - clearance, y1 = cy + clearance;
                if (x0 < 0 || y0 < 0 || x1 >= w || y1 >= h) continue;
                free_[static_cast<std::size_t>(r * kCols + c)] =
                    at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
            }
        }
    }

    // Waypoints from one point to another through free cells, straightened where the way is
    // clear; the last is the goal itself. Empty when no way leads there.
    std::vector<Vec2> Route(Vec2 from, Vec2 to) const {
        const int start = Nearest(from);
        const int goal = Nearest(to);
        if (start < 0 || goal < 0) return {};
        std::vector<int> previous(free_.size(), -2);
        std::deque<int> open{start};
        previous[static_cast<std::size_t>(start)] = -1;
        while (!open.empty() && previous[static_cast<std::size_t>(goal)] == -2) {
            const int cell = open.front();
            open.pop_front();
            const int c = cell % kCols;
            const int r = cell / kCols;
            for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nc = c + dc;
                const int nr = r + dr;
                if (nc < 0 || nr < 0 || nc >= kCols || nr >= kRows) continue;
                const int next = nr * kCols + nc;
                if (!free_[static_cast<std::size_t>(next)] || previous[static_cast<std::size_t>(next)] != -2) continue;
                previous[static_cast<std::size_t>(next)] = cell;
                open.push_back(next);
            }
        }
        if (previous[static_cast<std::size_t>(goal)] == -2) return {};
        std::vector<Vec2> cells;
        for (int cell = goal; cell != -1; cell = previous[static_cast<std::size_t>(cell)]) cells.push_back(Centre(cell));
        std::reverse(cells.begin(), cells.end());
        // Keep only the corners: a waypoint goes when the way past it is clear.
        std::vector<Vec2> route;
        Vec2 here = from;
        std::size_t k = 0;
        while (k + 1 < cells.size()) {
            std::size_t far = k + 1;
            while (far + 1 < cells.size() && Clear(here, cells[far + 1])) ++far;
            route.push_back(cells[far]);
            here = cells[far];
            k = far;
        }
        route.push_back(to);
        return route;
    }

    bool IsFree(Vec2 p) const {
        const int c = static_cast<int>(p.x) / kCell;
        const int r = static_cast<int>(p.y) / kCell;
        return c >= 0 && r >= 0 && c < kCols && r < kRows && free_[static_cast<std::size_t>(r * kCols + c)];
    }

private:
    static Vec2 Centre(int cell) {
        return {static_cast<float>(cell % kCols * kCell + kCell / 2), static_cast<float>(cell / kCols * kCell + kCell / 2)};
    }
    // The free cell nearest the point.
    int Nearest(Vec2 p) const {
        int best = -1;
        float bestDistance = 1e9f;
        for (std::size_t cell = 0; cell < free_.size(); ++cell) {
            if (!free_[cell]) continue;
            const Vec2 c = Centre(static_cast<int>(cell));
            const float d = std::hypot(c.x - p.x, c.y - p.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(cell);
            }
        }
        return best;
    }
    bool Clear(Vec2 a, Vec2 b) const {
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const int steps = std::max(1, static_cast<int>(length / 4.0f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            if (!IsFree({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) return false;
        }
        return true;
    }

    std::vector<bool> free_;
};

Vec2 CentreOf(const Ship& ship) {
    return {ship.GetPosition().x + static_cast<float>(ship.GetPivot().x),
            ship.GetPosition().y + static_cast<float>(ship.GetPivot().y)};
}

// The scripted player: holds and lets go of player 1's keys before each frame.
class Player {
public:
    explicit Player(fakes::FakeInputPort& keys) : keys_(keys) {}

    void LetGo() {
        for (int key : {kThrustKey, kLeftKey, kRightKey}) keys_.ReleaseKey(key);
        duty_ = 0.0f;
    }

    // Thrust alone, the nose up: a hover at the ship's top edge y.
    void Hover(const Ship& ship, float y) {
        const float wanted = std::clamp(3.0f * (y - ship.GetPosition().y), -150.0f, 150.0f);
        Key(kThrustKey, ship.GetVelocity().y > wanted);
    }

    // Turns and thrusts toward the point (the ship's centre to it), no faster than maxSpeed,
    // slowing down to stop there.
    void FlyTo(const Ship& ship, Vec2 point, float maxSpeed) {
        const Vec2 at = CentreOf(ship);
        const Vec2 v = ship.GetVelocity();
        const float dx = point.x - at.x;
        const float dy = point.y - at.y;
        const float distance = std::hypot(dx, dy);
        const float speed = std::min(maxSpeed, 1.8f * distance);
        const Vec2 wanted = distance > 0.5f ? Vec2{dx / distance * speed, dy / distance * speed} : Vec2{0.0f, 0.0f};
        // The acceleration that would bring the velocity to the wanted one, less gravity's share
        // (150 pixels a second squared, down): what the thruster has to give.
        const float ax = 3.0f * (wanted.x - v.x);
        const float ay = 3.0f * (wanted.y - v.y) - 150.0f;
        const float needed = std::hypot(ax, ay);
        // Heading 0 is nose up and grows turning left: the nose points at (-sin h, -cos h).
        const float goal = std::atan2(-ax, -ay) * 180.0f / 3.14159265f;
        float error = goal - static_cast<float>(ship.GetHeading());
        while (error > 180.0f) error -= 360.0f;
        while (error <= -180.0f) error += 360.0f;
        Key(kLeftKey, error > 4.0f);
        Key(kRightKey, error < -4.0f);
        // The thruster gives 450 pixels a second squared; its share of the frames gives what is
        // needed, while the nose points near enough the right way.
        const float along = std::cos(error * 3.14159265f / 180.0f);
        duty_ += along > 0.8f ? std::min(needed / 450.0f, 1.0f) : 0.0f;
        const bool thrust = duty_ >= 1.0f;
        if (thrust) duty_ -= 1.0f;
        if (along <= 0.8f) duty_ = 0.0f;
        Key(kThrustKey, thrust);
    }

private:
    void Key(int code, bool down) {
        if (down) {
            keys_.PressKey(code);
        } else {
            keys_.ReleaseKey(code);
        }
    }

    fakes::FakeInputPort& keys_;
    float duty_ = 0.0f;
};

// Follows a route to a moving goal: plans again when the goal moves or every second.
class Navigator {
public:
    Navigator(const Room& room, Player& player, float maxSpeed) : room_(room), player_(player), maxSpeed_(maxSpeed) {}

    void Fly(const Ship& ship, Vec2 goal) {
        const Vec2 at = CentreOf(ship);
        if (route_.empty() || std::hypot(goal.x - goal_.x, goal.y - goal_.y) > 8.0f || ++frames_ % 50 == 0) {
            route_ = room_.Route(at, goal);
            goal_ = goal;
        }
        while (route_.size() > 1 && std::hypot(route_.front().x - at.x, route_.front().y - at.y) < 28.0f) {
            route_.erase(route_.begin());
        }
        if (route_.empty()) {
            player_.FlyTo(ship, goal, maxSpeed_);
            return;
        }
        player_.FlyTo(ship, route_.front(), route_.size() > 1 ? maxSpeed_ : std::min(maxSpeed_, 120.0f));
    }

private:
    const Room& room_;
    Player& player_;
    float maxSpeed_;
    std::vector<Vec2> route_;
    Vec2 goal_{-1000.0f, -1000.0f};
    int frames_ = 0;
};

Announcer& AnnouncerOf(GameEngine& engine) {
    return *static_cast<GameFrontEnd&>(engine.GetFrontEnd()).GetAnnouncer();
}

// The picture of the announcer screen now showing (its first element), "" for none.
std::string ScreenShown(Announcer& announcer) {
    if (!announcer.IsShowing() || announcer.GetScreen().elements.empty()) return "";
    return announcer.GetScreen().elements.front().image;
}

// The star that is out (power-ups on the map), its centre; false when none.
bool StarOut(GameEngine& engine, Vec2& centre) {
    Map* map = engine.GetMap();
    if (!map) return false;
    for (Sprite* star : map->GetPowerUps()) {
        if (!star->IsVisible() || star->IsRemoved()) continue;
        centre = {star->GetPosition().x + 16.0f, star->GetPosition().y + 16.0f};
        return true;
    }
    return false;
}

// The hover indicator that is lit or waiting (the one shown on the screen): its top and height.
bool BandShown(GameEngine& engine, float& top, float& height) {
    for (Sprite* sprite : engine.GetObjects()) {
        if (sprite->IsVisible() && sprite->GetName().find("/hover/Hover_Area_Indicator_") != std::string::npos &&
            sprite->GetPosition().y < 768.0f) {
            top = sprite->GetPosition().y;
            height = static_cast<float>(sprite->GetTextureSize().y);
            return true;
        }
    }
    return false;
}

// What one lesson took.
struct Lesson {
    int frames = 0;
    int wrecks = 0;
    int stars = 0;
};

class TutorialRun {
public:
    explicit TutorialRun(fakes::EngineHarness& f) : f_(f), engine_(f.engine), host_(f.engine), player_(f.input) {
        EventDispatcher::Instance().AddListener(&events_);
    }
    ~TutorialRun() { EventDispatcher::Instance().RemoveListener(&events_); }

    void Step() { f_.Step(kFrameMs); }

    // A key pressed and let go over two frames.
    void Key(int code) {
        f_.input.PressKey(code);
        Step();
        f_.input.ReleaseKey(code);
        Step();
    }

    // The build with computer players hands every player to the script; here the keys fly.
    void KeysFly() {
#ifdef QUORVEL_COMPUTER_PLAYERS
        for (int p = 0; p < static_cast<int>(host_.GetPlayerCount()); ++p) engine_.GetPlayerStats()->SetComputer(p, false);
#endif
    }

    // The lesson's start screen, asked for as the key on the game tip asks for it; read until a
    // key may end it, then ended with a key. Answers the screen's first picture.
    std::string ThroughStartScreen() {
        KeysFly();
        engine_.GetGuiManager()->EndGameTip();
        Announcer& announcer = AnnouncerOf(engine_);
        for (int frame = 0; frame < 200 && !announcer.IsShowing(); ++frame) Step();
        const std::string shown = ScreenShown(announcer);
        // A key before its time ends nothing: the lesson waits behind the screen.
        Key(kEnterKey);
        EXPECT_TRUE(announcer.IsShowing());
        EXPECT_EQ(engine_.GetGameState(), STATE_PAUSED);
        for (int frame = 0; frame < 500 && !announcer.CanSkip(); ++frame) Step();
        EXPECT_TRUE(announcer.CanSkip());
        Key(kEnterKey);
        EXPECT_EQ(engine_.GetGameState(), STATE_RUNNING) << shown;
        return shown;
    }

    // Plays the lesson until its end screen shows: each frame `fly` sets the keys.
    Lesson Play(const std::function<void(Lesson&)>& fly, int seconds) {
        Lesson lesson;
        Announcer& announcer = AnnouncerOf(engine_);
        events_.deaths = 0;
        events_.stars = 0;
        while (!(announcer.IsShowing() && !announcer.IsStartScreen()) && lesson.frames < seconds * 1000 / kFrameMs) {
            if (engine_.GetGameState() == STATE_RUNNING) fly(lesson);
            Step();
            ++lesson.frames;
        }
        player_.LetGo();
        lesson.wrecks = events_.deaths;
        lesson.stars = events_.stars;
        return lesson;
    }

    const Ship& Ship1() { return *host_.GetShip(0); }

    fakes::EngineHarness& f_;
    GameEngine& engine_;
    HostInterface& host_;
    Player player_;

    struct Events final : public EventListener {
        void OnEvent(const GameEvent& event) override {
            if (event.kind == PLAYER_DIED) ++deaths;
            if (event.kind == SHIP_HITS_OBJECT) ++stars;
        }
        int deaths = 0;
        int stars = 0;
    } events_;
};

}  // namespace

TEST(TutorialE2E, APlayerWhoFollowsTheScreensFinishesAllFiveLessons) {
    fakes::EngineHarness f;
    GameEngine& engine = f.engine;
    HostInterface& host = engine;
    TutorialRun run(f);
    Announcer& announcer = AnnouncerOf(engine);
    int postMatchMenus = 0;
    announcer.SetPostMatchMenu([&postMatchMenus] { ++postMatchMenus; });
    std::srand(20260321);

    // The tutorial button: the tutorial's plug-in becomes the current mode and its match starts.
    engine.SetCurrentMode(kTutorialModeKey);
    GameMode* tutorial = engine.GetCurrentMode();
    ASSERT_NE(tutorial, nullptr) << "Tutorial.gmd loads";
    EXPECT_EQ(tutorial->GetName(), "Tutorial Mode");
    engine.RestartMatch();

    struct Expected {
        const char* map;
        const char* hud;
        const char* screen;  // the start screen's first picture
        int players;
    };
    const Expected lessons[] = {
        {"Hover_blocks.png", "./data/hud/OnePlayerTimedHud.xml", "screens/one_title.png", 1},
        {"tut2.png", "./data/hud/OnePlayerScoreHud.xml", "screens/two_title.png", 1},
        {"tut3.png", "./data/hud/OnePlayerTimedHud.xml", "screens/three_title.png", 1},
        {"Hover_blocks.png", "./data/hud/OnePlayerTimedHud.xml", "screens/four_title.png", 1},
        {"AI_Blocks.png", "./data/hud/OnePlayerTimedHud.xml", "screens/five_title.png", 2},
    };

    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("lesson " + std::to_string(level + 1));
        const Expected& expected = lessons[level];
        // The lesson stands paused behind its screens, in its room, with its display.
        ASSERT_EQ(engine.GetGameState(), STATE_PAUSED);
        ASSERT_NE(engine.GetMap(), nullptr);
        EXPECT_EQ(engine.GetMap()->Sprite::GetName(), kMaps + expected.map);
        ASSERT_EQ(host.GetPlayerCount(), static_cast<double>(expected.players));
        EXPECT_EQ(host.GetPlayerAttr(ATTR_CHARACTER, 0), static_cast<float>(BLARF));
        EXPECT_EQ(engine.GetFrontEnd().GetGameHud()->GetLayoutFile(), expected.hud);
        EXPECT_EQ(run.ThroughStartScreen(), kMaps + expected.screen);

        const Room room(f.GetRenderer().GetMask(), 34);
        Player& player = run.player_;
        Navigator navigator(room, player, level == 1 ? 220.0f : 130.0f);
        Lesson lesson;
        switch (level) {
            case 0:
                // Hovering: into whichever band is shown, thrust alone.
                lesson = run.Play(
                    [&](Lesson&) {
                        float top = 0.0f;
                        float height = 0.0f;
                        if (BandShown(engine, top, height)) player.Hover(run.Ship1(), top + height / 2.0f - 15.5f);
                    },
                    120);
                EXPECT_GE(lesson.frames * kFrameMs, 30000) << "ten seconds in each of three bands";
                break;
            case 1:
            case 2:
            case 3:
                // To the star that is out, by the way the room leaves open.
                lesson = run.Play(
                    [&](Lesson&) {
                        Vec2 star;
                        if (StarOut(engine, star)) {
                            navigator.Fly(run.Ship1(), star);
                        } else {
                            player.LetGo();
                        }
                    },
                    level == 1 ? 240 : 120);
                EXPECT_EQ(lesson.stars, level == 1 ? 15 : 1);
                break;
            case 4:
                // The tag: to the held ship while tagged, then well away from it.
                lesson = run.Play(
                    [&](Lesson&) {
                        const Ship& held = *host.GetShip(1);
                        if (host.GetShipFlag(SHIP_IT, 0)) {
                            navigator.Fly(run.Ship1(), CentreOf(held));
                        } else {
                            navigator.Fly(run.Ship1(), {800.0f, 220.0f});
                        }
                    },
                    120);
                EXPECT_TRUE(host.GetShipFlag(SHIP_IT, 1)) << "the held ship has the tag";
                EXPECT_FLOAT_EQ(host.GetShip(1)->GetPosition().x, 200.0f) << "and it stayed where it was held";
                break;
            default: break;
        }
        EXPECT_EQ(lesson.wrecks, 0) << "flown without a wreck";
        ASSERT_TRUE(announcer.IsShowing() && !announcer.IsStartScreen()) << "no end screen after " << lesson.frames << " frames";
        EXPECT_EQ(engine.GetGameState(), STATE_PAUSED) << "the end screen holds the lesson";

        if (level < 4) {
            EXPECT_EQ(ScreenShown(announcer), kMaps + "screens/level_done.png");
            // It ends by itself and the next lesson starts in its own room (no two lessons in a
            // row share one), waiting behind its screens.
            const std::string next = kMaps + lessons[level + 1].map;
            int frames = 0;
            while ((!engine.GetMap() || engine.GetMap()->Sprite::GetName() != next) && frames < 500) {
                run.Step();
                ++frames;
            }
            EXPECT_LT(frames * kFrameMs, 5000);
            EXPECT_EQ(tutorial->GetStartScreen(), kMaps + (level == 0   ? "Tutorial_Two.xml"
                                                             : level == 1 ? "Tutorial_Three.xml"
                                                             : level == 2 ? "Tutorial_Four.xml"
                                                                          : "Tutorial_Five.xml"));
        }
    }

    // The course is done: its own end screen, a key after two seconds, and the post-match menu.
    EXPECT_EQ(ScreenShown(announcer), kMaps + "screens/tutorial_done.png");
    for (int frame = 0; frame < 500 && !announcer.CanSkip(); ++frame) run.Step();
    EXPECT_EQ(postMatchMenus, 0);
    run.Key(kEnterKey);
    EXPECT_EQ(postMatchMenus, 1);
    EXPECT_EQ(tutorial->GetPostMatchMenu(), "./data/GUI/menus/postmatch_menu_nochar.xml");
    EXPECT_EQ(tutorial->GetStartScreen(), kMaps + "Tutorial_One.xml") << "the course starts again at lesson 1";
    EXPECT_EQ(tutorial->GetMapFile(), kMaps + "Hover_blocks.png");
    host.EndMatch();
    EXPECT_EQ(host.GetPlayerCount(), 0.0);
    // Every picture of the tutorial loads: nothing in the log but, in the build with computer
    // players, the rooms' AI-node graphs being made.
    std::string log = f.folder.Read("logs/GameLog.txt");
    std::string unexpected;
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = log.find('\n', at);
        const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind("AI graph missing or unreadable, built anew: ", 0) != 0) unexpected += line + "\n";
        at = end == std::string::npos ? log.size() : end + 1;
    }
    EXPECT_EQ(unexpected, "");
}

namespace {

// Pixels that differ between two pictures inside the box (left, top, right, bottom), and outside.
struct Difference {
    int inside = 0;
    int outside = 0;
};

Difference Compare(const platform::Image& a, const platform::Image& b, int left, int top, int right, int bottom) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
            if (a.argb[i] == b.argb[i]) continue;
            const bool in = x >= left && x < right && y >= top && y < bottom;
            (in ? d.inside : d.outside) += 1;
        }
    }
    return d;
}

// Writes the picture beside the test programs, as tutorial_<name>.png.
void Keep(const platform::Image& picture, const std::string& name) {
    const std::string path = std::string(QUORVEL_RUN_DIR) + "/../tests/tutorial_" + name + ".png";
    EXPECT_TRUE(platform::sdl::SavePng(path, picture)) << path;
}

}  // namespace

TEST(TutorialE2E, EachLessonAsThePlayerSeesIt) {
    // SDL's own render device (the dummy video driver and the software renderer), so that a frame
    // is the picture a player would see.
    fakes::EngineHarness f({.screen = fakes::Piece::Sdl, .sound = fakes::Piece::None});
    ASSERT_TRUE(f.Ready()) << "SDL could not be set up";
    GameEngine& engine = f.engine;
    HostInterface& host = engine;
    TutorialRun run(f);
    Announcer& announcer = AnnouncerOf(engine);
    announcer.SetPostMatchMenu([] {});
    std::srand(7);
    engine.SetCurrentMode(kTutorialModeKey);
    GameMode* tutorial = engine.GetCurrentMode();
    ASSERT_NE(tutorial, nullptr);
    engine.RestartMatch();

    // Lesson 1's start screen, its prompt out: the title and what to do left of the strip.
    run.KeysFly();
    engine.GetGuiManager()->EndGameTip();
    for (int frame = 0; frame < 300 && !announcer.CanSkip(); ++frame) run.Step();
    for (int frame = 0; frame < 10; ++frame) run.Step();
    const platform::Image screen = f.Picture();
    Keep(screen, "start_screen");
    run.Key(kEnterKey);
    ASSERT_EQ(engine.GetGameState(), STATE_RUNNING);
    for (int frame = 0; frame < 80; ++frame) run.Step();  // the strip has gone
    const platform::Image arena = f.Picture();
    const Difference text = Compare(screen, arena, 40, 150, 560, 580);
    EXPECT_GT(text.inside, 60000) << "the screen's plates";
    EXPECT_GT(text.outside, 10000) << "the strip with its host";

    Player& player = run.player_;
    const Ship& ship = run.Ship1();

    // Lesson 1: hovering in band 1, its indicator lit green round the ship; out of the band it
    // turns amber, and nothing else changes.
    for (int frame = 0; frame < 250; ++frame) {
        player.Hover(ship, 317.0f);
        run.Step();
    }
    player.LetGo();
    ASSERT_GT(host.GetPlayerAttr(ATTR_TIME, 0), 1.0f) << "counting in the band";
    host.SetShipVector(SHIP_VECTOR_VELOCITY, 0, 0.0f, 0.0f);
    const platform::Image inBand = f.Picture();
    Keep(inBand, "lesson1");
    host.SetShipVector(SHIP_VECTOR_POSITION, 0, 484.0f, 650.0f);
    tutorial->Update();  // the mode sees the ship out of the band: the indicator turns
    const platform::Image outOfBand = f.Picture();
    const Difference indicator = Compare(inBand, outOfBand, 404, 228, 620, 437);
    EXPECT_GT(indicator.inside, 5000) << "the band lit, then waiting";

    // Lessons 2 to 5: each flown a while by the scripted player, its picture kept.
    for (int level = 1; level < 5; ++level) {
        SCOPED_TRACE("lesson " + std::to_string(level + 1));
        // On to the lesson as a won lesson's end screen leads there.
        tutorial->NextLevel();
        engine.RestartMatch();
        run.ThroughStartScreen();
        const Room room(f.GetRenderer().GetMask(), 34);
        Navigator navigator(room, player, level == 1 ? 220.0f : 130.0f);
        const int frames[] = {0, 450, 500, 160, 130};
        for (int frame = 0; frame < frames[level]; ++frame) {
            Vec2 star;
            if (level == 4) {
                navigator.Fly(run.Ship1(), CentreOf(*host.GetShip(1)));
            } else if (StarOut(engine, star)) {
                navigator.Fly(run.Ship1(), star);
            }
            run.Step();
        }
        const platform::Image picture = f.Picture();
        Keep(picture, "lesson" + std::to_string(level + 1));
        // The ship as the player sees it: taking it away changes the picture where it is.
        Ship& flown = *host.GetShip(0);
        const Vec2i at = flown.GetPositionInt();
        flown.SetVisible(false);
        const Difference shown = Compare(picture, f.Picture(), at.x - 30, at.y - 30, at.x + 84, at.y + 62);
        flown.SetVisible(true);
        EXPECT_GT(shown.inside, 300) << "the ship itself";
        EXPECT_EQ(shown.outside, 0);
        player.LetGo();
    }

    // The held ship of lesson 5 sits in its clamp.
    const Vec2i held = host.GetShip(1)->GetPositionInt();
    EXPECT_EQ(held.x, 200);
    EXPECT_EQ(held.y, 500);
    host.EndMatch();
}

TEST(TutorialE2E, DamagedTutorialFilesLeaveTheCoursePlayableWithALogLineEach) {
    fakes::EngineHarness f({.start = false});
    f.folder.Write("data/gamemodes/tut_maps/tut_settings.xml", "<?xml version=\"1.0\"?>\n<mode>\n  <level compl");
    f.folder.Write("data/gamemodes/tut_maps/Tutorial_One.xml", "\x01\x02 this is no screen {");
    f.folder.Write("data/gamemodes/tut_maps/Level_Done.xml", "");
    ASSERT_TRUE(f.Start());
    GameEngine& engine = f.engine;
    TutorialRun run(f);
    Announcer& announcer = AnnouncerOf(engine);
    announcer.SetPostMatchMenu([] {});
    engine.SetCurrentMode(kTutorialModeKey);
    GameMode* tutorial = engine.GetCurrentMode();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->GetStartScreen(), kMaps + "Tutorial_One.xml") << "an unreadable progress file starts at lesson 1";
    engine.RestartMatch();
#ifdef QUORVEL_COMPUTER_PLAYERS
    engine.GetPlayerStats()->SetComputer(0, false);
#endif

    // A start screen that does not read still comes and goes: a key ends it.
    engine.GetGuiManager()->EndGameTip();
    for (int frame = 0; frame < 300 && !announcer.CanSkip() && engine.GetGameState() != STATE_RUNNING; ++frame) run.Step();
    if (engine.GetGameState() != STATE_RUNNING) run.Key(kEnterKey);
    ASSERT_EQ(engine.GetGameState(), STATE_RUNNING) << "the lesson does not stay paused";

    // The lesson plays as ever; its end screen, empty, still leads on to lesson 2.
    Player& player = run.player_;
    const Lesson lesson = run.Play(
        [&](Lesson&) {
            float top = 0.0f;
            float height = 0.0f;
            if (BandShown(engine, top, height)) player.Hover(run.Ship1(), top + height / 2.0f - 15.5f);
        },
        120);
    ASSERT_TRUE(announcer.IsShowing() && !announcer.IsStartScreen()) << "no end screen after " << lesson.frames << " frames";
    for (int frame = 0; frame < 500 && engine.GetMap()->Sprite::GetName() != kMaps + "tut2.png"; ++frame) {
        if (announcer.CanSkip()) run.Key(kEnterKey);
        run.Step();
    }
    EXPECT_EQ(engine.GetMap()->Sprite::GetName(), kMaps + "tut2.png");
    EXPECT_EQ(tutorial->GetStartScreen(), kMaps + "Tutorial_Two.xml");

    // Each damaged file is named once in the parser log.
    const std::string log = f.folder.Read("logs/XMLParserLog.txt");
    for (const char* file : {"tut_settings.xml", "Tutorial_One.xml", "Level_Done.xml"}) {
        std::size_t count = 0;
        for (std::size_t at = log.find(file); at != std::string::npos; at = log.find(file, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << file << " in\n" << log;
    }

    static_cast<HostInterface&>(engine).EndMatch();
}

TEST(TutorialE2E, AShipLeftOnItsPadStaysWholeInEveryLesson) {
    fakes::EngineHarness f;
    GameEngine& engine = f.engine;
    HostInterface& host = engine;
    TutorialRun run(f);
    Announcer& announcer = AnnouncerOf(engine);
    announcer.SetPostMatchMenu([] {});
    std::srand(11);
    engine.SetCurrentMode(kTutorialModeKey);
    GameMode* tutorial = engine.GetCurrentMode();
    ASSERT_NE(tutorial, nullptr);
    engine.RestartMatch();

    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("lesson " + std::to_string(level + 1));
        if (level > 0) {
            tutorial->NextLevel();
            engine.RestartMatch();
        }
        run.ThroughStartScreen();
        run.events_.deaths = 0;
        // No key at all: the ship floats its first seconds, drops onto its pad (lesson 5's onto
        // the floor) and settles.
        for (int frame = 0; frame < 15000 / kFrameMs; ++frame) run.Step();
        const Vec2 settled = run.Ship1().GetPosition();
        const float health = host.GetPlayerAttr(ATTR_HEALTH, 0);
        // Then ten seconds resting there: it stays whole, unhurt and where it sat.
        for (int frame = 0; frame < 10000 / kFrameMs; ++frame) run.Step();
        EXPECT_EQ(run.events_.deaths, 0);
        EXPECT_GT(health, 90.0f) << "no more than a bump on landing";
        EXPECT_FLOAT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), health);
        // Lesson 2's bouncy shield, on all lesson, keeps the ship bouncing on its pad.
        if (level == 1) {
            host.EndMatch();
            continue;
        }
        const Vec2 now = run.Ship1().GetPosition();
        EXPECT_LT(std::fabs(now.y - settled.y), 1.0f) << "from " << settled.y << " to " << now.y;
        EXPECT_LT(std::fabs(now.x - settled.x), 1.0f);
        host.EndMatch();
    }
}
