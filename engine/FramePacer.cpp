#include "engine/FramePacer.h"

#include <cmath>

#include "platform/Clock.h"

int FramePacer::EndPass(int refreshHz) {
    const double now = static_cast<double>(clock_.NowMs());
    if (!started_) {
        started_ = true;
        lastPassEnd_ = now;
        return 0;
    }
    const double interval = 1000.0 / (refreshHz >= kSlowestRefreshHz ? refreshHz : kDefaultRefreshHz);
    const double due = lastPassEnd_ + interval;
    // The pass took the refresh (it waited for the display) or longer (it is slow by itself, or
    // the machine stalled): the next one starts at once and is counted from now, so a late pass
    // is never followed by a burst of short ones catching up.
    if (now + kToleranceMs >= due) {
        lastPassEnd_ = now;
        return 0;
    }
    const int sleep = static_cast<int>(std::lround(due - now));
    clock_.SleepMs(sleep);
    // Overslept by a whole refresh or more (a loaded machine): count afresh from waking, or the
    // next pass would be taken as late and follow at once.
    const double woke = static_cast<double>(clock_.NowMs());
    lastPassEnd_ = woke - due >= interval ? woke : due;
    return sleep;
}
