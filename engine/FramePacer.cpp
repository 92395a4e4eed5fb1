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
    const double interval = 1000.0 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz);
    const double due = lastPassEnd_ + interval;
    // The pass took the refresh (it waited for the display) or longer (it is slow by itself):
    // the next one starts at once, counted from now.
    if (now + kToleranceMs >= due) {
        lastPassEnd_ = now;
        return 0;
    }
    const int sleep = static_cast<int>(std::lround(due - now));
    clock_.SleepMs(sleep);
    // Overslept by more than a refresh (a loaded machine): start counting afresh, or the next
    // passes would run back to back to catch up.
    const double woke = static_cast<double>(clock_.NowMs());
    lastPassEnd_ = woke - due >= interval ? woke : due;
    return sleep;
}
