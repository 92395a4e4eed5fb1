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
    game_ = 0;
    pausedTotal_ = 0;
    pauseStart_ = 0;
    paused_ = false;
    run_ = 0;
    runStart_ = 0;
    sampled_ = false;
}

void GameClock::Update() {
    const std::int64_t reading = source_->NowMs();
    now_ = reading;
    if (paused_) {
        // Game time stands; the run before the pause waits for the first frame after Resume.
        sampled_ = true;
        return;
    }
    if (sampled_) {
        run_ += reading - runStart_;
        if (run_ > kMaxFrameAdvanceMs) pausedTotal_ += run_ - kMaxFrameAdvanceMs;
    }
    run_ = 0;
    runStart_ = reading;
    sampled_ = true;
    // The time of a pause that a second Pause restarted counts as played, so it can come to
    // more than one frame's worth; that is left whole.
    const std::int64_t running = reading - pausedTotal_;
    if (running > game_) game_ = running;
}

void GameClock::Pause() {
    // A second Pause restarts the stretch, so the time between the two counts as played.
    const std::int64_t reading = source_->NowMs();
    if (!paused_ && sampled_) run_ += reading - runStart_;
    pauseStart_ = reading;
    paused_ = true;
}

void GameClock::Resume() {
    if (!paused_) return;
    const std::int64_t reading = source_->NowMs();
    pausedTotal_ += reading - pauseStart_;
    runStart_ = reading;
    paused_ = false;
}

std::int64_t GameClock::GetNow() const { return now_; }

std::int64_t GameClock::GetGameTime() const { return game_; }

bool GameClock::IsPaused() const { return paused_; }
