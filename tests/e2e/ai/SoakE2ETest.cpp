// The soak run: computer players against each other, match after match on every shipped arena,
// for a set time (QUORVEL_SOAK_MINUTES, 30 when unset), with the process's memory written down
// after every match. Disabled, so ctest does not run it; run it in the sanitizer build with
//   ASAN_OPTIONS=quarantine_size_mb=64 QUORVEL_SOAK_MINUTES=30 build-tests/sanitize/tests/quorvel_e2e
//       --gtest_also_run_disabled_tests --gtest_filter='SoakE2E.*'
// (one command line).
// The figures go to standard output, one line a match. Memory that keeps growing once the first
// matches have filled the caches (textures, fonts, graphs, the sanitizer's quarantine of freed
// blocks, which the smaller size above fills within those matches) fails it; a leak fails the
// sanitizer's check at exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/GameModeEntry.h"
#include "frontend/GuiManager.h"
#include "interfaces/GameState.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// A field of /proc/self/status in kB (VmRSS: now, VmHWM: the peak so far); 0 when unreadable.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return 0;
}

double SoakMinutes() {
    const char* text = std::getenv("QUORVEL_SOAK_MINUTES");
    const double minutes = text ? std::strtod(text, nullptr) : 0.0;
    return minutes > 0.0 ? minutes : 30.0;
}

}  // namespace

TEST(SoakE2E, DISABLED_ComputerPlayersPlayMatchAfterMatchWithoutGrowing) {
    const char* const arenas[] = {"hangar", "cavern", "station", "icefield"};
    const int playerCounts[] = {4, 3, 2, 4};
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double, std::ratio<60>>(SoakMinutes());

    fakes::EngineHarness f({.sound = fakes::Piece::None});
    GameEngine& engine = f.engine;
    ASSERT_NE(engine.GetAIManager(), nullptr) << "the build with computer players";
    long settledRss = 0;  // after the warm-up matches
    long lastRss = 0;
    int match = 0;
    for (; std::chrono::steady_clock::now() < end; ++match) {
        const std::string arena = arenas[match % 4];
        std::srand(static_cast<unsigned>(match));
        engine.SetCurrentMode(kQuickMatchModeKey);
        engine.SetPlayerCount(playerCounts[(match / 4) % 4]);
        engine.SetMapFile("./maps/" + arena + ".png");
        f.Step(16);
        engine.StartMatch();
        engine.GetGuiManager()->PostStartAnnouncer();
        for (int frame = 0; frame < 500 && engine.GetGameState() == STATE_PAUSED; ++frame) f.Step(20);
        ASSERT_EQ(engine.GetGameState(), STATE_RUNNING) << "match " << match << " on " << arena;
        // A minute and a half of play, or until the match is decided.
        int frames = 0;
        for (; frames < 90 * 50 && engine.GetGameState() == STATE_RUNNING; ++frames) f.Step(20);
        engine.EndMatch();
        f.Step(16);

        lastRss = StatusKb("VmRSS");
        const double minutes = std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - start).count();
        std::printf("soak match %d (%s, %d players, %.1f s played) at %.1f min: rss %ld kB, peak %ld kB\n",
                    match + 1, arena.c_str(), static_cast<int>(engine.GetPlayerCount()), frames * 0.02, minutes,
                    lastRss, StatusKb("VmHWM"));
        std::fflush(stdout);
        if (match == 7) settledRss = lastRss;  // every arena twice, with four and with three players
    }
    std::printf("soak: %d matches; rss after the warm-up %ld kB, at the end %ld kB, peak %ld kB\n", match,
                settledRss, lastRss, StatusKb("VmHWM"));
    ASSERT_GT(match, 8) << "too short a run to tell";
    EXPECT_LT(lastRss, settledRss + settledRss / 10) << "memory grew by more than a tenth after the warm-up";
}
