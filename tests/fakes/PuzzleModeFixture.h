#pragma once
// What the tests of the two puzzle modes share: the mode with its random draws taken from a
// script, on the fake host with the mode's settings file written first, and the hands that move
// game time, count what fell and make ships touch things.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/PlayerFile.h"
#include "interfaces/EventRecords.h"
#include "tests/fakes/FakeHost.h"
#include "tests/fakes/Fakes.h"

namespace fakes {

// Mode with its draws taken from a script (0 once the script is used up).
template <class Mode>
class ScriptedDraws : public Mode {
public:
    using Mode::Mode;
    int Random() override {
        if (draws.empty()) return 0;
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    }
    std::deque<int> draws;
};

// Scripted (a ScriptedDraws) made on the fake host once settingsText is in settingsFile, with the
// mode's shipped file beside it as the game installs it, the four ship spawns given.
template <class Scripted>
class PuzzleModeTest : public ::testing::Test {
protected:
    PuzzleModeTest(const std::string& settingsFile, const std::string& settingsText, std::vector<Vec2i> spawns) {
        EXPECT_TRUE(folder.CopyFromRunFolder(PlayerFile::ShippedPath(settingsFile)));
        folder.Write(settingsFile, settingsText);
        host.shipSpawns = std::move(spawns);
        mode = std::make_unique<Scripted>(&host);
        mode->SetActive(true);
    }
    ~PuzzleModeTest() override { mode.reset(); }

    // Players join and the match starts at game time `at`.
    void Start(int players, int at = 20000) {
        for (int p = 0; p < players; ++p) host.AddTestPlayer(p);
        host.gameTime = at;
        mode->StartMatch();
    }
    // Game time moves on in frames of stepMs, with an update each frame.
    void Run(int ms, int stepMs = 20) {
        for (int t = 0; t < ms; t += stepMs) {
            host.gameTime += stepMs;
            mode->Update();
        }
    }
    // What the mode has let fall so far (coins or deathballs), in the order it was made.
    std::vector<int> Fallen() const {
        std::vector<int> ids;
        for (const auto& [id, object] : host.objects) {
            if (object.layer == LAYER_POWERUP) ids.push_back(id);
        }
        return ids;
    }
    void Touch(int player, int objectId) {
        const CollisionPair pair{host.ships[static_cast<std::size_t>(player)].objectId, objectId};
        const GameEvent event(SHIP_HITS_OBJECT, &pair);
        host.Broadcast(&event);
    }

    TempRunFolder folder{false};
    FakeHost host;
    std::unique_ptr<Scripted> mode;
};

}  // namespace fakes
