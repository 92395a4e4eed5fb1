/*
 * Runs sound passes on a worker thread. Start launches SoundThreadProc, which calls
 * SoundManager::Update and then waits in WaitForNextPass, until the manager stops running or Stop
 * sets stop_. Stop wakes that wait and joins the thread; the thread's last act marks it done on
 * the engine.
 */
#include "engine/SoundThread.h"

#include <chrono>
#include <system_error>

#include "engine/EngineError.h"
#include "engine/GameEngine.h"
#include "engine/media/SoundManager.h"

SoundThread::~SoundThread() { Stop(); }

void SoundThread::Start(GameEngine& engine) {
    if (thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        stop_ = false;
    }
    // Cleared before the thread exists, so a thread that ends at once still reports it.
    done_ = false;
    try {
        thread_ = std::thread(SoundThreadProc, &engine);
    } catch (const std::system_error&) {
        EngineError("Unable to create thread");
    }
}

void SoundThread::Stop() {
    if (!thread_.joinable()) return;
    {
        // stop_ changes under wakeMutex_ so it cannot land between the wait's predicate check and
        // its sleep, where the notify would be lost and Stop would wait out a whole period.
        std::lock_guard<std::mutex> lock(wakeMutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool SoundThread::WaitForNextPass() {
    std::unique_lock<std::mutex> lock(wakeMutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(kPassPeriodMs), [this] { return stop_; });
    return !stop_;
}

int SoundThreadProc(GameEngine* engine) {
    if (!engine) return 0;
    SoundThread& thread = engine->GetSoundThread();
    for (SoundManager* sound = engine->GetSoundManager(); sound && sound->IsRunning();) {
        sound->Update();
        if (!thread.WaitForNextPass()) break;
    }
    engine->SetSoundThreadDone();
    return 0;
}
