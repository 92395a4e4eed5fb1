#pragma once
#include <atomic>
#include <cstdint>

namespace platform { class Clock; }

// The game's one notion of time. The source is sampled once per frame (Update) so that every
// reading within a frame agrees. Game time is the raw time less the time spent paused: it stands
// still while paused and never goes back. The sound thread reads it, so the values are atomic.
class GameClock {
public:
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
    std::atomic<std::int64_t> pausedTotal_{0};
    std::atomic<std::int64_t> pauseStart_{0};
    std::atomic<std::int64_t> held_{0};      // game time when the last pause began
    std::atomic<bool> paused_{false};
};
