#pragma once
// Keeps the tests of one process independent of each other. Registered in tests/fakes/TestMain.cpp:
// before and after every test it puts the process-wide state back as the process started it (the
// game clock on the system clock with its values reset, the engine's error boxes forgotten and
// going to standard error), and it fails a test that leaves a listener registered with the
// EventDispatcher: the next broadcast would call an object that may be gone.
#include <gtest/gtest.h>

#include <vector>

class EventListener;

namespace fakes {

class TestIsolation final : public ::testing::EmptyTestEventListener {
public:
    // The game clock and the engine's error state as at process start.
    static void ResetProcessState();

    void OnTestStart(const ::testing::TestInfo& test) override;
    // Reports (one non-fatal failure) every listener the test added and did not remove, then
    // takes them off the dispatcher so that later tests do not call them; also one the test
    // removed that it had not added.
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    std::vector<EventListener*> before_;
};

}  // namespace fakes
