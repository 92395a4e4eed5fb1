/*
 * Runs around every test as a gtest event listener. OnTestStart resets the process-wide state and
 * keeps a copy of the EventDispatcher's listener list in before_. OnTestEnd compares that copy
 * with the current list in both directions and reports any difference as one failure. It then
 * unregisters the listeners the test left behind and resets the state again. Missing and List
 * serve that comparison and its message.
 */
#include "tests/fakes/TestIsolation.h"

#include <algorithm>
#include <sstream>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "engine/EngineError.h"
#include "platform/Clock.h"

namespace fakes {

namespace {

// The entries of a that b lacks, counting a double entry twice.
std::vector<EventListener*> Missing(std::vector<EventListener*> a, std::vector<EventListener*> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<EventListener*> out;
    // set_difference needs both ranges sorted, which is why the copies are sorted first; with a =
    // {p, p, q} and b = {p}, out is {p, q}.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

std::string List(const std::vector<EventListener*>& listeners) {
    std::ostringstream text;
    // Each pointer prints as its address after a space, so the text can follow a colon directly.
    for (EventListener* listener : listeners) text << ' ' << static_cast<const void*>(listener);
    return text.str();
}

}  // namespace

void TestIsolation::ResetProcessState() {
    GameClock::Instance().SetSource(platform::SystemClock());
    GameClock::Instance().Reset();
    SetMessageSink(nullptr);
    ResetEngineErrors();
}

void TestIsolation::OnTestStart(const ::testing::TestInfo&) {
    ResetProcessState();
    // Taken per test, so a listener that an earlier test or setup registered is not held against
    // this test.
    before_ = EventDispatcher::Instance().Listeners();
}

void TestIsolation::OnTestEnd(const ::testing::TestInfo&) {
    EventDispatcher& dispatcher = EventDispatcher::Instance();
    const std::vector<EventListener*> after = dispatcher.Listeners();
    const std::vector<EventListener*> left = Missing(after, before_);
    const std::vector<EventListener*> taken = Missing(before_, after);
    if (!left.empty() || !taken.empty()) {
        std::string text = "the EventDispatcher's listeners are not as the test found them.";
        if (!left.empty()) {
            text += " Left registered by the test (the next broadcast calls them, whether they still exist or "
                    "not):" + List(left) + ".";
        }
        if (!taken.empty()) text += " Registered before the test and removed by it:" + List(taken) + ".";
        ADD_FAILURE() << text;
    }
    // Only the leftovers are removed; listeners the test took away are reported but not put back.
    for (EventListener* listener : left) dispatcher.RemoveListener(listener);
    ResetProcessState();
}

}  // namespace fakes
