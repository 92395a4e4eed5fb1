// The sound thread for real: the engine's own thread carrying out requests posted on the main
// thread, a burst of requests racing the passes, and a shutdown that does not wait. These are
// the tests the ThreadSanitizer build runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <memory>
#include <thread>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "engine/SoundThread.h"
#include "engine/media/SoundManager.h"
#include "tests/fakes/EngineHarness.h"
#include "tests/fakes/FakeSound.h"
#include "tests/fakes/StubHost.h"

namespace {

using Clock = std::chrono::steady_clock;

void Post(int kind, const void* record = nullptr) { EventDispatcher::Instance().Broadcast(GameEvent(kind, record)); }

// Waits for the condition, up to twenty seconds of real time: a bound for the slowest build (a
// pass over the burst's queue takes more than a second under the sanitizers), not a measure, as a
// wait that succeeds returns at once.
template <class Condition> bool WaitFor(Condition condition) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SoundThreadTest, TheEnginesThreadCarriesOutRequestsAndShutdownJoinsItAtOnce) {
    fakes::EngineHarness f{{.frontEnd = false}};
    ASSERT_NE(f.engine.GetSoundManager(), nullptr);
    EXPECT_TRUE(f.engine.HasSoundThread());
    f.folder.Write("data/sound/music/Interface/InterfaceMusic.ogg", "menus");
    int level = 10;
    Post(SET_MUSIC_VOLUME, &level);
    const MusicRequest menus{1, 1};
    Post(PLAY_MUSIC, &menus);
    EXPECT_TRUE(WaitFor([&] { return f.sound.TotalPlays() == 1; })) << "the music starts within a pass or two";
    EXPECT_EQ(f.engine.GetSoundManager()->GetSoundFile(SOUND_MUSIC), SoundManager::kInterfaceMusic);

    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // into the thread's sleep
    const auto before = Clock::now();
    f.Shutdown();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before);
    // Shutdown as a whole runs under the sanitizers on a loaded machine too, so the bound is the
    // order of magnitude: the thread is woken and joined, not waited for pass after pass (the old
    // wait ran up to ten seconds).
    EXPECT_LT(took.count(), 1000) << "the thread is woken from its sleep, not waited for";
    EXPECT_FALSE(f.engine.HasSoundThread());
    EXPECT_EQ(f.engine.GetSoundManager(), nullptr);
    EXPECT_TRUE(f.sound.Buffers().empty()) << "every channel is freed at shutdown";
    EXPECT_EQ(f.sound.Closes(), 1);
}

TEST(SoundThreadTest, WithoutASoundManagerTheThreadEndsAtOnceAndSaysSo) {
    GameEngine engine;  // never initialised: no sound manager
    SoundThread& thread = engine.GetSoundThread();
    thread.Stop();  // nothing to stop yet
    EXPECT_FALSE(thread.IsStarted());
    for (int run = 0; run < 2; ++run) {  // a stopped thread can be started again
        thread.Start(engine);
        EXPECT_TRUE(thread.IsStarted()) << run;
        EXPECT_TRUE(WaitFor([&] { return thread.IsDone(); })) << run;
        thread.Stop();
        EXPECT_FALSE(engine.HasSoundThread()) << run;
    }
}

TEST(SoundThreadTest, RequestsStillQueuedAtTheQuitAreNotCarriedOut) {
    fakes::ManualClock clock;
    fakes::FakeSoundDevice device;
    fakes::FakeOggDecoder decoder;
    GameEngine engine;
    {
        fakes::TempRunFolder folder(false);
        SoundManager sound(engine, &device, &decoder);
        decoder.tracks[SoundManager::kInterfaceMusic] = fakes::FakeTrack{{2, 44100}, fakes::FakeOggDecoder::Pcm(1000)};
        int level = 10;
        Post(SET_MUSIC_VOLUME, &level);
        const MusicRequest menus{1, 1};
        Post(PLAY_MUSIC, &menus);
        Post(ENGINE_QUIT);
        // What the thread does: no pass once the running flag is down.
        int passes = 0;
        while (sound.IsRunning()) {
            sound.Update();
            ++passes;
        }
        EXPECT_EQ(passes, 0);
        EXPECT_TRUE(device.Buffers().empty());
    }
}

// A burst from the main thread against a sound thread that runs passes back to back: every
// kind of request, level changes, pauses and crashes, with the effects still loading. The
// ThreadSanitizer build watches the sharing; the end state shows the last requests arrived.
TEST(SoundThreadTest, ABurstOfRequestsRacesThePassesSafely) {
    fakes::TempRunFolder folder(false);
    fakes::ManualClock clock;
    GameClock::Instance().SetSource(clock);
    fakes::FakeSoundDevice device;
    fakes::FakeOggDecoder decoder;
    decoder.openDiskFiles = true;
    for (const char* name : {"crash_small", "crash_mid", "crash_large", "spec_fire", "thrust", "menu_change"}) {
        folder.Write(std::string("data/sound/effects/") + name + ".ogg", "x");
    }
    folder.Write("data/sound/music/Interface/InterfaceMusic.ogg", "x");
    folder.Write("data/sound/music/track.ogg", "x");
    fakes::StubHost host;
    host.shipOfObject[9] = 0;
    host.shipVelocity[0] = Vec2{200, 0};
    GameEngine engine;
    engine.SetGameState(STATE_RUNNING);
    {
        SoundManager sound(engine, &device, &decoder);
        sound.SetHost(&host);
        std::atomic<int> passes{0};
        std::thread thread([&] {
            while (sound.IsRunning()) {
                sound.Update();
                ++passes;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        sound.Init();  // the effects load while the passes run, as at start-up
        const WallHit crash{9, 1, 1};
        for (int i = 0; i < 3000; ++i) {
            int level = i % 12;
            Post(SET_SFX_VOLUME, &level);
            Post(SET_MUSIC_VOLUME, &level);
            const SoundRequest fire{1, 0, 0.05f, SOUND_SPEC_FIRE};
            Post(PLAY_SOUND, &fire);
            const SoundRequest thrust{static_cast<std::uint8_t>(i % 2), 1, -1.0f, SOUND_THRUST};
            Post(PLAY_SOUND, &thrust);
            Post(SHIP_CRASH, &crash);
            if (i % 50 == 0) {
                const MusicRequest music{1, static_cast<std::uint8_t>(i % 100 == 0)};
                Post(PLAY_MUSIC, &music);
            }
            if (i % 70 == 0) Post(i % 140 == 0 ? GAME_PAUSED : GAME_RESUMED);
            if (i % 10 == 0) {
                clock.Advance(7);
                GameClock::Instance().Update();
            }
            // Let passes run in between, so they meet the posting half-way through a queue.
            if (i % 300 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        int level = 10;
        Post(SET_SFX_VOLUME, &level);
        const SoundRequest last{1, 0, -1.0f, SOUND_MENU_CHANGE};
        Post(PLAY_SOUND, &last);
        const MusicRequest stop{0, 0};
        Post(PLAY_MUSIC, &stop);
        const int seen = passes;
        EXPECT_TRUE(WaitFor([&] { return passes > seen + 1; }));
        Post(ENGINE_QUIT);
        thread.join();

        EXPECT_EQ(sound.GetMusicVolume(), 10) << "the last level asked, 11, held to 10";
        EXPECT_EQ(sound.GetSfxVolume(), 10);
        const int menuChange = sound.GetChannelOf(SOUND_MENU_CHANGE);
        ASSERT_NE(menuChange, -1);
        EXPECT_EQ(static_cast<fakes::FakeSoundBuffer*>(sound.GetChannel(menuChange).buffer.get())->Plays(), 1);
        EXPECT_EQ(sound.GetChannelOf(SOUND_MUSIC), -1) << "the last music request stopped it";
        EXPECT_EQ(device.Buffers().size(), 6u) << "the six effects found and no stream";
    }
}

}  // namespace
