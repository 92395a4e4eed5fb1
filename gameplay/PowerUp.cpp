#include "gameplay/PowerUp.h"

#include "engine/GameClock.h"

namespace {
std::int32_t Now() { return static_cast<std::int32_t>(GameClock::Instance().GetGameTime()); }
}  // namespace

PowerUp::PowerUp() : startTime_(Now()) {}

PowerUp::~PowerUp() = default;

void PowerUp::SetLifetime(float seconds) {
    hasLifetime_ = true;
    lifetime_ = seconds;
    startTime_ = Now();
}

bool PowerUp::HasTimeLeft() const { return static_cast<float>(Now() - startTime_) / 1000.0f < lifetime_; }

void PowerUp::StampTrail() { trailTime_ = Now(); }
