#pragma once
// The engine booted in-process for a test or a benchmark, inside a temporary run folder, on the
// platform pieces the options choose: the fakes (a manual clock, a scripted window, a recording
// message sink, the media fakes, fake input, fake sound) or SDL's own pieces on whatever drivers
// the environment names (the dummy video driver and software renderer in the test executables).
// With the game's front end installed, as the program does, unless the options say otherwise.
//
//   fakes::EngineHarness game;                                    // all fakes, the front end in
//   fakes::EngineHarness rig({.screen = fakes::Piece::Sdl, .frontEnd = false});
//   game.Step(16);                                                // 16 ms pass, then one frame
//
// The process-wide state (the game clock's values, the engine's error boxes) is put back
// between tests by tests/fakes/TestIsolation; a harness leaves it to that.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/MathUtils.h"
#include "engine/GameEngine.h"
#include "interfaces/SpriteLayer.h"
#include "platform/ImageLoader.h"
#include "platform/Services.h"
#include "platform/sdl/SdlDisplayPort.h"
#include "platform/sdl/SdlImageLoader.h"
#include "platform/sdl/SdlInputPort.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/VorbisDecoder.h"
#include "tests/fakes/FakeInputPort.h"
#include "tests/fakes/FakeSound.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/MediaFakes.h"

class Renderer;
class Sprite;

namespace fakes {

// What stands behind a platform piece.
enum class Piece {
    None,  // nothing: no input devices, a silent game (not for the screen)
    Fake,  // the fakes of tests/fakes, which the test drives and reads
    Sdl,   // SDL's own, on the drivers the environment names
};

struct EngineOptions {
    // The display port, render device and image loader. Fake: the media fakes, pictures not put
    // in memory coming from the run folder's files. Sdl: SDL's on an SDL window (vsync off, so
    // that frames can be measured), pictures from the files.
    Piece screen = Piece::Fake;
    // Sdl: SDL's input port on the SDL window (made for it even when the screen is Fake).
    Piece input = Piece::Fake;
    // The sound device and Ogg decoder. Fake: the run folder's sounds load as short tones.
    // Sdl: SDL's audio device and the Vorbis decoder.
    Piece sound = Piece::Fake;
    // The system clock in place of the manual one: for the runs that go at a device's pace.
    bool realTime = false;
    // A copy of the built run folder (data, maps, plug-ins), or a folder with nothing in it.
    bool copyRunFolder = true;
    // False: the pieces are made but the engine waits for Start(), so that the test can lay out
    // the run folder the engine starts in.
    bool start = true;
    // The game's front end (menus, in-game display, announcer). The engine's own tests that look
    // at the engine without it say false.
    bool frontEnd = true;
    // The intro the front end starts with, leading to the main menu as in the game. Without it
    // the front end starts on an empty screen, for the tests of everything but the menus' road.
    bool intro = false;
};

class EngineHarness {
public:
    explicit EngineHarness(const EngineOptions& options = {});
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // False when an SDL piece could not be set up; the engine is then never started.
    bool Ready() const { return ready_; }
    // Installs the front end (as the options say) and starts the engine, once; false when it is
    // not ready or already started. The process's generator is then seeded with one fixed value
    // in place of the engine's seed from the clock, so a test draws the same in every run.
    bool Start();
    void Shutdown();

    // ms pass (the manual clock is advanced; on real time they are slept), then one frame.
    void Step(std::int64_t ms);
    // Plays ms of time in frames no longer than the game clock passes on whole, so all of it is
    // game time (one longer Step is a stall).
    void Play(std::int64_t ms);
    // Passes of the main loop, each one message of the window (the SDL window's when there is
    // one) and one frame, a short sleep of the engine's clock apart, until ms of that clock have
    // passed or until() holds.
    void RunFor(int ms, const std::function<bool()>& until = {});
    // The program's main loop on the scripted window until the game ends (the test has had it
    // quit, or scripted the quit message), then the shutdown: answers the program's exit code.
    int RunMainLoop();
    // The process's one generator seeded, for a match that plays the same every run: the sound
    // thread stops first, as it draws the match's music track from that generator at a moment of
    // its own (the sound requests wait unplayed from then on).
    void Seed(unsigned seed);
    // A key pressed for a frame of frameMs, then let go for one, as a player taps it; times over.
    void Tap(std::uint32_t key, int times = 1, int frameMs = 20);
    // Characters typed as the keyboard layout makes them, taken in by one frame of frameMs.
    void Type(const std::string& text, int frameMs = 20);
    // A key held down for ms (in frames of frameMs), then let go for one frame.
    void Hold(std::uint32_t key, int ms, int frameMs = 20);
    // Frames of frameMs until done() holds; false when it has not after ms.
    bool StepUntil(const std::function<bool()>& done, int ms, int frameMs = 20);
    // The action of the menu button with the focus; -1 for none or another widget.
    std::int32_t FocusedAction();
    // The game tip a match starts behind goes at once, with no start screen after it, and the
    // match runs: for the tests of the match itself rather than of the road into it.
    void SkipGameTip();

    Renderer& GetRenderer() { return *engine.GetRenderer(); }
    // The SDL canvas as last drawn; false on the fake screen, which keeps no pixels.
    bool ReadCanvas(platform::Image& out);
    // Draws the game as it stands, without stepping it, and reads the canvas back.
    platform::Image Picture();
    // Writes a picture as a PNG under the run folder (folders made as needed).
    bool WritePicture(const std::string& relative, const platform::Image& image);

    // A one-frame sprite of the picture, loaded through the renderer, added to the engine.
    Sprite* AddSprite(const std::string& image, int width, int height, SpriteLayer layer, int x, int y,
                      Vec2i pivot = {}, Vec2 scale = {1.0f, 1.0f}, std::uint32_t key = 0);
    // A sprite that shows only a text.
    Sprite* AddText(const std::string& text, EdgeRect rect, std::int32_t font, std::uint32_t colour,
                    SpriteLayer layer = LAYER_HUD);

    const EngineOptions options;
    TempRunFolder folder;
    ManualClock clock;
    ScriptedWindow window;
    RecordingSink sink;
    RecordingUrlOpener urls;
    MediaServices media;                // the fake screen
    platform::sdl::SdlImageLoader files;  // pictures from the run folder's files
    FakeInputPort input;
    FakeSoundDevice sound;
    FakeOggDecoder decoder;
    // The SDL pieces the options ask for; null otherwise.
    std::unique_ptr<platform::sdl::SdlWindow> sdlWindow;
    std::unique_ptr<platform::sdl::SdlDisplayPort> sdlDisplay;
    std::unique_ptr<platform::sdl::SdlRenderDevice> sdlRender;
    std::unique_ptr<platform::sdl::SdlInputPort> sdlInput;
    std::unique_ptr<platform::sdl::SdlSoundDevice> sdlSound;
    std::unique_ptr<platform::sdl::VorbisDecoder> vorbis;
    platform::Services services;
    GameEngine engine;  // last, so it goes first

private:
    bool ready_ = false;
    bool started_ = false;
    bool shutDown_ = false;
};

}  // namespace fakes
