#pragma once
// The engine booted in-process on the platform fakes, inside a temporary copy of the run folder.
// Later tests reuse it to drive whole matches on a manual clock.
#include "engine/EngineError.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "platform/Services.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/FakeInputPort.h"
#include "tests/fakes/FakeSound.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/MediaFakes.h"

namespace fakes {

class EngineFixture {
public:
    explicit EngineFixture(bool copyRunFolder = true) : folder(copyRunFolder) {
        GameClock::Instance().Reset();
        GameClock::Instance().SetSource(clock);
        ResetEngineErrors();
        services.window = &window;
        services.clock = &clock;
        services.messages = &sink;
        services.display = &media.display;
        services.render = &media.render;
        services.images = &media.images;
        // Pictures not put in memory by the test come from the files of the run folder.
        media.images.fallback = &files;
        services.input = &input;
        decoder.openDiskFiles = true;  // the run folder's sounds load as short tones
        services.soundDevice = &sound;
        services.oggDecoder = &decoder;
        engine.Init(services, 1024, 768, 16, 0);
    }
    ~EngineFixture() {
        if (!shutDown) engine.Shutdown();
        SetMessageSink(nullptr);
        ResetEngineErrors();
        GameClock::Instance().SetSource(platform::SystemClock());
        GameClock::Instance().Reset();
    }
    EngineFixture(const EngineFixture&) = delete;
    EngineFixture& operator=(const EngineFixture&) = delete;

    void Shutdown() {
        engine.Shutdown();
        shutDown = true;
    }
    // Advances the manual clock by ms and runs one frame.
    void Step(std::int64_t ms) {
        clock.Advance(ms);
        engine.Frame();
    }
    // Plays ms of time in frames no longer than the game clock passes on whole, so all of it is
    // game time (one longer Step is a stall).
    void Play(std::int64_t ms) {
        for (; ms > GameClock::kMaxFrameAdvanceMs; ms -= GameClock::kMaxFrameAdvanceMs) {
            Step(GameClock::kMaxFrameAdvanceMs);
        }
        Step(ms);
    }

    TempRunFolder folder;
    ManualClock clock;
    ScriptedWindow window;
    RecordingSink sink;
    MediaServices media;  // display port, recording render device, pictures
    platform::sdl::SdlImageLoader files;
    FakeInputPort input;
    FakeSoundDevice sound;
    FakeOggDecoder decoder;
    platform::Services services;
    GameEngine engine;
    bool shutDown = false;
};

}  // namespace fakes
