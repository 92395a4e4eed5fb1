// A match-like frame through Renderer::RenderFrame against raw SDL drawing the same quads and
// texts on the same renderer, plus the collision mask build and one sprite-overlap test.
// Runs on the dummy video driver and the software renderer unless the environment says otherwise:
//   ./bench/quorvel_bench
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "tests/fakes/EngineHarness.h"
#include "tests/fakes/MediaFakes.h"

namespace {

using fakes::MemoryImageLoader;

// The engine on SDL's screen, with nothing else that could take time from the frames.
const fakes::EngineOptions kScreenOnly{.screen = fakes::Piece::Sdl,
                                       .input = fakes::Piece::None,
                                       .sound = fakes::Piece::None,
                                       .copyRunFolder = false,
                                       .frontEnd = false};

// One textured rectangle of the frame as both frame benchmarks draw it: the picture's path and
// size in pixels, its layer, its top-left position, the pivot it turns about, its scale, its
// rotation in degrees and an ARGB tint.
struct Quad {
    std::string image;
    int width = 0;
    int height = 0;
    SpriteLayer layer = LAYER_EFFECT;
    int x = 0;
    int y = 0;
    Vec2i pivot;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    // Opaque white; the raw drawing splits it as alpha in the top byte, then red, green and blue,
    // so this value leaves the picture's colours as they are.
    std::uint32_t colour = 0xFFFFFFFF;
};

// One line of text, its box and its font size; the raw drawing maps size 18 to a 17-point font and
// every other size to 21 points.
struct Text {
    std::string text;
    EdgeRect rect;
    std::int32_t font = 22;
    std::uint32_t colour = 0xFFFFFFFF;
};

// The frame: a map, four ships with three overlays each, 20 power-ups, 300 particles, 8 texts.
struct Scene {
    std::vector<Quad> quads;
    std::vector<Text> texts;
};

platform::Image Disc(int size, std::uint32_t argb) {
    platform::Image image = MemoryImageLoader::Solid(size, size, 0);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r) <= r * r)
                image.argb[y * size + x] = argb;
    return image;
}

// A 1024 by 768 arena: a floor below y 700, walls at both sides, and ledges in the lower 35 rows
// of each 128 by 96 cell whose column plus row is a multiple of 5. Filled pixels are opaque, with
// red rising across x and green down y; at x 512 red is 127.
platform::Image MapImage() {
    platform::Image image = MemoryImageLoader::Solid(1024, 768, 0);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (y > 700 || x < 24 || x > 1000 || ((x / 128 + y / 96) % 5 == 0 && (y % 96) > 60))
                image.argb[y * 1024 + x] = 0xFF000000 | ((x * 255 / 1024) << 16) | ((y * 255 / 768) << 8) | 0x40;
    return image;
}

// Writes every picture into the harness's files, then lists 337 quads in drawing order: the map,
// 20 power-ups in two rows of ten, four ships each with a flame, a shield and a number, and 300
// particles.
Scene MakeScene(fakes::EngineHarness& rig) {
    rig.WritePicture("b/map.png", MapImage());
    rig.WritePicture("b/ship.png", Disc(64, 0xFF30A0FF));
    rig.WritePicture("b/flame.png", Disc(30, 0xFFFF8020));
    rig.WritePicture("b/shield.png", MemoryImageLoader::Solid(170, 78, 0x6060C0FF));
    rig.WritePicture("b/number.png", MemoryImageLoader::Solid(40, 40, 0xFFFFFFFF));
    rig.WritePicture("b/powerup.png", Disc(32, 0xFF40FF40));
    rig.WritePicture("b/particle.png", Disc(8, 0xFFFFFFFF));
    Scene scene;
    scene.quads.push_back({"b/map.png", 1024, 768, LAYER_OBSTACLE, 0, 0, {}, {1, 1}, 0, 0xFFFFFFFF});
    for (int i = 0; i < 20; ++i)
        scene.quads.push_back(
            {"b/powerup.png", 32, 32, LAYER_POWERUP, 60 + (i % 10) * 90, 150 + (i / 10) * 300, {16, 16}, {1, 1}, 0,
             0xFFFFFFFF});
    // Ships stand 200 apart at x 150 to 750, alternating between y 300 and 420, turned by 0, 30,
    // 60 and 90 degrees; their overlays are placed relative to them.
    for (int i = 0; i < 4; ++i) {
        const int x = 150 + i * 200;
        const int y = 300 + (i % 2) * 120;
        scene.quads.push_back({"b/ship.png", 64, 64, LAYER_SHIP, x, y, {32, 32}, {1, 1}, 30.0f * i, 0xFFFFFFFF});
        scene.quads.push_back({"b/flame.png", 30, 30, LAYER_EFFECT, x + 17, y + 50, {15, 15}, {1, 1}, 30.0f * i,
                               0xFF20C094});
        scene.quads.push_back({"b/shield.png", 170, 78, LAYER_EFFECT, x - 53, y - 7, {}, {1, 1}, 0, 0xFFFFFFFF});
        scene.quads.push_back({"b/number.png", 40, 40, LAYER_EFFECT, x + 7, y - 35, {}, {1, 1}, 0, 0xFFFFFFFF});
    }
    // Scales cycle through 0.5 to 2.0 in steps of 0.25. The multiples of 37 and 53 scatter
    // positions over 1000 by 740, and the low 24 bits of i times a fixed multiplier give each
    // particle its own colour, made opaque.
    for (int i = 0; i < 300; ++i) {
        const float k = 0.5f + (i % 7) * 0.25f;
        scene.quads.push_back({"b/particle.png", 8, 8, LAYER_EFFECT, (i * 37) % 1000, (i * 53) % 740, {4, 4},
                               {k, k}, static_cast<float>((i * 29) % 360),
                               0xFF000000u | static_cast<std::uint32_t>((i * 2654435761u) & 0xFFFFFF)});
    }
    const char* const lines[8] = {"Player 1  Lives 3",      "Player 2  Lives 2",     "Player 3  Lives 3",
                                  "Player 4  Lives 1",      "Health and fuel low",   "Special move ready",
                                  "Tag! You are it now",    "Two minutes remaining"};
    // Two groups of four: i / 4 shifts a line's box by 700 and i % 4 by 250 steps; odd lines take
    // size 18.
    for (int i = 0; i < 8; ++i)
        scene.texts.push_back({lines[i], EdgeRect{10 + (i / 4) * 700, 50 + (i / 4) * 700, 10 + (i % 4) * 250,
                                                  240 + (i % 4) * 250},
                               i % 2 ? 18 : 22, 0xFFFFFFFF});
    return scene;
}

// The scene set up once per benchmark in the engine.
struct EngineScene {
    // MakeScene runs first, so the pictures exist when the sprites name them. The scene stays in
    // the struct so that the raw benchmark draws the same quads. This runs even without video;
    // callers check Ready afterwards.
    EngineScene() {
        scene = MakeScene(rig);
        for (const Quad& q : scene.quads) {
            Sprite* sprite = rig.AddSprite(q.image, q.width, q.height, q.layer, q.x, q.y, q.pivot, q.scale);
            sprite->SetRotation(q.rotation);
            sprite->SetColour(q.colour);
        }
        for (const Text& t : scene.texts) rig.AddText(t.text, t.rect, t.font, t.colour);
    }
    fakes::EngineHarness rig{kScreenOnly};
    Scene scene;
};

// The last argument 0 keeps any value already set, so the environment can choose a real driver;
// each benchmark calls this before it builds its harness.
void PrepareDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Each iteration is one whole engine frame of the 337 quads and 8 texts, reported in the quads
// counter.
void BM_EngineFrame(benchmark::State& state) {
    PrepareDrivers();
    EngineScene world;
    if (!world.rig.Ready()) {
        state.SkipWithError("no video");
        return;
    }
    Renderer& renderer = world.rig.GetRenderer();
    for (auto _ : state) renderer.RenderFrame();
    state.counters["quads"] = static_cast<double>(world.scene.quads.size());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same quads and texts drawn straight on the SDL renderer: textures made once, each quad's
// corners turned and drawn with SDL_RenderGeometry, each text line rendered once and copied.
void BM_RawSdlFrame(benchmark::State& state) {
    PrepareDrivers();
    // Each quad gets a texture of its own, even when pictures repeat; all are kept in owned and
    // destroyed after timing.
    EngineScene world;  // same window, renderer and pictures; the engine itself is not used
    if (!world.rig.Ready()) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Renderer* renderer = world.rig.sdlRender->Handle();
    struct RawQuad {
        SDL_Texture* texture;
        SDL_Vertex vertices[4];
    };
    std::vector<SDL_Texture*> owned;
    std::vector<RawQuad> quads;
    for (const Quad& q : world.scene.quads) {
        platform::Image image;
        world.rig.files.Load(q.image, image);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        SDL_UpdateTexture(texture, nullptr, image.argb.data(), image.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        owned.push_back(texture);
        RawQuad raw{texture, {}};
        // Degrees become radians with the sign flipped, so the corners turn the same way for every
        // quad.
        const float a = -q.rotation * 0.017453292f;
        const float c = std::cos(a);
        const float s = std::sin(a);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            // Corners are scaled, made relative to the pivot, turned, then moved back by the pivot
            // and the quad's position. For the first ship at 150,300 with pivot 32,32 and rotation
            // 0, corner (1,1) gives u = v = 32 and lands at 214,364.
            const float u = corners[i][0] * q.width * q.scale.x - q.pivot.x;
            const float v = corners[i][1] * q.height * q.scale.y - q.pivot.y;
            raw.vertices[i].position = {u * c - v * s + q.pivot.x + q.x, u * s + v * c + q.pivot.y + q.y};
            // The texture holds exactly this quad's picture, so its corners map to the texture's
            // corners.
            raw.vertices[i].tex_coord = {corners[i][0], corners[i][1]};
            raw.vertices[i].color = {static_cast<Uint8>(q.colour >> 16), static_cast<Uint8>(q.colour >> 8),
                                     static_cast<Uint8>(q.colour), static_cast<Uint8>(q.colour >> 24)};
        }
        quads.push_back(raw);
    }
    // Font sizes here are one point below the engine's 22 and 18.
    const std::string face = platform::sdl::SdlRenderDevice::FindFontFile("Arial", 600, false);
    TTF_Font* normal = TTF_OpenFont(face.c_str(), 21);
    TTF_Font* small = TTF_OpenFont(face.c_str(), 17);
    struct RawText {
        SDL_Texture* texture;
        SDL_Rect target;
        SDL_Rect clip;
    };
    std::vector<RawText> texts;
    for (const Text& t : world.scene.texts) {
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(t.font == 18 ? small : normal, t.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        owned.push_back(texture);
        // The clip insets the box by 5 on the left and top and trims 10 from its width and 15 from
        // its height; the text is centred across it and sits at its top edge.
        const SDL_Rect clip{t.rect.left + 5, t.rect.top + 5, t.rect.right - t.rect.left - 10,
                            t.rect.bottom - t.rect.top - 15};
        texts.push_back({texture, SDL_Rect{clip.x + (clip.w - surface->w) / 2, clip.y, surface->w, surface->h}, clip});
        // The surface's size has already been copied into the target, so it can go once the
        // texture exists.
        SDL_FreeSurface(surface);
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // The map is drawn first and the rest over it. The clip is cleared after each text so that it
    // does not cut the next line or the next frame's clear.
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const RawQuad& q : quads) SDL_RenderGeometry(renderer, q.texture, q.vertices, 4, kIndices, 6);
        for (const RawText& t : texts) {
            SDL_RenderSetClipRect(renderer, &t.clip);
            SDL_RenderCopy(renderer, t.texture, nullptr, &t.target);
            SDL_RenderSetClipRect(renderer, nullptr);
        }
        SDL_RenderPresent(renderer);
    }
    for (SDL_Texture* texture : owned) SDL_DestroyTexture(texture);
    TTF_CloseFont(normal);
    TTF_CloseFont(small);
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Rebuilds the mask from the map sprite on each iteration, with an empty second argument; the
// mask's data is used after the loop so the build is not dropped.
void BM_BuildCollisionMask(benchmark::State& state) {
    PrepareDrivers();
    fakes::EngineHarness rig(kScreenOnly);
    if (!rig.Ready()) {
        state.SkipWithError("no video");
        return;
    }
    rig.WritePicture("b/map.png", MapImage());
    Sprite* map = rig.AddSprite("b/map.png", 1024, 768, LAYER_OBSTACLE, 0, 0);
    for (auto _ : state) rig.GetRenderer().BuildCollisionMask(map, {});
    benchmark::DoNotOptimize(rig.GetRenderer().GetMask().Data());
}
BENCHMARK(BM_BuildCollisionMask)->Unit(benchmark::kMicrosecond);

// Two discs of radius 32 whose positions differ by 100 in x cannot touch at any rotation, so each
// call ends without a hit; only a's outline is built before timing, and its size is reported.
void BM_SpritesOverlap(benchmark::State& state) {
    PrepareDrivers();
    fakes::EngineHarness rig(kScreenOnly);
    if (!rig.Ready()) {
        state.SkipWithError("no video");
        return;
    }
    rig.WritePicture("b/ship.png", Disc(64, 0xFF30A0FF));
    Sprite* a = rig.AddSprite("b/ship.png", 64, 64, LAYER_SHIP, 300, 300, {32, 32});
    Sprite* b = rig.AddSprite("b/ship.png", 64, 64, LAYER_SHIP, 400, 300, {32, 32});
    a->SetRotation(37.0f);
    b->SetRotation(211.0f);
    Renderer& renderer = rig.GetRenderer();
    renderer.BuildOutline(*a);
    // Apart: every outline point is turned and tested, none hits (the costliest answer).
    for (auto _ : state) benchmark::DoNotOptimize(renderer.SpritesOverlap(*a, *b));
    state.counters["outline"] = static_cast<double>(a->GetOutline().size());
}
BENCHMARK(BM_SpritesOverlap);

}  // namespace

BENCHMARK_MAIN();
