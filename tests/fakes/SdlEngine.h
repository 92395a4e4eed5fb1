#pragma once
// The engine booted on the real SDL display port, render device and image loader (the dummy
// video driver and software renderer in tests), inside a temporary run folder, on a manual
// clock. Used by the pixel tests of rendered frames and by the benchmarks.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/EngineError.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "platform/Services.h"
#include "platform/sdl/SdlDisplayPort.h"
#include "platform/sdl/SdlImageLoader.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/fakes/Fakes.h"

namespace fakes {

class SdlEngine {
public:
    // vsync stays off so that frames can be measured.
    explicit SdlEngine(bool copyRunFolder = true) : folder(copyRunFolder) {
        GameClock::Instance().Reset();
        GameClock::Instance().SetSource(clock);
        ResetEngineErrors();
        std::string error;
        sdlWindow = platform::sdl::SdlWindow::Create("Quorvel", 1024, 768, error);
        if (!sdlWindow) return;
        render = std::make_unique<platform::sdl::SdlRenderDevice>(sdlWindow->Handle(), 1024, 768, false);
        services.window = &window;
        services.clock = &clock;
        services.messages = &sink;
        services.display = &display;
        services.render = render.get();
        services.images = &images;
        engine = std::make_unique<GameEngine>();
        engine->Init(services, 1024, 768, 16, 0);
    }
    ~SdlEngine() {
        if (engine) engine->Shutdown();
        engine.reset();
        render.reset();
        sdlWindow.reset();
        SetMessageSink(nullptr);
        ResetEngineErrors();
        GameClock::Instance().SetSource(platform::SystemClock());
        GameClock::Instance().Reset();
    }
    SdlEngine(const SdlEngine&) = delete;
    SdlEngine& operator=(const SdlEngine&) = delete;

    bool Ready() const { return engine != nullptr; }
    Renderer& GetRenderer() { return *engine->GetRenderer(); }

    // Writes a picture as a PNG under the run folder.
    bool WritePicture(const std::string& relative, const platform::Image& image) {
        std::filesystem::create_directories((std::filesystem::path(folder.Path()) / relative).parent_path());
        return platform::sdl::SavePng(relative, image);
    }

    // A one-frame sprite of the picture, loaded through the renderer, added to the engine.
    Sprite* AddSprite(const std::string& image, int width, int height, SpriteLayer layer, int x, int y,
                      Vec2i pivot = {}, Vec2 scale = {1.0f, 1.0f}, std::uint32_t key = 0) {
        const TextureId id = GetRenderer().LoadTexture(image, width, height, key);
        Sprite* sprite = new Sprite();
        sprite->Init(image, id, width, height, width, 0, x, y, pivot.x, pivot.y, scale.x, scale.y, key);
        sprite->SetLayer(layer);
        engine->AddObject(sprite);
        return sprite;
    }

    // A sprite that shows only a text.
    Sprite* AddText(const std::string& text, EdgeRect rect, std::int32_t font, std::uint32_t colour,
                    SpriteLayer layer = LAYER_HUD) {
        Sprite* sprite = new Sprite();
        sprite->SetText(text, rect, colour);
        sprite->SetFont(font);
        sprite->SetLayer(layer);
        engine->AddObject(sprite);
        return sprite;
    }

    // The canvas as last drawn.
    bool ReadCanvas(platform::Image& out) { return render->ReadCanvas(out.argb, out.width, out.height); }

    TempRunFolder folder;
    ManualClock clock;
    ScriptedWindow window;
    RecordingSink sink;
    std::unique_ptr<platform::sdl::SdlWindow> sdlWindow;
    platform::sdl::SdlDisplayPort display;
    std::unique_ptr<platform::sdl::SdlRenderDevice> render;
    platform::sdl::SdlImageLoader images;
    platform::Services services;
    std::unique_ptr<GameEngine> engine;
};

}  // namespace fakes
