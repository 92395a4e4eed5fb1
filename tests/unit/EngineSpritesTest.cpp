// The sprites the engine makes for itself: effect sprites per match, time font, power-up
// templates, cursor and the diagnostic counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// True when this exact pointer is in the engine's object list. A sprite marked removed but not yet
// purged still counts as listed.
bool Listed(const GameEngine& engine, const Sprite* sprite) {
    const std::vector<Sprite*>& objects = engine.GetObjects();
    return std::find(objects.begin(), objects.end(), sprite) != objects.end();
}

// Collects the fourteen effect-sprite getters in one fixed order. The row table below must follow
// the same order, because row i is checked against element i. Every entry is null before
// CreateEffectSprites and after ReleaseEffectSprites.
std::vector<Sprite*> EffectSprites(const GameEngine& e) {
    return {e.GetFrozenSprite(),       e.GetTaggedStripSprite(),  e.GetFlashSprite(),
            e.GetLowFuelSprite(),      e.GetThrustSprite(),       e.GetGreenShipSprite(),
            e.GetBouncyShieldSprite(), e.GetStrikeShieldSprite(), e.GetProfShieldSprite(),
            e.GetSpecialOnSprite(),    e.GetAttractionSprite(),   e.GetRepelSprite(),
            e.GetPlayerNumbersSprite(), e.GetSpawnPointSprite()};
}

TEST(EngineSpritesTest, EffectSpritesAreMadeHiddenInTheirOrderAndGoneAfterRelease) {
    fakes::EngineHarness f{{.frontEnd = false}};
    for (Sprite* sprite : EffectSprites(f.engine)) EXPECT_EQ(sprite, nullptr) << "none before the first match";

    // The object count before creation lets the new sprites be found by index, since they are
    // expected to be appended at positions before to before+13.
    const std::size_t before = f.engine.GetObjects().size();
    f.engine.CreateEffectSprites();
    struct Row {
        const char* image;
        int textureWidth, textureHeight, frameWidth, frameHeight, fps, pivotX, pivotY;
        SpriteLayer layer;
    };
    // Each row gives the image path, texture size, frame size, fps, pivot and layer. For example,
    // taggedstrip has a 1136 wide texture cut into 142 wide frames, which gives eight frames, and
    // its pivot x of 71 is half the frame width. For frozen, 53 / 2 truncates to a pivot x of 26.
    const Row rows[] = {
        {"./data/game_entities/ships/frozen.png", 53, 31, 53, 31, 1, 26, 15, LAYER_EFFECT},
        {"./data/game_entities/ships/taggedstrip.png", 1136, 142, 142, 142, 10, 71, 74, LAYER_IT_STRIP},
        {"./data/game_entities/ships/gameshipsflash.png", 106, 31, 53, 31, 2, 26, 15, LAYER_EFFECT},
        {"./data/game_entities/ships/lowfuel.png", 106, 31, 53, 31, 2, 26, 15, LAYER_EFFECT},
        {"./data/game_entities/ships/shipthrust.png", 30, 30, 30, 30, 1, 15, 15, LAYER_EFFECT},
        {"./data/game_entities/ships/greenship.png", 53, 31, 53, 31, 1, 26, 15, LAYER_EFFECT},
        {"./data/game_entities/ships/bouncyshieldstrip.png", 674, 94, 97, 94, 28, 48, 47, LAYER_EFFECT},
        {"./data/game_entities/ships/strikeshield.png", 170, 78, 85, 78, 10, 42, 39, LAYER_EFFECT},
        {"./data/game_entities/ships/profshield.png", 170, 78, 85, 78, 10, 42, 39, LAYER_EFFECT},
        {"./data/game_entities/ships/specialonstrip.png", 1132, 566, 283, 283, 10, 141, 141, LAYER_EFFECT},
        {"./data/game_entities/ships/attractionstrip.png", 960, 960, 320, 320, 10, 160, 160, LAYER_EFFECT},
        {"./data/game_entities/ships/repelstrip.png", 960, 960, 320, 320, 10, 160, 160, LAYER_EFFECT},
        {"./data/game_entities/ships/PlayerNumbers.png", 160, 40, 40, 40, 0, 20, 20, LAYER_EFFECT},
        {"./data/game_entities/spawn_point.PNG", 20, 20, 20, 20, 0, 10, 10, LAYER_EFFECT},
    };
    const std::vector<Sprite*> sprites = EffectSprites(f.engine);
    // One CreateEffectSprites call must add exactly one object per row and nothing else.
    ASSERT_EQ(f.engine.GetObjects().size(), before + 14);
    for (std::size_t i = 0; i < 14; ++i) {
        const Row& row = rows[i];
        const Sprite* s = sprites[i];
        ASSERT_NE(s, nullptr) << row.image;
        EXPECT_EQ(f.engine.GetObjects()[before + i], s) << row.image << ": made in the table's order";
        EXPECT_EQ(s->GetName(), row.image);
        EXPECT_EQ(s->GetTextureSize().x, row.textureWidth) << row.image;
        EXPECT_EQ(s->GetTextureSize().y, row.textureHeight) << row.image;
        EXPECT_EQ(s->GetFrameWidth(), row.frameWidth) << row.image;
        EXPECT_EQ(s->GetFrameHeight(), row.frameHeight) << row.image;
        EXPECT_EQ(s->GetFps(), row.fps) << row.image;
        EXPECT_EQ(s->GetPivot().x, row.pivotX) << row.image;
        EXPECT_EQ(s->GetPivot().y, row.pivotY) << row.image;
        EXPECT_EQ(s->GetLayer(), row.layer) << row.image;
        // Every effect sprite is expected to use the same opaque black colour key, whatever its
        // image.
        EXPECT_EQ(s->GetColourKey(), 0xFF000000u) << row.image;
        EXPECT_EQ(s->GetPosition().x, 0.0f);
        EXPECT_FALSE(s->IsVisible()) << row.image;
    }

    // The ids of the first set are kept, and the last of them is the floor the recreated sprites
    // must exceed.
    std::vector<int> firstIds;
    for (Sprite* s : sprites) firstIds.push_back(s->GetId());
    // Release nulls every getter and marks the sprites removed. They stay in the object list, and
    // their pointers stay usable for the checks below, until PurgeRemovedObjects runs.
    f.engine.ReleaseEffectSprites();
    for (Sprite* s : EffectSprites(f.engine)) EXPECT_EQ(s, nullptr);
    for (Sprite* s : sprites) EXPECT_TRUE(s->IsRemoved());
    f.engine.PurgeRemovedObjects();
    EXPECT_EQ(f.engine.GetObjects().size(), before);

    f.engine.CreateEffectSprites();
    const std::vector<Sprite*> again = EffectSprites(f.engine);
    for (std::size_t i = 0; i < 14; ++i) {
        ASSERT_NE(again[i], nullptr);
        // Every recreated sprite must carry an id above the first set's last id, so no old id
        // comes back.
        EXPECT_GT(again[i]->GetId(), firstIds.back()) << "fourteen new ones";
    }
}

TEST(EngineSpritesTest, StartUpMakesTheTimeFontTheTemplatesAndTheCursorShutdownReleasesThem) {
    fakes::EngineHarness f{{.frontEnd = false}};
    // This is a reference to the engine's own vector, so it later sees the vector emptied by
    // ReleaseTimeFont.
    std::vector<Sprite*>& font = f.engine.GetTimeFontSprites();
    // Glyph i is loaded from names[i] + ".png": the ten digits come first, then Colon and
    // Negative.
    const char* names[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Colon", "Negative"};
    ASSERT_EQ(font.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(font[i]->GetName(), std::string("./data/TimeFont/") + names[i] + ".png");
        EXPECT_EQ(font[i]->GetLayer(), LAYER_HUD);
        EXPECT_FALSE(font[i]->IsVisible());
        EXPECT_EQ(font[i]->GetTextureSize().x, 17);
        EXPECT_EQ(font[i]->GetTextureSize().y, 19);
        EXPECT_EQ(font[i]->GetPivot().x, 8);
        EXPECT_EQ(font[i]->GetPivot().y, 9);
        // The font uses colour key 0, unlike the effect sprites and the cursor.
        EXPECT_EQ(font[i]->GetColourKey(), 0u);
        EXPECT_TRUE(Listed(f.engine, font[i]));
    }

    const PowerUpDefs& defs = f.engine.GetPowerUpDefs();
    const std::vector<Sprite*>& templates = f.engine.GetPowerUpTemplates();
    ASSERT_FALSE(defs.empty()) << "the shipped power-up file";
    ASSERT_EQ(templates.size(), defs.size());
    std::size_t i = 0;
    // Templates are matched to the defs in the defs' iteration order. Each pivot is half the def's
    // size with integer division, so a width of 31 would give 15.
    for (const auto& [type, def] : defs) {
        const Sprite* t = templates[i++];
        EXPECT_EQ(t->GetName(), def.image) << type;
        EXPECT_EQ(t->GetTextureSize().x, def.width) << type;
        EXPECT_EQ(t->GetPivot().x, def.width / 2) << type;
        EXPECT_EQ(t->GetPivot().y, def.height / 2) << type;
        EXPECT_EQ(t->GetColourKey(), def.alpha) << type;
        EXPECT_EQ(t->GetLayer(), LAYER_HUD);
        EXPECT_FALSE(t->IsVisible());
    }

    Sprite* cursor = f.engine.GetCursorSprite();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetName(), "./data/GUI/cursor.png");
    EXPECT_EQ(cursor->GetLayer(), LAYER_CURSOR);
    EXPECT_EQ(cursor->GetFps(), 5);
    EXPECT_EQ(cursor->GetColourKey(), 0xFF000000u);
    // Only one 16 ms step runs with deltas (3, 1), and the cursor is then expected at (6, 2).
    f.input.mouse.dx = 3;
    f.input.mouse.dy = 1;
    f.Step(16);
    EXPECT_EQ(cursor->GetPositionInt().x, 6) << "the input moves it";
    EXPECT_EQ(cursor->GetPositionInt().y, 2);

    // A copy is needed because ReleaseTimeFont empties `font`. The glyph pointers are still
    // required afterwards to check that they were only marked removed, not purged.
    std::vector<Sprite*> glyphs = font;
    f.engine.ReleaseTimeFont();
    f.engine.ReleasePowerUpSprites();
    EXPECT_TRUE(font.empty());
    EXPECT_TRUE(templates.empty());
    for (Sprite* glyph : glyphs) EXPECT_TRUE(glyph->IsRemoved()) << "deleted with every other object";
    // The cursor survives both release calls and is cleared only by Shutdown.
    f.Shutdown();
    EXPECT_EQ(f.engine.GetCursorSprite(), nullptr);
}

TEST(EngineSpritesTest, TheFpsCounterRefreshesAfterMoreThanASecondOfGameTime) {
    fakes::EngineHarness f{{.frontEnd = false}};
    const std::size_t before = f.engine.GetObjects().size();
    // The toggle appends one text sprite at the end of the object list, which is why back() below
    // is that sprite. A second toggle marks it removed.
    f.engine.ToggleFpsText();
    ASSERT_EQ(f.engine.GetObjects().size(), before + 1);
    Sprite* text = f.engine.GetObjects().back();
    EXPECT_EQ(text->GetText(), "00fps");
    EXPECT_FALSE(text->IsDrawImage());
    EXPECT_EQ(text->GetLayer(), LAYER_HUD);
    EXPECT_EQ(text->GetTextColour(), 0xFFFFFFFFu);
    EXPECT_EQ(text->GetTextRect().bottom, 50);
    EXPECT_EQ(text->GetTextRect().right, 100);

    // Ten 100 ms steps make exactly 1000 ms of game time. The refresh needs strictly more than a
    // second, so the text changes only after the extra 1 ms step, which is the eleventh frame and
    // gives "11fps\n".
    for (int i = 0; i < 10; ++i) f.Step(100);  // 1000 ms: not yet more than a second
    EXPECT_EQ(text->GetText(), "00fps");
    f.Step(1);
    EXPECT_EQ(text->GetText(), "11fps\n");
    EXPECT_EQ(text->GetTextRect().bottom, 50) << "the box and colour stay";

    // A pause stops game time, so the counter stands.
    f.engine.Pause();
    // These 30 steps move raw time 3000 ms while game time stays frozen, so the counter never
    // reaches its next refresh.
    for (int i = 0; i < 30; ++i) f.Step(100);
    EXPECT_EQ(text->GetText(), "11fps\n");

    f.engine.ToggleFpsText();
    EXPECT_TRUE(text->IsRemoved());
    f.engine.PurgeRemovedObjects();
    EXPECT_EQ(f.engine.GetObjects().size(), before) << "toggled twice: nothing left behind";
}

TEST(EngineSpritesTest, TheParticleCounterRefreshesAfterAWholeSecond) {
    fakes::EngineHarness f{{.frontEnd = false}};
    const std::size_t before = f.engine.GetObjects().size();
    f.engine.ToggleParticleCountText();
    Sprite* text = f.engine.GetObjects().back();
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_EQ(text->GetLayer(), LAYER_EFFECT);
    EXPECT_EQ(text->GetPositionInt().y, 100);
    EXPECT_EQ(text->GetTextRect().top, 100);
    EXPECT_EQ(text->GetTextColour(), 0xFF000000u);
    // 999 ms plus the 1 ms step is exactly 1000 ms, and that triggers a refresh. This counter
    // fires at a whole second, whereas the fps counter needs more than a second.
    f.Play(999);
    EXPECT_EQ(text->GetText(), "0");
    f.Step(1);
    EXPECT_EQ(text->GetText(), "0\n");
    f.engine.ToggleParticleCountText();
    f.engine.PurgeRemovedObjects();
    EXPECT_EQ(f.engine.GetObjects().size(), before);
}

}  // namespace
