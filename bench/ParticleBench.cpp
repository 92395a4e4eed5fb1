// 300 live particles of a match: one update of the particle system, and one frame of them drawn
// through Renderer::RenderFrame beside raw SDL drawing the same quads on the same renderer.
// Runs on the dummy video driver and the software renderer unless the environment says otherwise:
//   ./bench/quorvel_particle_bench
#include <benchmark/benchmark.h>
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "gameplay/ParticleSystem.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// The engine on SDL's screen with the shipped particle templates, and nothing else that could
// take time from the frames.
const fakes::EngineOptions kScreenOnly{.screen = fakes::Piece::Sdl,
                                       .input = fakes::Piece::None,
                                       .sound = fakes::Piece::None,
                                       .frontEnd = false};

void PrepareDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// What a busy match leaves behind: four ships' exhaust and smoke, a crash, two explosions with
// their debris and big blasts, a power-up's sparkles and a bomb's trail; 300 in all, spread
// over the arena, each with a life of 100 s.
void FillMatch(ParticleSystem& particles) {
    struct Share {
        int type;
        int count;
        float scale;
    };
    const Share shares[] = {
        {PARTICLE_THRUST, 90, 0.7f},        {PARTICLE_SMOKE1, 70, 0.6f},
        {PARTICLE_DUST, 20, 0.4f},          {PARTICLE_SPARK, 20, 1.0f},
        {PARTICLE_EXPLOSION, 24, 0.5f},     {PARTICLE_KITTY_EXPLODE1, 4, 1.0f},
        {PARTICLE_SPEEDY_EXPLODE2, 4, 1.0f}, {PARTICLE_BIG_EXPLOSION, 2, 1.0f},
        {PARTICLE_BASE_POWERUP, 30, 0.5f},  {PARTICLE_THRUST_NITRO, 20, 1.0f},
        {PARTICLE_BUBBLE_THRUST, 16, 0.5f},
    };
    particles.Clear();
    int n = 0;
    for (const Share& share : shares) {
        for (int i = 0; i < share.count; ++i, ++n) {
            particles.Spawn(share.type, 1, 40 + (n * 37) % 940, 60 + (n * 53) % 640, static_cast<float>(n % 60 - 30),
                            static_cast<float>(n % 40 - 20), 100.0f, share.scale,
                            0xFF000000u | static_cast<std::uint32_t>((n * 2654435761u) & 0xFFFFFF));
        }
    }
}

void BM_ParticleUpdate(benchmark::State& state) {
    PrepareDrivers();
    fakes::EngineHarness rig(kScreenOnly);
    if (!rig.Ready()) {
        state.SkipWithError("no video");
        return;
    }
    ParticleSystem& particles = *rig.engine.GetParticleSystem();
    FillMatch(particles);
    if (particles.GetLiveCount() != 300) {
        state.SkipWithError("the shipped templates are missing");
        return;
    }
    for (auto _ : state) {
        rig.clock.Advance(16);
        GameClock::Instance().Update();
        particles.Update(true);
        // A minute and a half of frames later the first of them run out: a new set, untimed.
        if (particles.GetLiveCount() < 300) {
            state.PauseTiming();
            FillMatch(particles);
            state.ResumeTiming();
        }
    }
    state.counters["live"] = particles.GetLiveCount();
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The match's particles after a few frames of ageing, drawn by the engine; the frame has nothing
// else in it but the clear and the present.
struct ParticleScene {
    ParticleScene() {
        if (!rig.Ready()) return;
        ParticleSystem& particles = *rig.engine.GetParticleSystem();
        FillMatch(particles);
        for (int frame = 0; frame < 10; ++frame) {
            rig.clock.Advance(16);
            GameClock::Instance().Update();
            particles.Update(true);
        }
    }
    fakes::EngineHarness rig{kScreenOnly};
};

void BM_ParticleFrame(benchmark::State& state) {
    PrepareDrivers();
    ParticleScene scene;
    if (!scene.rig.Ready()) {
        state.SkipWithError("no video");
        return;
    }
    Renderer& renderer = scene.rig.GetRenderer();
    for (auto _ : state) renderer.RenderFrame();
    state.counters["quads"] = scene.rig.engine.GetParticleSystem()->GetLiveCount();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same quads straight on the SDL renderer: one texture per template picture, each particle's
// corners scaled and turned about its template's pivot once, drawn with SDL_RenderGeometry.
void BM_RawParticleFrame(benchmark::State& state) {
    PrepareDrivers();
    ParticleScene scene;  // same window, renderer, pictures and particles; the engine is not used
    if (!scene.rig.Ready()) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Renderer* renderer = scene.rig.sdlRender->Handle();
    ParticleSystem& particles = *scene.rig.engine.GetParticleSystem();
    struct RawQuad {
        SDL_Texture* texture;
        SDL_Vertex vertices[4];
    };
    std::map<std::string, SDL_Texture*> textures;
    std::vector<RawQuad> quads;
    for (const Particle& p : particles.GetParticles()) {
        Sprite& t = *particles.GetTemplate(p.type);
        SDL_Texture*& texture = textures[t.GetName()];
        if (!texture) {
            platform::Image image;
            scene.rig.files.Load(t.GetName(), image);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                        image.height);
            SDL_UpdateTexture(texture, nullptr, image.argb.data(), image.width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
        const int texW = t.GetTextureSize().x;
        const int texH = t.GetTextureSize().y;
        t.SetFrame(p.frame);
        const EdgeRect frame = t.FrameRect();
        const float w = static_cast<float>(frame.right - frame.left);
        const float h = static_cast<float>(frame.bottom - frame.top);
        const float k = p.scale;
        const float cx = static_cast<float>(t.GetPivot().x) * k;
        const float cy = static_cast<float>(t.GetPivot().y) * k;
        const float a = -p.angle * 0.017453292f;
        const float c = std::cos(a);
        const float s = std::sin(a);
        RawQuad raw{texture, {}};
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            const float x = corners[i][0] * w * k - cx;
            const float y = corners[i][1] * h * k - cy;
            raw.vertices[i].position = {x * c - y * s + p.position.x, x * s + y * c + p.position.y};
            raw.vertices[i].tex_coord = {(static_cast<float>(frame.left) + corners[i][0] * w) / static_cast<float>(texW),
                                         (static_cast<float>(frame.top) + corners[i][1] * h) / static_cast<float>(texH)};
            raw.vertices[i].color = {static_cast<Uint8>(p.colour >> 16), static_cast<Uint8>(p.colour >> 8),
                                     static_cast<Uint8>(p.colour), static_cast<Uint8>(p.colour >> 24)};
        }
        quads.push_back(raw);
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const RawQuad& q : quads) SDL_RenderGeometry(renderer, q.texture, q.vertices, 4, kIndices, 6);
        SDL_RenderPresent(renderer);
    }
    for (auto& [name, texture] : textures) SDL_DestroyTexture(texture);
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_RawParticleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
