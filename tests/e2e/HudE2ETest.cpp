// The in-game display end to end: tag matches of two and of four players in Hangar Nine, played
// by the shipped plug-in Tessarine.gmd and drawn by SDL's own renderer (the dummy video driver),
// so that each check is on the picture a player would see.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "frontend/GameHud.h"
#include "gameplay/Ship.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// Where the ships hover while the display is looked at: open air of Hangar Nine, clear of the
// corners the display covers.
const Vec2 kHover[] = {{224.0f, 200.0f}, {748.0f, 200.0f}, {400.0f, 250.0f}, {580.0f, 250.0f}};
// The main and dark colours of the characters the players fly (content/lib/quorvel_style.py).
struct Look {
    int character;
    std::uint32_t dark;
};
const Look kLooks[] = {{0, 0xFFA8226B}, {3, 0xFF5A32B0}, {5, 0xFFA01818}, {6, 0xFF1F6FA8}};

// The wall hits the match reports, by ship object id.
class WallHits final : public EventListener {
public:
    WallHits() { EventDispatcher::Instance().AddListener(this); }
    ~WallHits() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == WALL_BOUNCE || event.kind == WALL_CONTACT) ships.push_back(event.Record<WallHit>()->shipId);
    }
    std::vector<int> ships;
};

struct Difference {
    int inside = 0;
    int outside = 0;
};

// Pixels that differ between two pictures inside the rectangle and outside it.
Difference Compare(const platform::Image& a, const platform::Image& b, const EdgeRect& box) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                  static_cast<std::size_t>(x);
            if (a.argb[i] == b.argb[i]) continue;
            const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            (in ? d.inside : d.outside) += 1;
        }
    }
    return d;
}

// The rectangle a display sprite covers on the screen: its whole picture where it stands.
EdgeRect Box(const Sprite& sprite) {
    const Vec2i at = sprite.GetPositionInt();
    return {at.y, at.y + sprite.GetTextureSize().y, at.x, at.x + sprite.GetTextureSize().x};
}

std::uint32_t PixelAt(const platform::Image& image, int x, int y) {
    return image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 4) return false;
    }
    return true;
}

class HudE2E : public ::testing::Test {
protected:
    GameHud& Hud() { return *game.engine.GetFrontEnd().GetGameHud(); }

    // A tag match of that many players, each on the character of kLooks, started and resumed.
    void StartMatch(int players) {
        ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
        engine.SetCurrentMode(kQuickMatchModeKey);
        ASSERT_NE(engine.GetCurrentMode(), nullptr) << "Tessarine.gmd loads";
        engine.SetPlayerCount(players);
        for (int p = 0; p < players; ++p) host.SetPlayerAttr(ATTR_CHARACTER, p, static_cast<float>(kLooks[p].character));
        host.SetMapFile("./maps/hangar.png");
        std::srand(16);
        engine.StartMatch();
        game.SkipGameTip();
        host.SetIt(0);
    }

    // Frames of 20 ms with every ship but the free one held in its place in open air.
    void Hover(int frames, int free = -1) {
        for (int frame = 0; frame < frames; ++frame) {
            for (int s = 0; s < host.GetShipCount(); ++s) {
                if (s == free) continue;
                host.SetShipVector(SHIP_VECTOR_POSITION, s, kHover[s].x, kHover[s].y);
                host.SetShipVector(SHIP_VECTOR_VELOCITY, s, 0.0f, 0.0f);
                host.SetShipFloat(SHIP_FLOAT_HEADING, s, 0.0f);
            }
            game.Step(20);
        }
    }

    // Each player's portrait, bars and clock are on the screen, in the player's own corner.
    void CheckEveryPlayerIsShown(int players) {
        const platform::Image shown = game.Picture();
        ASSERT_EQ(shown.width, 1024);
        for (int p = 0; p < players; ++p) {
            SCOPED_TRACE("player " + std::to_string(p + 1));
            const Sprite* portrait = nullptr;
            int profiles = 0;
            for (Sprite* sprite : Hud().GetSprites()) {
                if (sprite->GetName().find("/newhud/left/") == std::string::npos &&
                    sprite->GetName().find("/newhud/right/") == std::string::npos) {
                    continue;
                }
                if (profiles++ == p) portrait = sprite;
            }
            ASSERT_NE(portrait, nullptr);
            EXPECT_EQ(portrait->GetName(), GameHud::PortraitForCharacter(kLooks[p].character, p == 0));
            // The portrait's plate, above the ship, is the character's dark colour.
            const EdgeRect box = Box(*portrait);
            const std::uint32_t plate = PixelAt(shown, box.left + 34, box.top + 5);
            EXPECT_TRUE(Near(plate, kLooks[p].dark)) << std::hex << plate;
            // Player 1 and 3 sit on the left half, 2 and 4 on the right; 1 and 2 at the top.
            EXPECT_EQ(box.left < 512, p % 2 == 0);
            EXPECT_EQ(box.top < 384, p < 2);

            std::vector<Sprite*> parts{const_cast<Sprite*>(portrait)};
            for (GameHud::PlayerList list : {GameHud::HEALTH_BARS, GameHud::FUEL_BARS, GameHud::SPECIAL_BARS,
                                             GameHud::HEART_BARS, GameHud::TIMERS}) {
                parts.push_back(Hud().GetPlayerSprite(list, p));
                ASSERT_NE(parts.back(), nullptr) << list;
            }
            // Each part, taken away, changes the picture where it stands and only there.
            for (Sprite* part : parts) {
                const std::string text = part->GetText();
                part->SetVisible(false);
                if (part->IsDrawText()) part->SetText("", part->GetTextRect(), part->GetTextColour());
                const Difference d = Compare(shown, game.Picture(), Box(*part));
                part->SetVisible(true);
                if (part->IsDrawText()) part->SetText(text, part->GetTextRect(), part->GetTextColour());
                EXPECT_GT(d.inside, 30) << part->GetName();
                EXPECT_EQ(d.outside, 0) << part->GetName();
            }
        }
    }

    // A ship flung at the ceiling loses health, and its bar on the screen is that much shorter.
    void CheckAWallHitShortensTheHealthBar(int ship) {
        Sprite* bar = Hud().GetPlayerSprite(GameHud::HEALTH_BARS, ship);
        ASSERT_NE(bar, nullptr);
        const float healthBefore = host.GetPlayerAttr(ATTR_HEALTH, ship);
        const int widthBefore = bar->GetFrameWidth();
        EXPECT_EQ(widthBefore, 170) << "not it, never hit: full";

        WallHits hits;
        host.SetShipVector(SHIP_VECTOR_POSITION, ship, 340.0f, 110.0f);  // under the hangar's ceiling
        host.SetShipVector(SHIP_VECTOR_VELOCITY, ship, 0.0f, -650.0f);
        const int shipId = host.GetShip(ship)->GetId();
        for (int frame = 0; frame < 20 && hits.ships.empty(); ++frame) Hover(1, ship);
        ASSERT_FALSE(hits.ships.empty()) << "the ship reached the ceiling";
        EXPECT_EQ(hits.ships.front(), shipId);
        Hover(1, ship);

        const float health = host.GetPlayerAttr(ATTR_HEALTH, ship);
        EXPECT_LT(health, healthBefore - 5.0f) << "a hard knock";
        const int width = bar->GetFrameWidth();
        EXPECT_EQ(width, static_cast<int>(170.0f * (health / 100.0f)));
        EXPECT_LT(width, widthBefore);

        // On the screen: the lost part of the bar, and nothing else, is what the hit took away.
        const platform::Image after = game.Picture();
        bar->SetFrameWidth(widthBefore);
        const platform::Image before = game.Picture();
        bar->SetFrameWidth(width);
        const Difference d = Compare(after, before, Box(*bar));
        EXPECT_GE(d.inside, (widthBefore - width) * 8) << "the lost stretch, bar high";
        EXPECT_EQ(d.outside, 0);
    }

    // The player's clock shows the seconds the match has counted, in the time font.
    void CheckTheClockCounts(int ship, int atLeast) {
        const int seconds = static_cast<int>(host.GetPlayerAttr(ATTR_TIME, ship));
        EXPECT_GE(seconds, atLeast);
        Sprite* timer = Hud().GetPlayerSprite(GameHud::TIMERS, ship);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->GetText(), GameHud::TimerText(seconds));
        const platform::Image shown = game.Picture();
        const std::string text = timer->GetText();
        timer->SetText("0:00", timer->GetTextRect(), timer->GetTextColour());
        const Difference d = Compare(shown, game.Picture(), timer->GetTextRect());
        timer->SetText(text, timer->GetTextRect(), timer->GetTextColour());
        EXPECT_GT(d.inside, 20) << "other digits than at the start";
        EXPECT_EQ(d.outside, 0);
    }

    fakes::EngineHarness game{{.screen = fakes::Piece::Sdl, .sound = fakes::Piece::None}};
    GameEngine& engine = game.engine;
    HostInterface& host = engine;
};

}  // namespace

TEST_F(HudE2E, TwoPlayersSeeTheirPortraitsBarsAndClocksInTheTopCorners) {
    StartMatch(2);
    EXPECT_EQ(Hud().GetLayoutFile(), "./data/hud/basehud.xml");
    Hover(200);  // four seconds: spawn protection over, the clocks at 0:04
    CheckEveryPlayerIsShown(2);
    CheckAWallHitShortensTheHealthBar(1);
    CheckTheClockCounts(1, 3);
    const std::string shot = std::string(QUORVEL_RUN_DIR) + "/../tests/hud_two_players.png";
    EXPECT_TRUE(platform::sdl::SavePng(shot, game.Picture())) << shot;
    host.EndMatch();
    EXPECT_TRUE(Hud().GetSprites().empty());
    EXPECT_EQ(game.folder.Read("logs/GameLog.txt").find("Unable to load"), std::string::npos)
        << "every picture of the display loads";
}

TEST_F(HudE2E, FourPlayersSeeTheirPortraitsBarsAndClocksInTheFourCorners) {
    StartMatch(4);
    EXPECT_EQ(Hud().GetLayoutFile(), "./data/hud/4playhud.xml");
    Hover(200);
    CheckEveryPlayerIsShown(4);
    CheckAWallHitShortensTheHealthBar(2);
    CheckTheClockCounts(2, 3);
    // The picture a player sees; described in the notes of the change that added the display.
    host.SetShipFlag(SHIP_THRUST, 3, true);
    const std::string shot = std::string(QUORVEL_RUN_DIR) + "/../tests/hud_four_players.png";
    EXPECT_TRUE(platform::sdl::SavePng(shot, game.Picture())) << shot;
    host.EndMatch();
    EXPECT_TRUE(Hud().GetSprites().empty());
    EXPECT_EQ(game.folder.Read("logs/GameLog.txt").find("Unable to load"), std::string::npos)
        << "every picture of the display loads";
}
