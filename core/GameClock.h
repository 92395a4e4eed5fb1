#pragma once
#include <atomic>
#include <cstdint>

namespace platform { class Clock; }

// The game's one notion of time. The source is sampled once per frame (Update) so that every
// reading within a frame agrees. Game time is the raw time less the time spent paused: it stands
// still while paused and never goes back. The sound thread reads it, so the values are atomic.
//
// Game time moves by at most kMaxFrameAdvanceMs from one Update to the next: a longer stall (a
// stopped process, a slow disk) counts as paused beyond that, so every reader of game time sees
// the same short frame, while the raw time takes the whole stall.
class GameClock {
public:
    static constexpr std::int64_t kMaxFrameAdvanceMs = 250;

    static GameClock& Instance();

    // Tests swap in a manual source; Reset puts every value back to its state at process start.
    void SetSource(platform::Clock& source);
    void Reset();

    void Update();                     // now := the source's reading
    void Pause();                      // a second Pause while paused restarts the paused stretch
    void Resume();                     // ends the pause; without one it changes nothing

    std::int64_t GetNow() const;       // raw ms of the last Update, paused time included
    std::int64_t GetGameTime() const;  // ms of the last Update less the time spent paused
    bool IsPaused() const;

private:
    GameClock();
    platform::Clock* source_;
    std::atomic<std::int64_t> now_{0};
    std::atomic<std::int64_t> game_{0};
    std::atomic<std::int64_t> pausedTotal_{0};
    std::atomic<std::int64_t> pauseStart_{0};
    std::atomic<bool> paused_{false};
    // Main thread only: the running time gathered since the last Update, and where the current
    // run began (the last Update or Resume). The first Update after Reset has no run before it.
    std::int64_t run_ = 0;
    std::int64_t runStart_ = 0;
    bool sampled_ = false;
};
