#pragma once
// Platform fakes for driving the engine in-process: a manual clock, a scripted window, a
// recording message sink, and a temporary run folder the test runs inside.
#include <chrono>
#include <cstdint>
#include <thread>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/UrlOpener.h"
#include "platform/Window.h"

namespace fakes {

// Time moves only when the test says so; sleeping moves it by the time slept.
class ManualClock final : public platform::Clock {
public:
    std::int64_t NowMs() override { return now; }
    void SleepMs(int ms) override {
        now += ms;
        ++sleeps;
        // Give other threads a real moment, or a waiting loop would spin through its bound at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Advance(std::int64_t ms) { now += ms; }

    std::int64_t now = 0;
    int sleeps = 0;
};

// Moves the clock on by ms as running frames would: the game clock is sampled at least every
// GameClock::kMaxFrameAdvanceMs (and once at the end), so the whole span counts as game time;
// a single longer step would be a stall.
void PassTime(ManualClock& clock, std::int64_t ms);

// Hands out the scripted messages one at a time, then None.
class ScriptedWindow final : public platform::Window {
public:
    platform::WindowMessage NextMessage() override {
        ++reads;
        if (messages.empty()) return platform::WindowMessage::None;
        platform::WindowMessage message = messages.front();
        messages.pop_front();
        return message;
    }
    int RefreshRateHz() override { return refreshHz; }
    std::deque<platform::WindowMessage> messages;
    int reads = 0;
    int refreshHz = 0;
};

class RecordingSink final : public platform::MessageSink {
public:
    void Show(const std::string& caption, const std::string& text) override { shown.emplace_back(caption, text); }
    std::vector<std::pair<std::string, std::string>> shown;
};

// Keeps every address it is asked to open; answers `opens` for each.
class RecordingUrlOpener final : public platform::UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return opens;
    }
    std::vector<std::string> opened;
    bool opens = true;
};

// Makes a fresh folder laid out like the run folder (a copy of the built one when it exists),
// and makes it the current directory for the object's life.
class TempRunFolder {
public:
    explicit TempRunFolder(bool copyRunFolder = true);
    ~TempRunFolder();
    TempRunFolder(const TempRunFolder&) = delete;
    TempRunFolder& operator=(const TempRunFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The whole text of a file under the folder, "" when it cannot be read.
    std::string Read(const std::string& relative) const;
    void Write(const std::string& relative, const std::string& text) const;
    // One file of the built run folder copied to the same place here, for a folder that is not a
    // whole copy; false when the build has none.
    bool CopyFromRunFolder(const std::string& relative) const;

private:
    std::string path_;
    std::string previous_;
};

}  // namespace fakes
