#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/FramePacer.h"
#include "platform/Clock.h"

namespace {

// Sleeps move the clock at once; the first may overrun by a set amount, as on a loaded machine.
class InstantClock final : public platform::Clock {
public:
    std::int64_t NowMs() override { return now; }
    void SleepMs(int ms) override {
        now += ms + overrunMs;
        overrunMs = 0;
    }
    std::int64_t now = 0;
    int overrunMs = 0;
};

}  // namespace

// Each pass takes its own time (work and present), then ends at the pacer; the table gives the
// clock when each pass has ended. The first pass only starts the count.
TEST(FramePacer, PassesEndOnTheDisplaysRefreshUnlessTheyTakeLonger) {
    struct Case {
        const char* what;
        int refreshHz;
        std::vector<int> passMs;
        std::vector<std::int64_t> endsAt;
        int overrunMs = 0;
    };
    const Case cases[] = {
        {"presents return at once, 60 Hz", 60, {0, 2, 2, 2, 2}, {0, 17, 33, 50, 67}},
        {"unknown refresh is 60 Hz", 0, {0, 2, 2, 2, 2}, {0, 17, 33, 50, 67}},
        {"an implausible 1 Hz is taken as unknown", 1, {0, 2, 2, 2, 2}, {0, 17, 33, 50, 67}},
        {"presents return at once, 144 Hz", 144, {0, 1, 1, 1, 1}, {0, 7, 14, 21, 28}},
        {"passes slower than the display are not held back", 60, {0, 25, 30, 20}, {0, 25, 55, 75}},
        {"presents that wait for a 60 Hz display are not slept after", 60, {0, 17, 16, 17, 17, 16},
         {0, 17, 33, 50, 67, 83}},
        {"a stall is followed by whole refreshes, not a burst", 60, {0, 2, 500, 2, 2}, {0, 17, 517, 534, 550}},
        {"a sleep that overran by a refresh is followed by whole refreshes", 60, {0, 2, 2, 2}, {0, 57, 74, 90}, 40},
        {"a sleep that overran a little keeps the cadence", 60, {0, 2, 2, 2}, {0, 22, 33, 50}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstantClock clock;
        clock.overrunMs = c.overrunMs;
        FramePacer pacer(clock);
        std::vector<std::int64_t> ends;
        for (const int ms : c.passMs) {
            clock.now += ms;
            pacer.EndPass(c.refreshHz);
            ends.push_back(clock.now);
        }
        EXPECT_EQ(ends, c.endsAt);
    }
}

// Over a simulated minute of quick passes the rate is the display's exactly, although the clock
// and the sleeps count whole milliseconds.
TEST(FramePacer, KeepsTheExactRateOnAverage) {
    for (const int hz : {60, 75, 144}) {
        SCOPED_TRACE(hz);
        InstantClock clock;
        FramePacer pacer(clock);
        int passes = 0;
        while (clock.now < 60000) {
            clock.now += 1;
            pacer.EndPass(hz);
            ++passes;
        }
        EXPECT_NEAR(passes, 60 * hz, 1);
    }
}
