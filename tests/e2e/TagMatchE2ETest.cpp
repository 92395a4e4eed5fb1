// The tag match end to end: the real engine booted headless in a copy of the run folder, with the
// shipped plug-in Tessarine.gmd as the current mode, two players in Hangar Nine, both flown by
// scripted pilots through the keyboard bindings on a manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/GameModeEntry.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/Ship.h"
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

TEST(TagMatchE2E, TwoPlayersPlayATagMatchInHangarNineToItsWinner) {
    fakes::EngineHarness f;
    GameEngine& engine = f.engine;
    HostInterface& host = engine;
    MatchEvents events;
    engine.SetCurrentMode(kQuickMatchModeKey);
    GameMode* mode = engine.GetCurrentMode();
    ASSERT_NE(mode, nullptr) << "Tessarine.gmd loads";
    engine.SetPlayerCount(2);
#ifdef QUORVEL_COMPUTER_PLAYERS
    // That build marks every player a computer player; here the keys fly both ships.
    for (int p = 0; p < 2; ++p) engine.GetPlayerStats()->SetComputer(p, false);
#endif
    host.SetMapFile(kArena);
    f.Step(16);
    const std::vector<Sprite*> before = engine.GetObjects();
    std::srand(20261212);  // one match, the same every run

    engine.StartMatch();
    ASSERT_EQ(engine.GetGameState(), STATE_PAUSED) << "behind the start screen";
    ASSERT_EQ(host.GetShipCount(), 2);
    ASSERT_NE(engine.GetMap(), nullptr);
    EXPECT_FALSE(engine.GetMap()->GetShipSpawns().empty());
    EXPECT_NE(host.GetShipFlag(SHIP_IT, 0), host.GetShipFlag(SHIP_IT, 1)) << "one of the two is it";
    engine.Resume();  // the start screen closes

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

    // The match runs on behind the end screen until the front end ends it.
    for (int i = 0; i < 100; ++i) f.Step(20);
    EXPECT_EQ(mode->GetWinner(), winner);
    EXPECT_EQ(events.swishes, 1);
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
    std::srand(7);
    engine.StartMatch();
    engine.Resume();
    // Stand-in for the in-game display's match clock, which is drawn with the time font.
    auto* clockText = new Sprite();
    engine.AddObject(clockText);
    clockText->SetLayer(LAYER_HUD);
    clockText->SetDrawImage(false);
    clockText->SetUseTimeFont(true);
    const EdgeRect clockBox{10, 40, 462, 562};

    // Nine seconds of flight: protection is over, both ships hover and thrust, and the first
    // power-up has appeared.
    for (int frame = 0; frame < 560; ++frame) {
        FlyBoth(game.input, host);
        game.Step(16);
    }
    const int seconds = host.GetGameTime() / 1000;
    const std::string clock = std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                              std::to_string(seconds % 60);
    clockText->SetText(clock, clockBox, 0xFFFFFFFF);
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
