/*
 * Times a power-up against the game clock, read in whole ms. HasTimeLeft subtracts in 64 bits and
 * compares seconds, so 29999 ms against a 30 s lifetime still counts as time left.
 */
#include "gameplay/PowerUp.h"

#include "core/GameClock.h"

namespace {
std::int32_t GameTimeNow() { return static_cast<std::int32_t>(GameClock::Instance().GetGameTime()); }
}  // namespace

PowerUp::PowerUp() : startTime_(GameTimeNow()) {}

PowerUp::~PowerUp() = default;

void PowerUp::SetLifetime(float seconds) {
    hasLifetime_ = true;
    lifetime_ = seconds;
    startTime_ = GameTimeNow();
}

bool PowerUp::HasTimeLeft() const {
    const std::int64_t elapsed = static_cast<std::int64_t>(GameTimeNow()) - startTime_;
    return static_cast<double>(elapsed) / 1000.0 < lifetime_;
}

void PowerUp::StampTrail() { trailTime_ = GameTimeNow(); }
