// The tag match end to end: the real engine booted headless in a copy of the run folder, with the
// shipped plug-in Tessarine.gmd as the current mode, two players in Hangar Nine, both flown by
// scripted pilots through the keyboard bindings on a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/PlayerFile.h"
#include "core/EventDispatcher.h"
#include "engine/GameModeEntry.h"
#include "core/Sprite.h"
#include "engine/media/InputManager.h"
#include "engine/media/Renderer.h"
#include "frontend/Announcer.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GameHud.h"
#include "frontend/GuiManager.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/Ship.h"
#include "interfaces/ArenaGeometry.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const char* const kArena = "./maps/hangar.png";

// The keys of a player's thrust and turns in the shipped bindings file.
struct PilotKeys {
    int thrust;
    int left;
    int right;
};
constexpr PilotKeys kPlayer1Keys{200, 203, 205};  // the arrow keys
constexpr PilotKeys kPlayer2Keys{17, 30, 32};     // W, A, D

// Holds or lets go of the player's keys for the next frame: thrust while below the wanted height
// and not already climbing fast, and turn toward the wanted tilt (degrees, left positive).
void Pilot(fakes::FakeInputPort& port, const PilotKeys& keys, const Ship& ship, float height, int tilt) {
    if (ship.GetPosition().y > height && ship.GetVelocity().y > -60.0f) {
        port.PressKey(keys.thrust);
    } else {
        port.ReleaseKey(keys.thrust);
    }
    int heading = ship.GetHeading();
    if (heading > 180) heading -= 360;
    port.ReleaseKey(keys.left);
    port.ReleaseKey(keys.right);
    if (heading < tilt - 3) {
        port.PressKey(keys.left);
    } else if (heading > tilt + 3) {
        port.PressKey(keys.right);
    }
}

// Player 1 hovers at one height; player 2 hovers at player 1's height and leans toward it, so
// the two keep meeting.
void FlyBoth(fakes::FakeInputPort& port, HostInterface& host) {
    const Ship& first = *host.GetShip(0);
    const Ship& second = *host.GetShip(1);
    const float gap = first.GetPosition().x - second.GetPosition().x;
    const int lean = gap < -20.0f ? 12 : (gap > 20.0f ? -12 : 0);
    Pilot(port, kPlayer1Keys, first, 300.0f, 0);
    Pilot(port, kPlayer2Keys, second, first.GetPosition().y, lean);
}

Announcer& AnnouncerOf(GameEngine& engine) {
    return *static_cast<GameFrontEnd&>(engine.GetFrontEnd()).GetAnnouncer();
}

// What the start screen showed, frame by frame, while it held the match.
struct StartScreenSeen {
    int frames = 0;
    bool stop = false;      // the STOP sign rode on the strip
    bool go = false;        // then the GO sign, still before the match went on
    bool frozen = true;     // game time stood still all along
};

// A match starts paused behind its game tip; the key that dismisses the tip asks the menus for
// the mode's start screen. The test ends the tip in that key's place and then only runs frames
// of ms until the start screen has let the match go.
StartScreenSeen PlayThroughStartScreen(fakes::EngineHarness& f, int ms) {
    GameEngine& engine = f.engine;
    Announcer& announcer = AnnouncerOf(engine);
    StartScreenSeen seen;
    engine.GetGuiManager()->EndGameTip();
    const int frozenAt = engine.GetGameTime();
    while (engine.GetGameState() == STATE_PAUSED && seen.frames < 10000 / ms) {
        f.Step(ms);
        ++seen.frames;
        seen.frozen = seen.frozen && engine.GetGameTime() == frozenAt;
        if (announcer.GetActiveStrip() == &announcer.GetStopStrip()) seen.stop = true;
        if (seen.stop && engine.GetGameState() == STATE_PAUSED && announcer.GetActiveStrip() == &announcer.GetGoStrip()) {
            seen.go = true;
        }
    }
    return seen;
}

// The score board's element of that type, or null.
const Sprite* BoardElement(Announcer& announcer, const std::string& type) {
    const std::vector<AnnounceElement>& elements = announcer.GetScreen().elements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].type == type) return announcer.GetElementSprites()[i].get();
    }
    return nullptr;
}

// What the match told the rest of the game.
class MatchEvents final : public EventListener {
public:
    MatchEvents() { EventDispatcher::Instance().AddListener(this); }
    ~MatchEvents() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == PLAYER_DIED) deaths.push_back(static_cast<int>(event.data));
        if (event.kind == P1_THRUST_ON || event.kind == P2_THRUST_ON) ++thrusts;
        if (event.kind == PLAY_SOUND && event.Record<SoundRequest>()->play) {
            const int id = event.Record<SoundRequest>()->soundId;
            tags += id == SOUND_TAG;
            swishes += id == SOUND_PANEL_SWISH;
        }
    }
    std::vector<int> deaths;
    int thrusts = 0;
    int tags = 0;
    int swishes = 0;
};

}  // namespace

TEST(TagMatchE2E, TwoPlayersPlayATagMatchInHangarNineFromItsStartScreenToItsScoreBoard) {
    fakes::EngineHarness f;
    GameEngine& engine = f.engine;
    HostInterface& host = engine;
    MatchEvents events;
    engine.SetCurrentMode(kQuickMatchModeKey);
    GameMode* mode = engine.GetCurrentMode();
    ASSERT_NE(mode, nullptr) << "Tessarine.gmd loads";
    engine.SetPlayerCount(2);
    // Named rather than drawn: the scripted pilots only climb, and with a few pairs of hulls they
    // never meet in this arena (the it ship comes to rest on a crate above the other for good).
    engine.GetPlayerStats()->SetCharacter(0, RAID);
    engine.GetPlayerStats()->SetCharacter(1, SAMUI);
#ifdef QUORVEL_COMPUTER_PLAYERS
    // That build marks every player a computer player; here the keys fly both ships.
    for (int p = 0; p < 2; ++p) engine.GetPlayerStats()->SetComputer(p, false);
#endif
    host.SetMapFile(kArena);
    f.Step(16);
    const std::vector<Sprite*> before = engine.GetObjects();
    f.Seed(20261212);  // one match, the same every run

    engine.StartMatch();
    ASSERT_EQ(engine.GetGameState(), STATE_PAUSED) << "behind the start screen";
    ASSERT_EQ(host.GetShipCount(), 2);
    ASSERT_NE(engine.GetMap(), nullptr);
    EXPECT_FALSE(engine.GetMap()->GetShipSpawns().empty());
    EXPECT_NE(host.GetShipFlag(SHIP_IT, 0), host.GetShipFlag(SHIP_IT, 1)) << "one of the two is it";
    Announcer& announcer = AnnouncerOf(engine);
    int menus = 0;
    announcer.SetPostMatchMenu([&menus] { ++menus; });

    // The start screen: the strip comes in with STOP, the mode's title and rules, then GO, and the
    // match runs; game time stood still meanwhile.
    const StartScreenSeen opening = PlayThroughStartScreen(f, 20);
    ASSERT_EQ(engine.GetGameState(), STATE_RUNNING) << "the start screen let the match go";
    EXPECT_TRUE(opening.stop);
    EXPECT_TRUE(opening.go);
    EXPECT_TRUE(opening.frozen);
    EXPECT_NEAR(opening.frames * 20, 707 + 3200, 40) << "the strip's way in and the screen's time";
    EXPECT_EQ(announcer.GetStripState(), Announcer::STRIP_SLIDING_OUT);

    // Frames of 20 ms: a whole number of them makes each second of the players' clocks. Someone
    // is always it and loses 2 health a second, so six lives last 300 s at most.
    const int start = host.GetGameTime();
    int frames = 0;
    while (mode->GetWinner() == -1 && frames < 400 * 50) {
        FlyBoth(f.input, host);
        f.Step(20);
        ++frames;
    }
    const int winner = mode->GetWinner();
    ASSERT_NE(winner, -1) << "no winner after " << frames << " frames";
    const int loser = 1 - winner;
    const int seconds = (host.GetGameTime() - start) / 1000;

    EXPECT_GT(events.thrusts, 0) << "the keys reached the ships";
    EXPECT_GT(events.tags, 0) << "the tag passed on contact";
    EXPECT_GE(events.deaths.size(), 3u) << "the loser used up three lives";
    EXPECT_EQ(events.swishes, 1) << "the match was decided once";
    EXPECT_FALSE(host.IsPlayerActive(loser));
    EXPECT_EQ(host.GetPlayerAttr(ATTR_LIVES, loser), 0.0f);
    EXPECT_FALSE(host.GetShip(loser)->IsAlive()) << "the loser's ship is out of play";
    EXPECT_TRUE(host.IsPlayerActive(winner));
    EXPECT_GT(host.GetPlayerAttr(ATTR_LIVES, winner), 0.0f);
    EXPECT_FALSE(host.GetShipFlag(SHIP_IT, winner)) << "the winner is no longer it";
    EXPECT_NEAR(host.GetPlayerAttr(ATTR_TIME, winner), static_cast<float>(seconds), 1.0f);

    // A second after the decision the end screen comes in and holds the finished match: the
    // score board with the winner.
    frames = 0;
    while (!(announcer.IsShowing() && !announcer.IsStartScreen()) && frames < 200) {
        f.Step(20);
        ++frames;
    }
    ASSERT_TRUE(announcer.IsShowing()) << "no end screen";
    EXPECT_EQ(engine.GetGameState(), STATE_PAUSED);
    EXPECT_EQ(announcer.GetActiveStrip(), &announcer.GetStopStrip());
    const int held = host.GetGameTime();
    for (int i = 0; i < 100; ++i) f.Step(20);
    EXPECT_EQ(host.GetGameTime(), held) << "the score board holds the game's time";
    const char* const wins[] = {"kitty", "pete", "gastro", "blarf", "prof", "strike", "samui", "raid"};
    const int character = static_cast<int>(host.GetPlayerAttr(ATTR_CHARACTER, winner));
    ASSERT_NE(BoardElement(announcer, "WINNER_PROFILE"), nullptr);
    EXPECT_EQ(BoardElement(announcer, "WINNER_PROFILE")->GetName(),
              std::string("./data/announcer/scoreboard/") + wins[character] + "wins.png");
    EXPECT_TRUE(BoardElement(announcer, "WINNER_PROFILE")->IsVisible());
    EXPECT_EQ(BoardElement(announcer, "WINNER_ICON")->GetName(),
              "./data/announcer/scoreboard/" + std::to_string(winner + 1) + ".png");
    const std::string p = "P" + std::to_string(winner + 1);
    EXPECT_EQ(BoardElement(announcer, p + "_SCORE")->GetText(),
              std::to_string(static_cast<int>(host.GetPlayerAttr(ATTR_LIVES, winner))));
    EXPECT_TRUE(BoardElement(announcer, p + "_SCORE")->IsDrawText());
    EXPECT_EQ(BoardElement(announcer, "P" + std::to_string(loser + 1) + "_SCORE")->GetText(), "0");
    EXPECT_EQ(BoardElement(announcer, "P3_SCORE")->GetText(), "--") << "two players played";
    EXPECT_EQ(BoardElement(announcer, "P4_TIME")->GetText(), "-:--");
    EXPECT_EQ(mode->GetWinner(), winner);
    EXPECT_EQ(events.swishes, 1);

    // A key leads on: the tag match has no next level, so the post-match menu follows.
    f.input.PressKey(28);
    f.Step(20);
    f.input.ReleaseKey(28);
    f.Step(20);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(announcer.GetStripState(), Announcer::STRIP_SLIDING_OUT);
    host.EndMatch();
    EXPECT_EQ(engine.GetGameState(), STATE_IDLE);
    EXPECT_EQ(engine.GetObjects(), before) << "nothing of the match is left";
    std::string log = f.folder.Read("logs/GameLog.txt");
#ifdef QUORVEL_COMPUTER_PLAYERS
    // That build makes the arena's AI-node graph at its first match, and says so.
    const std::string graphLine = "AI graph missing or unreadable, built anew: ./maps/hangar.ain\n";
    if (log.rfind(graphLine, 0) == 0) log.erase(0, graphLine.size());
#endif
    EXPECT_EQ(log, "") << "every picture of the match loads";
}

namespace {

// Pixels that differ between two pictures, inside the box (left, top, right, bottom) and outside.
struct Difference {
    int inside = 0;
    int outside = 0;
};

Difference Compare(const platform::Image& a, const platform::Image& b, int left, int top, int right, int bottom) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                  static_cast<std::size_t>(x);
            if (a.argb[i] == b.argb[i]) continue;
            const bool in = x >= left && x < right && y >= top && y < bottom;
            (in ? d.inside : d.outside) += 1;
        }
    }
    return d;
}

}  // namespace

TEST(TagMatchE2E, ARunningMatchShowsTheShipsTheirEffectsAndTheClock) {
    // SDL's own render device (the dummy video driver and the software renderer) with the fakes
    // for the rest, so that a frame is the picture a player would see.
    fakes::EngineHarness game({.screen = fakes::Piece::Sdl, .sound = fakes::Piece::None});
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    GameEngine& engine = game.engine;
    HostInterface& host = engine;
    engine.SetCurrentMode(kQuickMatchModeKey);
    engine.SetPlayerCount(2);
    host.SetPlayerAttr(ATTR_CHARACTER, 0, 0.0f);
    host.SetPlayerAttr(ATTR_CHARACTER, 1, 3.0f);
    host.SetMapFile(kArena);
    game.Seed(7);
    engine.StartMatch();
    ASSERT_EQ(PlayThroughStartScreen(game, 16).frozen, true);
    ASSERT_EQ(engine.GetGameState(), STATE_RUNNING);
    for (int frame = 0; frame < 70; ++frame) game.Step(16);  // the strip leaves the screen
    // The first player's clock on the in-game display, drawn with the time font.
    Sprite* clockText = engine.GetFrontEnd().GetGameHud()->GetPlayerSprite(GameHud::TIMERS, 0);
    ASSERT_NE(clockText, nullptr);
    const EdgeRect clockBox = clockText->GetTextRect();

    // Nine seconds of flight: protection is over, both ships hover and thrust, and the first
    // power-up has appeared.
    for (int frame = 0; frame < 560; ++frame) {
        FlyBoth(game.input, host);
        game.Step(16);
    }
    ASSERT_GE(host.GetPlayerAttr(ATTR_TIME, 0), 8.0f);
    // The picture is taken with both ships in open air above the side platforms, the first it,
    // the second thrusting.
    for (int s = 0; s < 2; ++s) {
        host.SetShipVector(SHIP_VECTOR_POSITION, s, s == 0 ? 224.0f : 748.0f, 200.0f);
        host.SetShipFloat(SHIP_FLOAT_HEADING, s, 0.0f);
    }
    host.SetIt(0);
    host.SetShipFlag(SHIP_THRUST, 1, true);

    const platform::Image shown = game.Picture();
    ASSERT_EQ(shown.width, 1024);
    ASSERT_EQ(shown.height, 768);
    const std::string shot = std::string(QUORVEL_RUN_DIR) + "/../tests/tag_match.png";
    EXPECT_TRUE(platform::sdl::SavePng(shot, shown)) << shot;

    Ship& it = *host.GetShip(0);
    Ship& other = *host.GetShip(1);
    const Vec2i itAt = it.GetPositionInt();
    const Vec2i otherAt = other.GetPositionInt();

    // Each thing a player sees, taken away in turn, changes the picture where it stands, and
    // only there.
    host.SetShipFlag(SHIP_IT, 0, false);
    const Difference strip = Compare(shown, game.Picture(), itAt.x - 44, itAt.y - 58, itAt.x + 98, itAt.y + 84);
    EXPECT_GT(strip.inside, 500) << "the it ship's strip";
    EXPECT_EQ(strip.outside, 0);
    host.SetShipFlag(SHIP_IT, 0, true);

    host.SetShipFlag(SHIP_THRUST, 1, false);
    const Difference flame =
        Compare(shown, game.Picture(), otherAt.x - 30, otherAt.y - 30, otherAt.x + 90, otherAt.y + 80);
    EXPECT_GT(flame.inside, 50) << "the thrust flame";
    EXPECT_EQ(flame.outside, 0);
    host.SetShipFlag(SHIP_THRUST, 1, true);

    other.SetVisible(false);
    const Difference ship = Compare(shown, game.Picture(), otherAt.x, otherAt.y, otherAt.x + 54, otherAt.y + 32);
    EXPECT_GT(ship.inside, 300) << "the ship itself";
    other.SetVisible(true);

    clockText->SetText("", clockBox, 0xFFFFFFFF);
    const Difference digits = Compare(shown, game.Picture(), clockBox.left, clockBox.top, clockBox.right,
                                      clockBox.bottom);
    EXPECT_GT(digits.inside, 100) << "the clock in the time font";
    EXPECT_EQ(digits.outside, 0);
    host.EndMatch();
}

namespace {

// Tessarine's tag match chosen for the players on the map, as the menus choose it; no ship is
// flown but by the test.
void ChooseTagMatch(fakes::EngineHarness& f, int players, const std::string& map) {
    GameEngine& engine = f.engine;
    engine.SetCurrentMode(kQuickMatchModeKey);
    engine.SetPlayerCount(players);
#ifdef QUORVEL_COMPUTER_PLAYERS
    // That build marks every player a computer player, whose script may fly a ship into the
    // power-up these tests count; here nobody flies.
    for (int p = 0; p < players; ++p) engine.GetPlayerStats()->SetComputer(p, false);
#endif
    static_cast<HostInterface&>(engine).SetMapFile(map);
}

// Tessarine's tag match for two players in Hangar Nine, started at game time atMs and past its
// start screen (the engine runs without its front end, so nothing else pauses it); answers the
// current mode.
GameMode* StartTagMatch(fakes::EngineHarness& f, int atMs, int character = -1) {
    GameEngine& engine = f.engine;
    ChooseTagMatch(f, 2, kArena);
    if (character >= 0) {
        for (int p = 0; p < 2; ++p) engine.SetPlayerAttr(ATTR_CHARACTER, p, static_cast<float>(character));
    }
    f.Play(atMs - engine.GetGameTime());
    engine.StartMatch();
    engine.Resume();
    return engine.GetCurrentMode();
}

}  // namespace

TEST(TagMatchE2E, AMatchStartedTwoSecondsIntoTheGameHasAPowerUpAfterItsFirstFrame) {
    fakes::EngineHarness f{{.frontEnd = false}};
    // Seeded: a power-up drawn onto an idle ship's place would be taken at once.
    f.Seed(20260102);
    ASSERT_NE(StartTagMatch(f, 2000), nullptr);
    ASSERT_EQ(f.engine.GetGameTime(), 2000);
    ASSERT_NE(f.engine.GetMap(), nullptr);
    EXPECT_TRUE(f.engine.GetMap()->GetPowerUps().empty());
    f.Step(16);
    EXPECT_EQ(f.engine.GetMap()->GetPowerUps().size(), 1u);
    f.Play(7000);
    EXPECT_EQ(f.engine.GetMap()->GetPowerUps().size(), 1u) << "the next one waits its seven seconds";
    f.Play(100);
    EXPECT_EQ(f.engine.GetMap()->GetPowerUps().size(), 2u);
}

TEST(TagMatchE2E, AMinuteStallBetweenTwoFramesCostsTheItShipAQuarterSecondAndTakesNoShipThroughAWall) {
    fakes::EngineHarness f{{.frontEnd = false}};
    HostInterface& host = f.engine;
    f.Seed(20260101);
    ASSERT_NE(StartTagMatch(f, 2000), nullptr);
    f.Play(2000);  // the spawn protection is over
    const int it = host.GetShipFlag(SHIP_IT, 0) ? 0 : 1;
    ASSERT_TRUE(host.GetShipFlag(SHIP_IT, it));
    ASSERT_FALSE(host.GetShipFlag(SHIP_PROTECTED, it));

    // Both ships in free air at 600 pixels a second: the it ship down toward the middle deck (its
    // top at y 430), the other toward the right wall (x 988), each a minute's flight from far
    // beyond them and a quarter of a second's from short of them, or just against the wall.
    const float speed = 600.0f;
    const Vec2 start[2] = {{420.0f, 200.0f}, {800.0f, 470.0f}};
    const Vec2 velocity[2] = {{0.0f, speed}, {speed, 0.0f}};
    for (int k = 0; k < 2; ++k) {
        const int ship = k == 0 ? it : 1 - it;
        host.SetShipVector(SHIP_VECTOR_POSITION, ship, start[k].x, start[k].y);
        host.SetShipVector(SHIP_VECTOR_VELOCITY, ship, velocity[k].x, velocity[k].y);
        host.SetShipFloat(SHIP_FLOAT_SPIN, ship, 0.0f);
    }
    const float health = host.GetPlayerAttr(ATTR_HEALTH, it);
    const int gameTime = host.GetGameTime();
    const std::int64_t rawTime = f.engine.GetClockNow();

    f.Step(60000);
    EXPECT_EQ(f.engine.GetClockNow() - rawTime, 60000) << "menus and the announcer see the whole minute";
    EXPECT_EQ(host.GetGameTime() - gameTime, 250) << "the game sees a quarter of a second";
    EXPECT_NEAR(health - host.GetPlayerAttr(ATTR_HEALTH, it), 0.5f, 0.01f) << "2 health a second";
    EXPECT_TRUE(host.GetShipFlag(SHIP_IT, it));
    for (int k = 0; k < 2; ++k) {
        const int ship = k == 0 ? it : 1 - it;
        const Vec2 at = host.GetShipVector(SHIP_VECTOR_POSITION, ship);
        const float moved = std::hypot(at.x - start[k].x, at.y - start[k].y);
        EXPECT_LE(moved, speed * 0.25f + 2.0f) << "ship " << ship;
        EXPECT_GT(moved, 0.0f) << "ship " << ship;
    }
    const Vec2 down = host.GetShipVector(SHIP_VECTOR_POSITION, it);
    EXPECT_LT(down.y + 31.0f, 430.0f) << "still above the middle deck";
    const Vec2 right = host.GetShipVector(SHIP_VECTOR_POSITION, 1 - it);
    EXPECT_LT(right.x + 26.0f, 988.0f) << "still inside the right wall";
}

TEST(TagMatchE2E, WithItsControlsFileCutShortTheArrowKeysStillFlyPlayerOne) {
    fakes::EngineHarness f{{.start = false, .frontEnd = false}};
    const std::string file = std::string(InputManager::kBindingsFile).substr(2);
    const std::string shipped = f.folder.Read(PlayerFile::ShippedPath(file));
    ASSERT_GT(shipped.size(), 200u);
    f.folder.Write(file, shipped.substr(0, 200));  // as a copy broken off after 200 bytes leaves it
    ASSERT_TRUE(f.Start());
    HostInterface& host = f.engine;
    f.Seed(20260103);  // a spawn point with room above it
    ASSERT_NE(StartTagMatch(f, 2000), nullptr);
    f.Play(2500);  // the spawn protection is over
    const Ship& ship = *host.GetShip(0);
    const float before = ship.GetPosition().y;

    f.input.PressKey(kPlayer1Keys.thrust);
    f.Play(600);
    f.input.ReleaseKey(kPlayer1Keys.thrust);
    EXPECT_LT(ship.GetPosition().y, before - 10.0f) << "Up, as shipped, thrusts player 1's ship";
    EXPECT_EQ(f.folder.Read(file + ".unreadable"), shipped.substr(0, 200)) << "the cut file is kept beside";
    EXPECT_NE(f.folder.Read("logs/GameLog.txt").find(file + ".unreadable"), std::string::npos);
}

namespace {

// Counts the wall reports and the crashes of every ship, by object id.
class WallReports final : public EventListener {
public:
    WallReports() { EventDispatcher::Instance().AddListener(this); }
    ~WallReports() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == WALL_BOUNCE || event.kind == WALL_CONTACT) ++count[event.Record<WallHit>()->shipId];
        if (event.kind == SHIP_CRASH) ++crashes[event.Record<WallHit>()->shipId];
    }
    std::map<int, int> count;
    std::map<int, int> crashes;
};

}  // namespace

// No key pressed: whatever its keel, a ship let down onto Hangar Nine's middle deck, slowly or from
// 160 pixels, hops lower each time, rests within five seconds of touching down and from then on
// loses no health; a slow landing costs no more than its first touch. So too at frames of 5 to
// 100 ms. Under the bouncy shield a ship may go on bouncing, but never higher than before.
TEST(TagMatchE2E, EveryShipLeftOnADeckSettlesThereWithinFiveSecondsAndThenKeepsItsHealth) {
    const struct Case {
        int character;
        float drop;   // pixels between its lowest row and the deck
        bool shield;  // the bouncy shield on all along
        int frameMs = 16;
    } cases[] = {
        {KITTY, 4.5f, false}, {KITTY, 160.0f, false}, {PETE, 4.5f, false}, {PETE, 160.0f, false},
        {GASTRO, 4.5f, false}, {GASTRO, 160.0f, false}, {BLARF, 4.5f, false}, {BLARF, 160.0f, false},
        {PROF, 4.5f, false}, {PROF, 160.0f, false}, {STRIKE, 4.5f, false}, {STRIKE, 160.0f, false},
        {SAMUI, 4.5f, false}, {SAMUI, 160.0f, false}, {RAID, 4.5f, false}, {RAID, 160.0f, false},
        {BLARF, 4.5f, true},
        // A slow machine's frames and a fast one's: a ship falls further between two of them, and
        // settles all the same.
        {KITTY, 19.0f, false, 100}, {RAID, 19.0f, false, 100}, {KITTY, 19.0f, false, 50}, {KITTY, 19.0f, false, 5},
    };
    constexpr float kDeckTop = 430.0f;  // x 392 to 632
    for (const Case& c : cases) {
        const int kFrameMs = c.frameMs;
        SCOPED_TRACE("character " + std::to_string(c.character) + ", dropped " + std::to_string(c.drop) +
                     (c.shield ? ", shielded" : "") + ", frames of " + std::to_string(c.frameMs) + " ms");
        fakes::EngineHarness f{{.frontEnd = false}};
        GameEngine& engine = f.engine;
        HostInterface& host = engine;
        f.Seed(20260104);
        ASSERT_NE(StartTagMatch(f, 2000, c.character), nullptr);
        ASSERT_EQ(host.GetShip(0)->GetCharacter(), c.character);
        f.Play(5200);  // ships without input float their first five seconds
        // Nobody is it, so nobody loses health by the clock; player 2 waits on a side deck.
        for (int s = 0; s < 2; ++s) host.SetShipFlag(SHIP_IT, s, false);
        host.SetShipVector(SHIP_VECTOR_POSITION, 1, 760.0f, 300.0f - 31.5f);
        host.SetShipVector(SHIP_VECTOR_VELOCITY, 1, 0.0f, 0.0f);
        Ship& ship = *host.GetShip(0);
        host.SetShipVector(SHIP_VECTOR_POSITION, 0, 560.0f, kDeckTop - 31.0f - c.drop);
        host.SetShipVector(SHIP_VECTOR_VELOCITY, 0, 0.0f, 0.0f);
        ship.ResetSafePose();
        if (c.shield) ship.StartBouncy(60.0f);
        WallReports reports;

        int touchDown = -1;   // ms of the first wall report
        int restingFrom = -1;  // ms since which it rests
        float firstDamage = 0.0f;
        float atRest = 0.0f;   // its health as it came to rest
        float highest = 1e9f;  // the top of the hop under way, and of the one before
        float hopBefore = 1e9f;
        int hopsCompared = 0;
        const float full = host.GetPlayerAttr(ATTR_HEALTH, 0);
        for (int t = 0; t < 20000; t += kFrameMs) {
            const int before = reports.count[ship.GetId()];
            f.Step(kFrameMs);
            if (reports.count[ship.GetId()] > before) {
                if (touchDown < 0) {
                    touchDown = t;
                    firstDamage = full - host.GetPlayerAttr(ATTR_HEALTH, 0);
                } else if (c.shield && highest < 1e9f && hopBefore < 1e9f) {
                    EXPECT_GE(highest, hopBefore - 0.5f) << "the hop before " << t << " ms rose higher";
                    ++hopsCompared;
                }
                if (highest < 1e9f) hopBefore = highest;
                highest = 1e9f;
            } else if (touchDown >= 0) {
                highest = std::min(highest, ship.GetPosition().y);
            }
            restingFrom = ship.IsResting() ? (restingFrom < 0 ? t : restingFrom) : -1;
            if (restingFrom == t) atRest = host.GetPlayerAttr(ATTR_HEALTH, 0);
        }
        if (touchDown < 0) {
            ADD_FAILURE() << "it never reached the deck";
            continue;
        }
        if (c.shield) {
            EXPECT_GE(hopsCompared, 3) << "it went on bouncing";
            continue;
        }
        if (restingFrom < 0) {
            ADD_FAILURE() << "not resting at the end";
            continue;
        }
        EXPECT_LE(restingFrom - touchDown, 5000);
        EXPECT_NEAR(ship.GetPosition().y + 31.0f, kDeckTop, 2.0f) << "on the deck";
        EXPECT_LE(restingFrom, 10000) << "and rested ten seconds and more";
        EXPECT_EQ(host.GetPlayerAttr(ATTR_LIVES, 0), 3.0f);
        EXPECT_FLOAT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), atRest) << "nothing lost at rest";
        if (c.drop < 10.0f) {
            EXPECT_FLOAT_EQ(atRest, full - firstDamage) << "only the first touch cost";
        }
    }
}

namespace {

// One idle ship let go from rest in an arena, and what became of it, frame by frame.
struct Drop {
    const char* where;  // "across" or "spawn"
    Vec2 at;            // its top-left corner
    int touchDown = -1;    // ms after the drop of its first wall report
    int restingFrom = -1;  // ms after the drop since which it rests
    float health = 0.0f;   // as the last frame left it
    float lostBefore = 0.0f;  // health lost before it came to rest
    float lostAtRest = 0.0f;  // and at rest
    float mostAtOnce = 0.0f;  // the most lost in one frame before it rested
    int lastCrash = -1000000;  // ms of its last crash, which the wall damage counts from
    int lossesNotWallDamage = 0;  // losses with no wall report, or less than 0.8 s after a crash
    bool wrapped = false;  // it fell out of the bottom of the screen: an open shaft below
    bool died = false;
    Vec2 centre;  // where the last frame left its centre (position + pivot), as the spawn choice reads it

    // Takes in one frame that ended t ms after the drop, in which the ship met the walls (a
    // report) and crashed, or not.
    void Frame(int t, const Ship& ship, Vec2 centreNow, float healthNow, float lives, float yBefore, bool reported,
               bool crashed) {
        centre = centreNow;
        if (lives < 3.0f) died = true;
        if (ship.GetPosition().y < yBefore - 300.0f) wrapped = true;
        if (touchDown < 0 && reported) touchDown = t;
        const float lost = health - healthNow;
        health = healthNow;
        const bool resting = ship.IsResting();
        if (lost > 0.0f) {
            if (restingFrom >= 0 && resting) {
                lostAtRest += lost;
            } else {
                lostBefore += lost;
                mostAtOnce = std::max(mostAtOnce, lost);
                // The game mode's wall damage: at a touch, when 0.8 s have passed since the last
                // crash (the stamps fall on frames).
                if (!reported || t - lastCrash < 800 - 16) ++lossesNotWallDamage;
            }
        }
        if (crashed) lastCrash = t;
        if (!resting) {
            restingFrom = -1;
        } else if (restingFrom < 0) {
            restingFrom = t;
        }
    }
};

// What a ship lying still must not lie on: the traps, which are there for ships in flight.
std::vector<PowerUpSpawn> Traps(const std::vector<PowerUpSpawn>& points) {
    std::vector<PowerUpSpawn> traps;
    for (const PowerUpSpawn& point : points) {
        if (point.bonusType == BOMB_BONUS || point.bonusType == CALTROP_BONUS || point.bonusType == CALTROP1_BONUS) {
            traps.push_back(point);
        }
    }
    return traps;
}

// Whether a ship's 53 x 31 frame with its centre at centre covers the 32-pixel square a power-up
// is drawn in from its point.
bool Covers(Vec2 centre, const PowerUpSpawn& point) {
    const float left = centre.x - static_cast<float>(kShipPivot.x);
    const float top = centre.y - static_cast<float>(kShipPivot.y);
    const auto x = static_cast<float>(point.x);
    const auto y = static_cast<float>(point.y);
    return left < x + 32.0f && x < left + 53.0f && top < y + 32.0f && y < top + 31.0f;
}

// The highest place in the column whose left edge is x where a ship of the arena fits, below the
// top edge's few rows that the pixel tests leave out; none (y < 0) where the column is walled up.
Vec2 HighestFreePlace(GameEngine& engine, Ship& probe, float x) {
    const Vec2 was = probe.GetPosition();
    Vec2 found{x, -1.0f};
    for (float y = 8.0f; y < kShipWrapHeight - 31.0f; y += 1.0f) {
        probe.SetPosition(x, y);
        if (!engine.GetRenderer()->TouchesMask(probe)) {
            found.y = y;
            break;
        }
    }
    probe.SetPosition(was);
    return found;
}

}  // namespace

// No key pressed, nobody it and no power-ups: a ship let go from rest anywhere in a shipped arena
// (the highest place it fits at every 80 pixels across, and every ship spawn point, as a respawn
// places it), whatever its keel, comes to rest within fifteen seconds of touching down, stays
// there and loses no health from then on. Before it rests it loses health only as the game
// mode's wall damage, at touches 0.8 s and more after its last crash: 3 for every 100 px/s it
// meets the walls with, so at most 12.6 at once (420 px/s is as fast as it falls). It leaves every
// touch at most at 0.6 of the speed it met the walls with, so the hops onto one floor cost at most
// 3 x 4.2 / (1 - 0.6) = 31.5; a ship that bounces off a ledge onto the floor below starts anew.
// When this bound was set, a wider sweep than this test's (a drop every 40 pixels across the four
// arenas, three hulls) lost at most 39.4; 50 bounds it, well below what a ship that hops for ever
// loses in fifteen seconds (over 50). This test drops two hulls every 80 pixels and at every spawn
// point. A
// ship let go over an open shaft falls through the screen's wrap and is not counted; no spawn
// point drops a ship there. A ship let go at a spawn point lies where the next respawn's spawn
// choice sees it (its centre within the spawn spacing of the centre a ship made at the point
// would have), so no respawn lands in it;
// and no ship, wherever let go, comes to rest over a trap (a bomb's or caltrops' spawn point).
TEST(TagMatchE2E, AnIdleShipLetGoAnywhereInAnArenaRestsWithinFifteenSecondsOfTouchingDown) {
    const char* const arenas[] = {"hangar", "cavern", "icefield", "station"};
    const int hulls[] = {KITTY, RAID};  // a flat keel and a pointed one
    constexpr int kFrameMs = 16;
    constexpr int kSettleMs = 15000;  // from the first touch to rest
    constexpr int kWatchMs = 3000;    // at rest before a drop is done with
    constexpr float kMostAtOnce = 3.0f * 4.2f;
    constexpr float kMostBeforeRest = 50.0f;
    for (const char* arena : arenas) {
        fakes::EngineHarness f{{.frontEnd = false}};
        GameEngine& engine = f.engine;
        HostInterface& host = engine;
        ChooseTagMatch(f, 4, std::string("./maps/") + arena + ".png");
        for (const int hull : hulls) {
            SCOPED_TRACE(std::string(arena) + ", character " + std::to_string(hull));
            for (int p = 0; p < 4; ++p) engine.SetPlayerAttr(ATTR_CHARACTER, p, static_cast<float>(hull));
            std::vector<Drop> drops;
            std::vector<PowerUpSpawn> traps;
            std::size_t next = 0;
            do {
                engine.EndMatch();
                f.Seed(20261214);
                engine.StartMatch();
                engine.Resume();
                if (drops.empty()) traps = Traps(host.GetPowerUpSpawnList());
                host.GetPowerUpSpawnList().clear();
                f.Play(5200);  // ships without input float their first five seconds
                for (int s = 0; s < 4; ++s) host.SetShipFlag(SHIP_IT, s, false);
                if (drops.empty()) {
                    for (float cx = 40.0f; cx <= 1000.0f; cx += 80.0f) {
                        const Vec2 at = HighestFreePlace(engine, *host.GetShip(0), cx - 26.5f);
                        if (at.y >= 0.0f) drops.push_back(Drop{"across", at});
                    }
                    for (const Vec2i& spawn : host.GetShipSpawnList())
                        drops.push_back(Drop{"spawn", Vec2{static_cast<float>(spawn.x), static_cast<float>(spawn.y)}});
                }
                // Four at a time, one a player's; a ship left over floats out of the way.
                const std::size_t batch = std::min<std::size_t>(4, drops.size() - next);
                for (std::size_t s = 0; s < 4; ++s) {
                    const int player = static_cast<int>(s);
                    const Vec2 at = s < batch ? drops[next + s].at : Vec2{-200.0f, -200.0f};
                    host.SetShipVector(SHIP_VECTOR_POSITION, player, at.x, at.y);
                    host.SetShipVector(SHIP_VECTOR_VELOCITY, player, 0.0f, 0.0f);
                    host.GetShip(player)->ResetSafePose();
                    if (s < batch) {
                        drops[next + s].health = host.GetPlayerAttr(ATTR_HEALTH, player);
                    } else {
                        host.GetShip(player)->StartZeroGravity(1000.0f);
                    }
                }
                WallReports reports;
                for (int t = kFrameMs; t < kSettleMs + 8000; t += kFrameMs) {
                    struct Before {
                        float y;
                        int reports, crashes;
                    };
                    std::vector<Before> before;
                    for (std::size_t s = 0; s < batch; ++s) {
                        const Ship& ship = *host.GetShip(static_cast<int>(s));
                        before.push_back({ship.GetPosition().y, reports.count[ship.GetId()], reports.crashes[ship.GetId()]});
                    }
                    f.Step(kFrameMs);
                    bool done = true;
                    for (std::size_t s = 0; s < batch; ++s) {
                        const int player = static_cast<int>(s);
                        const Ship& ship = *host.GetShip(player);
                        Drop& d = drops[next + s];
                        d.Frame(t, ship,
                                AddVec2(host.GetShipVector(SHIP_VECTOR_POSITION, player),
                                        host.GetShipVector(SHIP_VECTOR_PIVOT, player)),
                                host.GetPlayerAttr(ATTR_HEALTH, player), host.GetPlayerAttr(ATTR_LIVES, player),
                                before[s].y, reports.count[ship.GetId()] > before[s].reports,
                                reports.crashes[ship.GetId()] > before[s].crashes);
                        done = done && (d.wrapped || d.died || (d.restingFrom >= 0 && t - d.restingFrom >= kWatchMs) ||
                                        (d.touchDown >= 0 && t - d.touchDown > kSettleMs + kWatchMs));
                    }
                    if (done) break;
                }
                next += batch;
            } while (next < drops.size());

            int rested = 0, counted = 0, spawns = 0, inReach = 0;
            float mostLost = 0.0f, mostLostFromSpawn = 0.0f;
            for (const Drop& d : drops) {
                SCOPED_TRACE(std::string(d.where) + " (" + std::to_string(d.at.x) + ", " + std::to_string(d.at.y) + ")");
                if (d.wrapped) {
                    EXPECT_STRNE(d.where, "spawn") << "a spawn point over an open shaft";
                    continue;
                }
                ++counted;
                EXPECT_FALSE(d.died);
                EXPECT_GE(d.touchDown, 0) << "it never touched down";
                EXPECT_GE(d.restingFrom, 0) << "not resting at the end";
                const bool inTime = d.touchDown >= 0 && d.restingFrom >= 0 && d.restingFrom - d.touchDown <= kSettleMs;
                EXPECT_TRUE(inTime) << "touched down at " << d.touchDown << " ms, resting since " << d.restingFrom;
                EXPECT_EQ(d.lostAtRest, 0.0f) << "health lost at rest";
                EXPECT_EQ(d.lossesNotWallDamage, 0) << "health lost, but not as wall damage";
                EXPECT_LE(d.mostAtOnce, kMostAtOnce);
                EXPECT_LE(d.lostBefore, kMostBeforeRest);
                if (inTime && !d.died) ++rested;
                mostLost = std::max(mostLost, d.lostBefore);
                for (const PowerUpSpawn& trap : traps) {
                    EXPECT_FALSE(Covers(d.centre, trap)) << "at rest with its centre at (" << d.centre.x << ", "
                                                         << d.centre.y << ") over the trap (" << trap.x << ", "
                                                         << trap.y << ")";
                }
                if (std::string(d.where) != "spawn") continue;
                // A respawn that picks this point again must see the ship lying there.
                ++spawns;
                // The spawn choice measures it from the centre a ship made at the point would have.
                const Vec2 newCentre = AddVec2(d.at, Vec2{static_cast<float>(kShipPivot.x), static_cast<float>(kShipPivot.y)});
                const bool seen = std::fabs(d.centre.x - newCentre.x) < static_cast<float>(kShipSpawnSpacing) &&
                                  std::fabs(d.centre.y - newCentre.y) < static_cast<float>(kShipSpawnSpacing);
                EXPECT_TRUE(seen) << "at rest with its centre at (" << d.centre.x << ", " << d.centre.y
                                  << "), out of the spawn choice's reach";
                if (seen) ++inReach;
                mostLostFromSpawn = std::max(mostLostFromSpawn, d.lostBefore);
            }
            std::printf("%s, character %d: %d of %d drops rest; %d fell through an open shaft; at most %.1f health lost; "
                        "%d of %d spawn drops within reach, at most %.1f lost\n",
                        arena, hull, rested, counted, static_cast<int>(drops.size()) - counted, mostLost, inReach, spawns,
                        mostLostFromSpawn);
        }
    }
}
