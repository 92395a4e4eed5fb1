// The sprites the engine makes and keeps for itself: the ship-effect sprites the renderer draws
// over ships, the time-font glyphs, the power-up templates, the cursor and the two diagnostic
// counters. They live in the object list like every other sprite.
#include <array>
#include <string>

#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "gameplay/ParticleSystem.h"
#include "interfaces/ArenaGeometry.h"

namespace {

// One shared effect sprite. A grid row is a sheet of several rows of square frames.
struct EffectSpriteRow {
    // Picture file of the sheet; all rows share kEffectColourKey as colour key.
    const char* image;
    // Size of the whole sheet in pixels; a strip holds textureWidth / frameWidth frames, e.g.
    // taggedstrip 1136 / 142 = 8.
    int textureWidth;
    int textureHeight;
    int frameWidth;
    int fps;
    // Pivot in pixels from the frame's top-left; the ship-sized rows take kShipPivot so they line
    // up with the ship they cover.
    int pivotX;
    int pivotY;
    SpriteLayer layer;
    // True for a sheet of several rows; false for a single strip.
    bool grid;
};

// In the order they are made; the indices are GameEngine::EffectSprite.
constexpr std::array<EffectSpriteRow, GameEngine::EFFECT_SPRITE_COUNT> kEffectSprites = {{
    {"./data/game_entities/ships/frozen.png", 53, 31, 53, 1, kShipPivot.x, kShipPivot.y, LAYER_EFFECT, false},
    {"./data/game_entities/ships/taggedstrip.png", 1136, 142, 142, 10, 71, 74, LAYER_IT_STRIP, false},
    {"./data/game_entities/ships/gameshipsflash.png", 106, 31, 53, 2, kShipPivot.x, kShipPivot.y, LAYER_EFFECT, false},
    {"./data/game_entities/ships/lowfuel.png", 106, 31, 53, 2, kShipPivot.x, kShipPivot.y, LAYER_EFFECT, false},
    {"./data/game_entities/ships/shipthrust.png", 30, 30, 30, 1, 15, 15, LAYER_EFFECT, false},
    {"./data/game_entities/ships/greenship.png", 53, 31, 53, 1, kShipPivot.x, kShipPivot.y, LAYER_EFFECT, false},
    {"./data/game_entities/ships/bouncyshieldstrip.png", 674, 94, 97, 28, 48, 47, LAYER_EFFECT, false},
    {"./data/game_entities/ships/strikeshield.png", 170, 78, 85, 10, 42, 39, LAYER_EFFECT, false},
    {"./data/game_entities/ships/profshield.png", 170, 78, 85, 10, 42, 39, LAYER_EFFECT, false},
    {"./data/game_entities/ships/specialonstrip.png", 1132, 566, 283, 10, 141, 141, LAYER_EFFECT, true},
    {"./data/game_entities/ships/attractionstrip.png", 960, 960, 320, 10, 160, 160, LAYER_EFFECT, true},
    {"./data/game_entities/ships/repelstrip.png", 960, 960, 320, 10, 160, 160, LAYER_EFFECT, true},
    {"./data/game_entities/ships/PlayerNumbers.png", 160, 40, 40, 0, 20, 20, LAYER_EFFECT, false},
    {"./data/game_entities/spawn_point.PNG", 20, 20, 20, 0, 10, 10, LAYER_EFFECT, false},
}};
// Shared by every effect sprite.
constexpr std::uint32_t kEffectColourKey = 0xFF000000;

// Entries 0 to 9 are the digits, then the colon and the minus sign.
constexpr std::array<const char*, 12> kTimeFontGlyphs = {"0", "1", "2", "3", "4", "5",
                                                         "6", "7", "8", "9", "Colon", "Negative"};
// A glyph's file is this folder, its name and ".png", e.g. "./data/TimeFont/Colon.png".
const std::string kTimeFontFolder = "./data/TimeFont/";
// Each glyph is one 17 by 19 frame; the pivot {8, 9} given in LoadTimeFont is half of each,
// rounded down.
constexpr int kGlyphWidth = 17;
constexpr int kGlyphHeight = 19;

// Text rectangle and colour of the fps counter; UpdateFpsText reads them back from the sprite, so
// they hold for as long as it lives.
constexpr EdgeRect kFpsRect{0, 50, 0, 100};
constexpr std::uint32_t kFpsColour = 0xFFFFFFFF;
// Same for the particle counter.
constexpr EdgeRect kParticleRect{100, 150, 0, 100};
constexpr std::uint32_t kParticleColour = 0xFF000000;
constexpr std::uint32_t kCounterColourKey = 0xFF000000;

}  // namespace

// Makes every effect sprite hidden; the renderer shows and places them over ships as needed.
void GameEngine::CreateEffectSprites() {
    for (std::size_t i = 0; i < kEffectSprites.size(); ++i) {
        const EffectSpriteRow& row = kEffectSprites[i];
        SpriteDef def{.image = row.image,
                      .textureWidth = row.textureWidth,
                      .textureHeight = row.textureHeight,
                      .frameWidth = row.frameWidth,
                      .fps = row.fps,
                      .pivot = {row.pivotX, row.pivotY},
                      .colourKey = kEffectColourKey,
                      .layer = row.layer,
                      .visible = false};
        // Square frames on a grid: specialonstrip, 1132 by 566 with frames of 283, gives 4 columns
        // by 2 rows, 8 frames; attractionstrip, 960 by 960 with frames of 320, gives 3 by 3, 9
        // frames.
        if (row.grid) def.frameHeight = row.frameWidth;
        // Slot i is the EffectSprite of the same index, so the row order above must match that
        // enum.
        effectSprites_[i] = CreateObject(def);
    }
}

void GameEngine::ReleaseEffectSprites() {
    // Null slots are skipped and every slot ends null, so a second call removes nothing.
    for (Sprite*& sprite : effectSprites_) {
        if (sprite) RemoveObject(sprite);
        sprite = nullptr;
    }
}

// Each glyph sits at the same index as its name: 0 to 9 the digits, 10 the colon, 11 the minus
// sign.
void GameEngine::LoadTimeFont() {
    timeFont_.clear();
    for (const char* glyph : kTimeFontGlyphs) {
        timeFont_.push_back(CreateObject({.image = kTimeFontFolder + glyph + ".png",
                                          .textureWidth = kGlyphWidth,
                                          .textureHeight = kGlyphHeight,
                                          .frameWidth = kGlyphWidth,
                                          .pivot = {8, 9},
                                          .colourKey = 0,
                                          .layer = LAYER_HUD,
                                          .visible = false}));
    }
}

void GameEngine::ReleaseTimeFont() {
    // Flags each glyph for removal instead of removing it here; every entry is dereferenced, so
    // none may be null.
    for (Sprite* sprite : timeFont_) sprite->SetRemoved(true);
    timeFont_.clear();
}

void GameEngine::CreatePowerUpSprites() {
    // Never drawn: they keep each power-up's texture in the cache, so power-ups spawned later
    // share it instead of loading the picture again.
    for (const auto& [type, def] : powerUpDefs_) {
        // One template per powerUpDefs_ entry, appended in the map's order; the list is not
        // cleared first, so ReleasePowerUpSprites should run before another call. The pivot is the
        // centre: a 32 by 32 picture gets {16, 16}.
        powerUpTemplates_.push_back(CreateObject({.image = def.image,
                                                  .textureWidth = def.width,
                                                  .textureHeight = def.height,
                                                  .frameWidth = def.framewidth,
                                                  .pivot = {def.width / 2, def.height / 2},
                                                  .colourKey = def.alpha,
                                                  .layer = LAYER_HUD,
                                                  .visible = false}));
    }
}

void GameEngine::ReleasePowerUpSprites() {
    for (Sprite* sprite : powerUpTemplates_) sprite->SetRemoved(true);
    powerUpTemplates_.clear();
}

void GameEngine::CreateCursorSprite() {
    // A 5 by 5 picture with one frame, on its own layer.
    cursor_ = CreateObject({.image = "./data/GUI/cursor.png",
                            .textureWidth = 5,
                            .textureHeight = 5,
                            .frameWidth = 5,
                            .fps = 5,
                            .colourKey = 0xFF000000,
                            .layer = LAYER_CURSOR});
}

Sprite* GameEngine::MakeCounterSprite(int y, const std::string& text, const EdgeRect& rect, std::uint32_t colour) {
    // Image drawing is switched off below, so only the text shows; x is always 0 and y picks the
    // row.
    Sprite* sprite = CreateObject({.position = {0, y}, .colourKey = kCounterColourKey});
    sprite->SetDrawImage(false);
    sprite->SetText(text, rect, colour);
    return sprite;
}

void GameEngine::ToggleFpsText() {
    // Showing resets the count and the time base, so the first reading covers frames from this
    // moment on.
    if (!showFps_) {
        showFps_ = true;
        fpsText_ = MakeCounterSprite(0, "00fps", kFpsRect, kFpsColour);
        // Only the fps counter is moved to LAYER_HUD; the particle counter keeps CreateObject's
        // layer.
        fpsText_->SetLayer(LAYER_HUD);
        framesCounted_ = 0;
        lastFpsRefresh_ = GetGameTime();
    } else {
        showFps_ = false;
        RemoveObject(fpsText_);
        // Nulled so UpdateFpsText skips the text while the counter is hidden.
        fpsText_ = nullptr;
    }
}

void GameEngine::UpdateFpsText() {
    // Each call counts one frame, whether the counter is shown or not.
    ++framesCounted_;
    const int now = GetGameTime();
    // Strictly more than one second: at 1000 ms elapsed nothing happens, at 1001 ms the text shows
    // the frames counted since the last refresh.
    if (static_cast<double>(now - lastFpsRefresh_) / 1000.0 > 1.0) {
        if (fpsText_) {
            fpsText_->SetText(std::to_string(framesCounted_) + "fps\n", fpsText_->GetTextRect(),
                              fpsText_->GetTextColour());
        }
        // The count and time base restart even when no counter is shown.
        framesCounted_ = 0;
        lastFpsRefresh_ = now;
    }
}

void GameEngine::ToggleParticleCountText() {
    if (!showParticleCount_) {
        showParticleCount_ = true;
        // At y 100, below the fps counter at y 0.
        particleText_ = MakeCounterSprite(100, "0", kParticleRect, kParticleColour);
        lastParticleRefresh_ = GetGameTime();
    } else {
        showParticleCount_ = false;
        RemoveObject(particleText_);
        particleText_ = nullptr;
    }
}

void GameEngine::UpdateParticleCountText() {
    const int now = GetGameTime();
    // Whole seconds: the count changes after at least one full second.
    if ((now - lastParticleRefresh_) / 1000 > 0) {
        if (particleText_) {
            particleText_->SetText(std::to_string(LiveParticleCount()) + "\n", particleText_->GetTextRect(),
                                   particleText_->GetTextColour());
        }
        lastParticleRefresh_ = now;
    }
}

// 0 when there is no particle system.
int GameEngine::LiveParticleCount() const { return particles_ ? particles_->GetLiveCount() : 0; }
