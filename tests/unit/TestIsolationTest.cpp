// The listener that keeps the tests independent, run by hand on the current test: its failures
// are caught here, so the suite stays green while the check is shown to fire.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "engine/EngineError.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/TestIsolation.h"

namespace {

class Silent final : public EventListener {
public:
    void OnEvent(const GameEvent&) override {}
};

const ::testing::TestInfo& CurrentTest() { return *::testing::UnitTest::GetInstance()->current_test_info(); }

// A second listener beside the one of TestMain, started and ended by the test itself.
class Isolation : public ::testing::Test {
protected:
    void Start() { isolation.OnTestStart(CurrentTest()); }
    void End() { isolation.OnTestEnd(CurrentTest()); }
    // The failures the end raises, caught rather than reported.
    std::vector<std::string> EndQuietly() {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            End();
        }
        std::vector<std::string> messages;
        for (int i = 0; i < results.size(); ++i) messages.emplace_back(results.GetTestPartResult(i).message());
        return messages;
    }

    fakes::TestIsolation isolation;
    EventDispatcher& dispatcher = EventDispatcher::Instance();
};

}  // namespace

TEST_F(Isolation, ATestThatLeavesADanglingListenerFailsAndTheListenerIsTakenOff) {
    const std::vector<EventListener*> before = dispatcher.Listeners();
    Start();
    // Registered and gone: what a test leaves behind when an object forgets to sign off.
    auto* planted = new Silent();
    dispatcher.AddListener(planted);
    std::ostringstream named;
    named << "Left registered by the test (the next broadcast calls them, whether they still exist or not): "
          << static_cast<const void*>(planted) << ".";
    delete planted;

    EXPECT_NONFATAL_FAILURE(End(), named.str());
    EXPECT_EQ(dispatcher.Listeners(), before) << "no later broadcast reaches the freed object";
}

TEST_F(Isolation, ATestThatRemovesAListenerItFoundFails) {
    Silent found;
    dispatcher.AddListener(&found);
    Start();
    dispatcher.RemoveListener(&found);
    EXPECT_NONFATAL_FAILURE(End(), "Registered before the test and removed by it");
}

TEST_F(Isolation, ListenersThatComeAndGoWithinTheTestPass) {
    Silent outside;
    dispatcher.AddListener(&outside);
    Start();
    {
        Silent a, b;
        dispatcher.AddListener(&a);
        dispatcher.AddListener(&b);
        dispatcher.AddListener(&a);  // a double entry, removed twice
        dispatcher.RemoveListener(&a);
        dispatcher.RemoveListener(&b);
        dispatcher.RemoveListener(&a);
    }
    EXPECT_EQ(EndQuietly(), std::vector<std::string>{});
    dispatcher.RemoveListener(&outside);
}

TEST_F(Isolation, TheGameClockAndTheErrorBoxesArePutBack) {
    fakes::TempRunFolder folder(false);  // the game log goes there
    GameClock& clock = GameClock::Instance();
    fakes::ManualClock manual;
    manual.now = 1'000'000'000;  // eleven days: far beyond this process's age
    clock.SetSource(manual);
    clock.Update();
    clock.Pause();
    fakes::RecordingSink sink;
    SetMessageSink(&sink);
    EngineError("Shown once a run");
    EngineError("Shown once a run");
    ASSERT_EQ(sink.shown.size(), 1u);

    Start();
    EXPECT_FALSE(clock.IsPaused());
    EXPECT_EQ(clock.GetNow(), 0);
    EXPECT_EQ(clock.GetGameTime(), 0);
    clock.Update();
    EXPECT_LT(clock.GetNow(), manual.now) << "on the system clock again";
    EngineError("To standard error");
    EXPECT_EQ(sink.shown.size(), 1u) << "the sink is no longer the test's";
    SetMessageSink(&sink);
    EngineError("Shown once a run");
    EXPECT_EQ(sink.shown.size(), 2u) << "the texts shown are forgotten";
    EXPECT_EQ(EndQuietly(), std::vector<std::string>{});
}
