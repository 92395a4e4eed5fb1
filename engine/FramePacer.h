#pragma once
// Keeps the main loop to the display's pace where presenting does not wait for the display: no
// vsync, a driver that ignores it (vblank_mode=0), SDL's offscreen driver, or a window that draws
// nothing (minimised, suspended). A pass that ends sooner than one refresh after the last one
// sleeps the rest on the platform clock. A present that does wait for the display already takes
// the whole refresh, so that loop is never slowed further.
#include <cstdint>

namespace platform { class Clock; }

class FramePacer {
public:
    // The pace where the display does not tell its own.
    static constexpr int kDefaultRefreshHz = 60;
    // Slower rates than this are no display's: a driver's placeholder. Taken as unknown, so one
    // pacing sleep never holds a quit request back for long.
    static constexpr int kSlowestRefreshHz = 20;
    // How much sooner than a whole refresh a pass may end and still count as having waited for
    // the display: the clock counts whole milliseconds, and a vsync'd present wakes with jitter.
    static constexpr double kToleranceMs = 1.5;

    explicit FramePacer(platform::Clock& clock) : clock_(clock) {}

    // Ends a pass of the loop: sleeps until one refresh has passed since the last pass ended,
    // when the pass took less than that. A refreshHz below kSlowestRefreshHz (0: the display does
    // not say) is unknown and paced at kDefaultRefreshHz. Returns the milliseconds slept.
    int EndPass(int refreshHz);

private:
    platform::Clock& clock_;
    bool started_ = false;
    // When the last pass ended, ms; after a sleep the due time itself rather than the clock's
    // whole milliseconds, so the passes keep the exact rate on average.
    double lastPassEnd_ = 0.0;
};
