// The announcer's screens as the players see them: Tessarine's tag match drawn by SDL's renderer
// (the dummy video driver and the software renderer), from its start screen to its score board,
// with two and with four players. The pictures are left in the build's tests folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "frontend/Announcer.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GuiManager.h"
#include "interfaces/GameMode.h"
#include "interfaces/PlayerAttr.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

std::uint32_t PixelAt(const platform::Image& image, int x, int y) {
    return image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

// Close to the colour (0xRRGGBB) on every channel.
bool Near(std::uint32_t argb, std::uint32_t rgb) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((argb >> shift) & 0xFF);
        const int b = static_cast<int>((rgb >> shift) & 0xFF);
        if (a - b > 24 || b - a > 24) return false;
    }
    return true;
}

class AnnouncerScreens : public ::testing::Test {
protected:
    Announcer& announcer() { return *static_cast<GameFrontEnd&>(game.engine.GetFrontEnd()).GetAnnouncer(); }

    // Frames of 16 ms until the condition holds; false after 20 s.
    bool StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 1250; ++frame) {
            if (done()) return true;
            game.Step(16);
        }
        return done();
    }
    void Save(const std::string& name, const platform::Image& picture) {
        const std::string path = std::string(QUORVEL_RUN_DIR) + "/../tests/" + name;
        EXPECT_TRUE(platform::sdl::SavePng(path, picture)) << path;
    }
    // The sign on the strip: a point of its plate below the lettering.
    std::uint32_t SignColour(const platform::Image& picture) {
        const Vec2 strip = announcer().GetCurrentStrip()->GetPosition();
        return PixelAt(picture, static_cast<int>(strip.x) + 85 + 20, static_cast<int>(strip.y) + 307 + 66);
    }

    fakes::EngineHarness game{{.screen = fakes::Piece::Sdl, .sound = fakes::Piece::None}};
    GameEngine& engine = game.engine;
    HostInterface& host = game.engine;
};

}  // namespace

TEST_F(AnnouncerScreens, TheStartScreenThenTheScoreBoardWithTwoAndWithFourPlayers) {
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    engine.SetCurrentMode(kQuickMatchModeKey);
    ASSERT_NE(engine.GetCurrentMode(), nullptr);
    struct Board {
        std::vector<int> characters;
        int winner;
    };
    const Board boards[] = {{{0, 3}, 0}, {{1, 6, 4, 7}, 2}};
    for (const Board& board : boards) {
        const int players = static_cast<int>(board.characters.size());
        SCOPED_TRACE(players);
        engine.SetPlayerCount(players);
        for (int p = 0; p < players; ++p) host.SetPlayerAttr(ATTR_CHARACTER, p, static_cast<float>(board.characters[p]));
        host.SetMapFile("./maps/hangar.png");
        std::srand(11);
        engine.StartMatch();
        engine.GetGuiManager()->EndGameTip();  // as the key that closes the game tip

        if (players == 2) {
            // The title and the rules beside the host, who holds up STOP.
            ASSERT_TRUE(StepUntil([&] { return announcer().IsShowing() && announcer().GetDisplayClock() > 1.5f; }));
            const platform::Image opening = game.Picture();
            Save("announcer_start.png", opening);
            EXPECT_TRUE(Near(SignColour(opening), 0xFF4F4F)) << std::hex << SignColour(opening);
            // GO, in the middle and on the sign, before the match goes on.
            ASSERT_TRUE(StepUntil([&] { return announcer().GetDisplayClock() > 2.6f; }));
            const platform::Image go = game.Picture();
            Save("announcer_go.png", go);
            EXPECT_TRUE(Near(SignColour(go), 0x5FE07C)) << std::hex << SignColour(go);
            EXPECT_EQ(engine.GetGameState(), STATE_PAUSED);
        }
        ASSERT_TRUE(StepUntil([&] { return engine.GetGameState() == STATE_RUNNING; }));

        // Some time is played; then everyone but the winner goes out.
        for (int frame = 0; frame < 120; ++frame) game.Step(16);
        for (int p = 0; p < players; ++p) {
            host.SetPlayerAttr(ATTR_TIME, p, static_cast<float>(40 + 23 * p));
            if (p == board.winner) continue;
            host.SetPlayerAttr(ATTR_LIVES, p, 1.0f);
            host.SetPlayerAttr(ATTR_HEALTH, p, 0.0f);
        }
        ASSERT_TRUE(StepUntil([&] {
            return announcer().IsShowing() && !announcer().IsStartScreen() && announcer().GetDisplayClock() > 1.6f;
        }));
        EXPECT_EQ(engine.GetCurrentMode()->GetWinner(), board.winner);
        const platform::Image scores = game.Picture();
        Save("announcer_scoreboard_" + std::to_string(players) + "p.png", scores);
        EXPECT_TRUE(Near(SignColour(scores), 0xFF4F4F)) << "STOP holds the finished match";

        // The board is the screen's elements, and only they draw on the left of the screen and in
        // the title's place at the top; none of it covers the in-game display in the corners.
        for (const auto& sprite : announcer().GetElementSprites()) {
            sprite->SetVisible(false);
            sprite->SetDrawText(false);
        }
        const platform::Image without = game.Picture();
        const auto board = [](int x, int y) {
            return (x >= 20 && x < 580 && y >= 90 && y < 678) || (x >= 312 && x < 712 && y >= 16 && y < 80);
        };
        const auto display = [](int x, int y) { return (x < 302 || x >= 722) && (y < 90 || y >= 678); };
        int inside = 0;
        int outside = 0;
        int overDisplay = 0;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                if (PixelAt(scores, x, y) == PixelAt(without, x, y)) continue;
                (board(x, y) ? inside : outside) += 1;
                if (display(x, y)) ++overDisplay;
            }
        }
        EXPECT_GT(inside, 200000) << "the title, the winner, the table";
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(overDisplay, 0) << "the players' displays stay in sight";
        host.EndMatch();
    }
    const std::string log = game.folder.Read("logs/GameLog.txt");
    EXPECT_EQ(log.find("Unable to load the image"), std::string::npos) << "every picture of the screens loads:\n" << log;
}
