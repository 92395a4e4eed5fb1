/*
 * Builds the platform services a GameEngine runs on, from fakes or SDL pieces as the options
 * choose, then drives that engine frame by frame for tests. The constructor fills services and
 * sets ready_ only when every SDL piece it asked for was made. Start then boots the engine on
 * those services once, and the destructor shuts it down unless Shutdown or RunMainLoop already
 * has. Tap, Type and Hold change the fake input port and call Step, which moves the manual clock,
 * or sleeps on the real one, before running one frame. Picture and ReadCanvas read pixels only
 * when an SDL render device exists.
 */
#include "tests/fakes/EngineHarness.h"

#include <cstdlib>
#include <filesystem>

#include "core/GameClock.h"
#include "core/Sprite.h"
#include "engine/EngineError.h"
#include "engine/media/Renderer.h"
#include "engine/MainLoop.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "platform/Clock.h"

namespace fakes {

namespace {
// The same size goes to the SDL window, the SDL render device and engine.Init, so all three agree
// on the canvas.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBitsPerPixel = 16;
constexpr int kPassSleepMs = 5;  // between the passes of RunFor
constexpr unsigned kBootSeed = 1;
}  // namespace

EngineHarness::EngineHarness(const EngineOptions& options) : options(options), folder(options.copyRunFolder) {
    // A screen of None leaves ready_ false, so Start refuses and the engine is never booted.
    if (options.screen == Piece::None) return;
    services.window = &window;
    // With realTime the system clock is handed out, so Step sleeps on it instead of advancing the
    // manual clock.
    services.clock = options.realTime ? &platform::SystemClock() : &clock;
    services.messages = &sink;
    services.urls = &urls;

    // One SDL window serves both an SDL screen and SDL input; if it cannot be made, the
    // constructor returns before ready_ is set.
    if (options.screen == Piece::Sdl || options.input == Piece::Sdl) {
        std::string error;
        sdlWindow = platform::sdl::SdlWindow::Create("Quorvel", kWidth, kHeight, error);
        if (!sdlWindow) return;
    }
    if (options.screen == Piece::Sdl) {
        sdlDisplay = std::make_unique<platform::sdl::SdlDisplayPort>();
        sdlRender = std::make_unique<platform::sdl::SdlRenderDevice>(sdlWindow->Handle(), kWidth, kHeight, false);
        sdlWindow->AddEventHandler(sdlRender.get());  // a reset of the graphics device loses it
        services.display = sdlDisplay.get();
        services.render = sdlRender.get();
        services.images = &files;
    } else {
        services.display = &media.display;
        services.render = &media.render;
        media.images.fallback = &files;
        services.images = &media.images;
    }

    if (options.input == Piece::Fake) services.input = &input;
    if (options.input == Piece::Sdl) {
        sdlInput = std::make_unique<platform::sdl::SdlInputPort>(*sdlWindow);
        services.input = sdlInput.get();
    }

    if (options.sound == Piece::Fake) {
        decoder.openDiskFiles = true;
        services.soundDevice = &sound;
        services.oggDecoder = &decoder;
    }
    if (options.sound == Piece::Sdl) {
        sdlSound = std::make_unique<platform::sdl::SdlSoundDevice>();
        vorbis = std::make_unique<platform::sdl::VorbisDecoder>();
        services.soundDevice = sdlSound.get();
        services.oggDecoder = vorbis.get();
    }

    ready_ = true;
    // Every piece is in place before Start runs; with start false, the test calls Start itself
    // later.
    if (options.start) Start();
}

bool EngineHarness::Start() {
    if (!ready_ || started_) return false;
    if (options.frontEnd) engine.SetFrontEnd(MakeGameFrontEnd());
    started_ = true;  // shut down at the end whatever Init answers, as the program does
    // Each engine starts as a process would: its game clock at zero. Game time never goes back,
    // so a clock left running by an earlier engine of the same test would hold this one still.
    GameClock::Instance().Reset();
    const bool ok = engine.Init(services, kWidth, kHeight, kBitsPerPixel, 0);
    // The engine seeds its generator from the wall clock; a test's draws before it seeds its own
    // (the players' random characters, say) must not change with the second it runs in.
    std::srand(kBootSeed);
    // Only when the options leave the intro out; without a GUI manager there is nothing to clear.
    if (options.frontEnd && !options.intro) {
        // The intro goes at once, before its first frame, and nothing follows it.
        if (GuiManager* gui = engine.GetGuiManager()) {
            gui->SetTimedScreen(false);
            gui->SetIntroRunning(false);
            gui->ClearScreen();
            engine.PurgeRemovedObjects();
        }
    }
    return ok;
}

void EngineHarness::Seed(unsigned seed) {
    engine.GetSoundThread().Stop();
    std::srand(seed);
}

void EngineHarness::Tap(std::uint32_t key, int times, int frameMs) {
    // Each tap takes two frames: with times 2 and frameMs 20 there are four Steps and 80 ms of
    // clock.
    for (int i = 0; i < times; ++i) {
        input.PressKey(static_cast<int>(key));
        Step(frameMs);
        input.ReleaseKey(static_cast<int>(key));
        Step(frameMs);
    }
}

void EngineHarness::Type(const std::string& text, int frameMs) {
    input.text += text;
    Step(frameMs);
}

void EngineHarness::Hold(std::uint32_t key, int ms, int frameMs) {
    input.PressKey(static_cast<int>(key));
    // The key stays down for whole frames until ms is reached or passed: ms 50 with frameMs 20
    // steps at t 0, 20 and 40, so it is held for 60 ms, then one more frame follows the release.
    for (int t = 0; t < ms; t += frameMs) Step(frameMs);
    input.ReleaseKey(static_cast<int>(key));
    Step(frameMs);
}

bool EngineHarness::StepUntil(const std::function<bool()>& done, int ms, int frameMs) {
    // done is checked before each frame and once more at the end, so a condition met by the last
    // frame still counts: ms 50 with frameMs 20 runs at most three frames and makes four checks.
    for (int t = 0; t < ms; t += frameMs) {
        if (done()) return true;
        Step(frameMs);
    }
    return done();
}

std::int32_t EngineHarness::FocusedAction() {
    GuiManager* gui = engine.GetGuiManager();
    const MenuButton* button = gui ? MenuButton::From(gui->GetFocus()) : nullptr;
    return button ? button->GetAction() : -1;
}

void EngineHarness::SkipGameTip() {
    if (GuiManager* gui = engine.GetGuiManager()) {
        gui->SetTimedScreen(false);
        gui->SetTipWaiting(false);
        gui->ClearScreen();
        engine.PurgeRemovedObjects();
    }
    // Resume is called even when there is no GUI manager, so the match runs either way.
    engine.Resume();
}

int EngineHarness::RunMainLoop() {
    // Set before the loop, whose end includes the shutdown, so the destructor does not shut the
    // engine down a second time.
    shutDown_ = true;
    return ::RunMainLoop(window, clock, engine);
}

EngineHarness::~EngineHarness() {
    // The destructor body runs before any member is destroyed, so the engine shuts down while the
    // clock, window, sink and SDL pieces it was given still exist.
    if (started_ && !shutDown_) engine.Shutdown();
    // Unhooked before the unique_ptr frees sdlRender, which is destroyed before sdlWindow because
    // it is declared after it.
    if (sdlWindow && sdlRender) sdlWindow->RemoveEventHandler(sdlRender.get());
    // The engine gave the game clock and the error boxes this harness's clock and sink, which
    // die with it: nothing process-wide may point at them afterwards.
    GameClock::Instance().SetSource(platform::SystemClock());
    SetMessageSink(nullptr);
}

void EngineHarness::Shutdown() {
    engine.Shutdown();
    shutDown_ = true;
}

void EngineHarness::Step(std::int64_t ms) {
    if (options.realTime) {
        services.clock->SleepMs(static_cast<int>(ms));
    } else {
        clock.Advance(ms);
    }
    engine.Frame();
}

void EngineHarness::Play(std::int64_t ms) {
    // Whole steps of the cap are taken while more than the cap remains, then one step of the rest.
    // An ms equal to the cap gives a single Step; the cap plus one gives a Step of the cap and
    // then a Step of 1. An ms of zero still runs one frame.
    for (; ms > GameClock::kMaxFrameAdvanceMs; ms -= GameClock::kMaxFrameAdvanceMs) {
        Step(GameClock::kMaxFrameAdvanceMs);
    }
    Step(ms);
}

void EngineHarness::RunFor(int ms, const std::function<bool()>& until) {
    // Messages come from the SDL window when there is one, otherwise from the scripted window.
    platform::Window& pump = sdlWindow ? static_cast<platform::Window&>(*sdlWindow) : window;
    // The deadline and every check read the clock handed to the engine, not the wall clock.
    const std::int64_t end = services.clock->NowMs() + ms;
    while (services.clock->NowMs() < end) {
        switch (pump.NextMessage()) {
            case platform::WindowMessage::Activated: engine.OnWindowActivation(true); break;
            case platform::WindowMessage::Deactivated: engine.OnWindowActivation(false); break;
            default: break;
        }
        engine.Frame();
        // until is checked after each frame, so at least one frame runs whenever ms is positive.
        if (until && until()) return;
        services.clock->SleepMs(kPassSleepMs);
    }
}

bool EngineHarness::ReadCanvas(platform::Image& out) {
    // Without an SDL render device it answers false and leaves out untouched.
    return sdlRender && sdlRender->ReadCanvas(out.argb, out.width, out.height);
}

platform::Image EngineHarness::Picture() {
    GetRenderer().RenderFrame();
    platform::Image image;
    // A failed read is not reported; the default Image comes back.
    ReadCanvas(image);
    return image;
}

bool EngineHarness::WritePicture(const std::string& relative, const platform::Image& image) {
    // Creates the folders the relative path needs beneath the run folder before the PNG is
    // written.
    std::filesystem::create_directories((std::filesystem::path(folder.Path()) / relative).parent_path());
    return platform::sdl::SavePng(relative, image);
}

Sprite* EngineHarness::AddSprite(const std::string& image, int width, int height, SpriteLayer layer, int x, int y,
                                 Vec2i pivot, Vec2 scale, std::uint32_t key) {
    // The texture is loaded first so that its id can go into the sprite; the sprite has one frame,
    // whose width is the picture width.
    const TextureId id = GetRenderer().LoadTexture(image, width, height, key);
    Sprite* sprite = new Sprite();
    sprite->Init(image, id, width, height, width, 0, x, y, pivot.x, pivot.y, scale.x, scale.y, key);
    sprite->SetLayer(layer);
    // The harness keeps no pointer of its own; the one returned is for the test to move or
    // inspect.
    engine.AddObject(sprite);
    return sprite;
}

Sprite* EngineHarness::AddText(const std::string& text, EdgeRect rect, std::int32_t font, std::uint32_t colour,
                               SpriteLayer layer) {
    Sprite* sprite = new Sprite();
    sprite->SetText(text, rect, colour);
    sprite->SetFont(font);
    sprite->SetLayer(layer);
    engine.AddObject(sprite);
    return sprite;
}

}  // namespace fakes
