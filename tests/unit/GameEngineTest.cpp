#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "common/GameLog.h"
#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/EngineError.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// A sprite that reports its deletion.
class TracedSprite final : public Sprite {
public:
    TracedSprite(std::string tag, std::vector<std::string>& deleted) : tag_(std::move(tag)), deleted_(deleted) {}
    ~TracedSprite() override { deleted_.push_back(tag_); }

private:
    std::string tag_;
    std::vector<std::string>& deleted_;
};

class QuitListener final : public EventListener {
public:
    QuitListener() { EventDispatcher::Instance().AddListener(this); }
    ~QuitListener() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override { quits += event.kind == ENGINE_QUIT; }
    int quits = 0;
};

}  // namespace

TEST(GameEngineTest, StartsIdleAndRunning) {
    fakes::EngineHarness f{{.frontEnd = false}};
    EXPECT_TRUE(f.engine.IsRunning());
    EXPECT_EQ(f.engine.GetGameState(), STATE_IDLE);
    f.engine.Quit();
    EXPECT_FALSE(f.engine.IsRunning());
}

TEST(GameEngineTest, FrameTimeIsZeroFirstThenTheWholeRawStep) {
    fakes::EngineHarness f{{.frontEnd = false}};
    f.Step(250);
    EXPECT_FLOAT_EQ(f.engine.GetFrameTime(), 0.0f);
    f.Step(16);
    EXPECT_FLOAT_EQ(f.engine.GetFrameTime(), 0.016f);
    f.engine.Pause();  // paused time still counts: menus animate during a pause
    f.Step(5000);      // a long stall is handed on whole
    EXPECT_FLOAT_EQ(f.engine.GetFrameTime(), 5.0f);
}

TEST(GameEngineTest, SuspendedFramesDoNothingAndTheClockCatchesUpAfter) {
    fakes::EngineHarness f{{.frontEnd = false}};
    f.Step(100);
    f.engine.OnWindowActivation(false);
    EXPECT_TRUE(f.engine.IsSuspended());
    f.Step(1000);
    EXPECT_EQ(f.engine.GetClockNow(), 100) << "a suspended frame reads no clock";
    f.engine.OnWindowActivation(true);
    f.Step(10);
    EXPECT_EQ(f.engine.GetClockNow(), 1110);
    EXPECT_FLOAT_EQ(f.engine.GetFrameTime(), 1.01f);
}

TEST(GameEngineTest, PurgeDeletesOnlyMarkedObjectsAndKeepsTheOrder) {
    fakes::EngineHarness f{{.frontEnd = false}};
    std::vector<std::string> deleted;
    std::vector<Sprite*> sprites;
    std::vector<Sprite*> expected = f.engine.GetObjects();  // the engine's own, made at start-up
    for (const char* tag : {"a", "b", "c", "d"}) {
        sprites.push_back(new TracedSprite(tag, deleted));
        f.engine.AddObject(sprites.back());
    }
    f.engine.RemoveObject(sprites[1]);
    f.engine.RemoveObject(sprites[3]);
    f.engine.RemoveObject(nullptr);
    EXPECT_EQ(f.engine.GetObjects().size(), expected.size() + 4) << "removal only marks";
    f.engine.PurgeRemovedObjects();
    EXPECT_EQ(deleted, (std::vector<std::string>{"b", "d"}));
    expected.push_back(sprites[0]);
    expected.push_back(sprites[2]);
    EXPECT_EQ(f.engine.GetObjects(), expected);

    // A frame purges what the engine was told to remove; a sprite marked on its own (not through
    // the engine) waits for a later purge or for shutdown.
    sprites[0]->SetRemoved(true);
    f.Step(16);
    EXPECT_EQ(deleted.size(), 2u);
    // One removed between two frames, as a match's start removes what it does not need, goes at
    // the end of the next frame, and the one marked on its own with it.
    f.engine.RemoveObject(sprites[2]);
    EXPECT_EQ(deleted.size(), 2u) << "not at once";
    f.Step(16);
    EXPECT_EQ(deleted, (std::vector<std::string>{"b", "d", "a", "c"}));
    f.Shutdown();
    EXPECT_EQ(deleted.size(), 4u);
}

TEST(GameEngineTest, ShutdownTellsTheListenersAndJoinsTheSoundThread) {
    fakes::EngineHarness f{{.frontEnd = false}};
    QuitListener listener;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the thread sleeps between passes
    f.Shutdown();
    EXPECT_EQ(listener.quits, 1);
    EXPECT_EQ(f.clock.sleeps, 0) << "the thread is woken and joined, not waited for";
    EXPECT_FALSE(f.engine.HasSoundThread()) << "the thread is joined";
}

TEST(GameLogTest, AppendsLinesInOrderAndMakesTheFolder) {
    fakes::TempRunFolder folder(false);
    std::filesystem::remove_all("logs");
    WriteGameLog("first");
    WriteGameLog("second");
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "first\nsecond\n");
}

TEST(EngineErrorTest, ShowsEachTextOnceAndLogsEveryReport) {
    fakes::TempRunFolder folder(false);
    fakes::RecordingSink sink;
    SetMessageSink(&sink);
    EngineError("Unable to create thread");
    EngineError("Unable to create thread");
    EngineError("Other trouble");
    ASSERT_EQ(sink.shown.size(), 2u);
    EXPECT_EQ(sink.shown[0], (std::pair<std::string, std::string>{"Engine Problems", "Unable to create thread"}));
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "Unable to create thread\nUnable to create thread\nOther trouble\n");
}
