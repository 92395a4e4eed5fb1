#pragma once
// The engine's second thread: a sound pass every 100 ms (SoundManager::Update) while the sound
// manager runs. The engine holds one; it is started at start-up and woken and joined at shutdown.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class GameEngine;

class SoundThread {
public:
    // Longest sleep between two passes, ms.
    static constexpr int kPassPeriodMs = 100;

    SoundThread() = default;
    // Stops and joins the thread if it still runs.
    ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // Starts SoundThreadProc with the engine; the done flag is cleared first. When the thread
    // cannot be made, EngineError "Unable to create thread" and there is no thread: the game goes
    // on without sound passes. A thread that was already started is left as it is.
    void Start(GameEngine& engine);
    // Wakes the thread from its sleep, tells it to end and joins it; without a thread, nothing.
    void Stop();
    // Whether a thread was started and not yet joined.
    bool IsStarted() const { return thread_.joinable(); }

    // The thread's sleep between passes: up to the period, cut short by Stop. False when the
    // thread is to end.
    bool WaitForNextPass();
    // Set by the thread as its last act.
    void SetDone() { done_ = true; }
    bool IsDone() const { return done_; }

private:
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stop_ = false;  // guarded by wakeMutex_
};

// The sound thread's procedure: while the engine's sound manager exists and runs, a pass
// (SoundManager::Update) and then the sleep; then the engine's sound thread is marked done.
// Returns 0.
int SoundThreadProc(GameEngine* engine);
