#pragma once
#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock since the process started, and sleeping.
// The real one never goes back; tests drive a manual one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() = 0;
    virtual void SleepMs(int ms) = 0;
};

// The process's steady clock, counted from the first call.
Clock& SystemClock();

}  // namespace platform
