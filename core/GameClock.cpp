#include "core/GameClock.h"

#include "platform/Clock.h"

GameClock& GameClock::Instance() {
    static GameClock clock;
    return clock;
}

GameClock::GameClock() : source_(&platform::SystemClock()) {}

void GameClock::SetSource(platform::Clock& source) { source_ = &source; }

void GameClock::Reset() {
    now_ = 0;
    pausedTotal_ = 0;
    pauseStart_ = 0;
    held_ = 0;
    paused_ = false;
}

void GameClock::Update() { now_ = source_->NowMs(); }

void GameClock::Pause() {
    // A second Pause restarts the stretch, so the time between the two counts as played.
    held_ = GetGameTime();
    pauseStart_ = source_->NowMs();
    paused_ = true;
}

void GameClock::Resume() {
    if (!paused_) return;
    pausedTotal_ += source_->NowMs() - pauseStart_;
    paused_ = false;
}

std::int64_t GameClock::GetNow() const { return now_; }

std::int64_t GameClock::GetGameTime() const {
    // While paused game time stands at its value when the pause began. Between a Resume and the
    // next Update the sample is older than the resume, so the held value also serves as a floor.
    if (paused_) return held_;
    std::int64_t running = now_ - pausedTotal_;
    return running > held_ ? running : held_.load();
}

bool GameClock::IsPaused() const { return paused_; }
