// Sprites made from a SpriteDef against the positional calls the plug-ins still make, and the
// engine's owning adds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "core/SpriteDef.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// Everything a sprite shows of itself but its id.
void ExpectSameSprite(const Sprite& a, const Sprite& b, const std::string& what) {
    // Compares every property the sprite shows except its id, which differs between any two
    // sprites.
    EXPECT_EQ(a.GetName(), b.GetName()) << what;
    EXPECT_EQ(a.GetTexture(), b.GetTexture()) << what;
    EXPECT_EQ(a.IsDrawImage(), b.IsDrawImage()) << what;
    EXPECT_EQ(a.GetTextureSize().x, b.GetTextureSize().x) << what;
    EXPECT_EQ(a.GetTextureSize().y, b.GetTextureSize().y) << what;
    EXPECT_EQ(a.GetFrameWidth(), b.GetFrameWidth()) << what;
    EXPECT_EQ(a.GetFrameHeight(), b.GetFrameHeight()) << what;
    EXPECT_EQ(a.GetFrameCount(), b.GetFrameCount()) << what;
    EXPECT_EQ(a.GetFrame(), b.GetFrame()) << what;
    EXPECT_EQ(a.GetFps(), b.GetFps()) << what;
    EXPECT_EQ(a.GetPosition().x, b.GetPosition().x) << what;
    EXPECT_EQ(a.GetPosition().y, b.GetPosition().y) << what;
    EXPECT_EQ(a.GetPivot().x, b.GetPivot().x) << what;
    EXPECT_EQ(a.GetPivot().y, b.GetPivot().y) << what;
    EXPECT_EQ(a.GetScale().x, b.GetScale().x) << what;
    EXPECT_EQ(a.GetScale().y, b.GetScale().y) << what;
    EXPECT_EQ(a.GetColourKey(), b.GetColourKey()) << what;
    EXPECT_EQ(a.GetColour(), b.GetColour()) << what;
    EXPECT_EQ(a.GetLayer(), b.GetLayer()) << what;
    EXPECT_EQ(a.IsVisible(), b.IsVisible()) << what;
    EXPECT_EQ(a.GetRotation(), b.GetRotation()) << what;
    EXPECT_EQ(a.IsDrawText(), b.IsDrawText()) << what;
    EXPECT_EQ(a.GetLoopPauseBase(), b.GetLoopPauseBase()) << what;
    EXPECT_EQ(a.UsesRawClock(), b.UsesRawClock()) << what;
}

// A sprite that counts its deletions.
class CountedSprite final : public Sprite {
public:
    // The counter is static, so it outlives the sprites it counts and adds up deletions across all
    // of them.
    ~CountedSprite() override { ++deleted; }
    static inline int deleted = 0;
};

}  // namespace

TEST(SpriteDef, ADefaultRecordMakesTheSpriteOfThePositionalCallWithItsDefaults) {
    fakes::EngineHarness f{{.frontEnd = false}};
    // The same seed before each creation makes any random choice made while creating a sprite,
    // such as its starting frame, agree between the two.
    std::srand(11);
    Sprite* fromRecord = f.engine.CreateObject(SpriteDef{});
    std::srand(11);
    Sprite* positional =
        f.engine.FindObject(f.engine.CreateSprite(LAYER_EFFECT, "", 0, 0, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f, 0xFFFFFFFF));
    ASSERT_NE(fromRecord, nullptr);
    ASSERT_NE(positional, nullptr);
    ExpectSameSprite(*fromRecord, *positional, "default record");

    // What a new sprite has, but drawn at its own size.
    const Sprite fresh;
    EXPECT_EQ(fromRecord->GetTexture(), -1);
    EXPECT_FALSE(fromRecord->IsDrawImage());
    EXPECT_EQ(fromRecord->GetFrameCount(), 0);
    EXPECT_EQ(fromRecord->GetFps(), 0);
    EXPECT_EQ(fromRecord->GetColourKey(), fresh.GetColourKey());
    EXPECT_EQ(fromRecord->GetLayer(), fresh.GetLayer());
    EXPECT_EQ(fromRecord->IsVisible(), fresh.IsVisible());
    // A bare Sprite has scale 0, while the record gives 1 on both axes.
    EXPECT_EQ(fromRecord->GetScale().x, 1.0f);
    EXPECT_EQ(fromRecord->GetScale().y, 1.0f);
}

TEST(SpriteDef, EveryFieldLandsWhereThePositionalCallPutsIt) {
    fakes::EngineHarness f{{.frontEnd = false}};
    struct Case {
        const char* what;
        SpriteDef def;
    };
    // Fields left out of each designated initialiser keep SpriteDef's defaults. The cases cover a
    // single row, a grid, an explicit frame height of 0 and an image that does not load.
    const std::vector<Case> cases = {
        {"one row", {.image = "./data/GUI/cursor.png", .textureWidth = 5, .textureHeight = 5, .frameWidth = 1,
                     .fps = 5, .position = {12, 34}, .pivot = {2, 3}, .scale = {2.0f, 0.5f},
                     .colourKey = 0xFF000000, .layer = LAYER_CURSOR}},
        {"grid", {.image = "./data/game_entities/ships/specialonstrip.png", .textureWidth = 1132,
                  .textureHeight = 566, .frameWidth = 283, .frameHeight = 283, .fps = 10, .position = {-4, 700},
                  .pivot = {141, 140}, .colourKey = 0xFF000000, .layer = LAYER_HUD}},
        {"grid without a frame height", {.image = "./data/GUI/cursor.png", .textureWidth = 5, .textureHeight = 5,
                                         .frameWidth = 5, .frameHeight = 0, .fps = 5, .layer = LAYER_WIDGET}},
        {"picture that does not load", {.image = "./data/none.png", .textureWidth = 16, .textureHeight = 8,
                                        .frameWidth = 4, .fps = 3, .position = {1, 2}, .pivot = {8, 4},
                                        .scale = {3.0f, 3.0f}, .colourKey = 0xFFFF0000, .layer = LAYER_BG_ANIM}},
    };
    std::vector<const Sprite*> made;
    for (const Case& c : cases) {
        const SpriteDef& d = c.def;
        // Reseeded for each case, so both sprites of a case make the same random choices.
        std::srand(7);
        Sprite* fromRecord = f.engine.CreateObject(d);
        made.push_back(fromRecord);
        // CreateObject appends the new sprite to the engine's object list.
        EXPECT_EQ(f.engine.GetObjects().back(), fromRecord) << c.what << ": appended to the list";
        std::srand(7);
        // frameHeight is an optional. Any value it holds, even an explicit 0, picks the grid call
        // with that value, and an empty one picks the single-row call.
        const int id =
            d.frameHeight
                ? f.engine.CreateSpriteGrid(d.layer, d.image, d.textureWidth, d.textureHeight, d.frameWidth,
                                            *d.frameHeight, d.fps, d.position.x, d.position.y, d.pivot.x, d.pivot.y,
                                            d.scale.x, d.scale.y, d.colourKey)
                : f.engine.CreateSprite(d.layer, d.image, d.textureWidth, d.textureHeight, d.frameWidth, d.fps,
                                        d.position.x, d.position.y, d.pivot.x, d.pivot.y, d.scale.x, d.scale.y,
                                        d.colourKey);
        Sprite* positional = f.engine.FindObject(id);
        ASSERT_NE(positional, nullptr) << c.what;
        ExpectSameSprite(*fromRecord, *positional, c.what);
    }
    // The table's own values, so that the positional calls cannot agree by both ignoring a field.
    const Sprite* grid = made[1];
    EXPECT_EQ(grid->GetName(), "./data/game_entities/ships/specialonstrip.png");
    EXPECT_NE(grid->GetTexture(), -1);
    EXPECT_EQ(grid->GetFrameHeight(), 283);
    // 1132 / 283 = 4 columns and 566 / 283 = 2 rows, which gives 8 frames.
    EXPECT_EQ(grid->GetFrameCount(), 8);
    EXPECT_EQ(grid->GetPositionInt().x, -4);
    EXPECT_EQ(grid->GetPositionInt().y, 700);
    EXPECT_EQ(grid->GetPivot().y, 140);
    EXPECT_EQ(grid->GetLayer(), LAYER_HUD);
    const Sprite* noFrameHeight = made[2];
    // A frame height of 0 leaves no frames, and fps drops to 0 even though the record asked for 5.
    EXPECT_EQ(noFrameHeight->GetFrameCount(), 0) << "an explicit 0 is no frames";
    EXPECT_EQ(noFrameHeight->GetFps(), 0);
    const Sprite* missing = made[3];
    // The image fails to load, so the texture is -1. The frame count still comes from the sizes:
    // 16 / 4 = 4.
    EXPECT_EQ(missing->GetTexture(), -1);
    EXPECT_EQ(missing->GetFrameCount(), 4);
    EXPECT_EQ(missing->GetScale().x, 3.0f);
    EXPECT_EQ(missing->GetColourKey(), 0xFFFF0000u);
}

TEST(SpriteDef, SetUpAppliesLayerAndVisibilityWhileThePositionalInitKeepsThem) {
    fakes::EngineHarness f{{.frontEnd = false}};
    // AddObject takes ownership and answers the same sprite as a plain pointer.
    Sprite* sprite = f.engine.AddObject(std::make_unique<Sprite>());
    // SetUpSprite applies the whole record, layer and visibility included.
    f.engine.SetUpSprite(*sprite, {.image = "./data/GUI/cursor.png", .textureWidth = 5, .textureHeight = 5,
                                   .frameWidth = 5, .layer = LAYER_WIDGET, .visible = false});
    EXPECT_EQ(sprite->GetLayer(), LAYER_WIDGET);
    EXPECT_FALSE(sprite->IsVisible());
    EXPECT_NE(sprite->GetTexture(), -1);

    // The positional init replaces image, sizes and pose, but leaves the layer and visibility that
    // SetUpSprite gave.
    f.engine.InitSprite(sprite, "./data/TimeFont/0.png", 17, 19, 17, 0, 3, 4, 8, 9, 1.0f, 1.0f, 0);
    EXPECT_EQ(sprite->GetName(), "./data/TimeFont/0.png");
    EXPECT_EQ(sprite->GetPositionInt().x, 3);
    EXPECT_EQ(sprite->GetLayer(), LAYER_WIDGET) << "image and pose only";
    EXPECT_FALSE(sprite->IsVisible());
    // One column 17 wide and 38 / 19 = 2 rows give 2 frames.
    f.engine.InitSpriteGrid(sprite, "./data/TimeFont/0.png", 17, 38, 17, 19, 0, 3, 4, 8, 9, 1.0f, 1.0f, 0);
    EXPECT_EQ(sprite->GetFrameCount(), 2);
    EXPECT_EQ(sprite->GetLayer(), LAYER_WIDGET);
    EXPECT_FALSE(sprite->IsVisible());

    // An empty record brings back every default: LAYER_EFFECT, visible, and texture -1 since no
    // image is named.
    f.engine.SetUpSprite(*sprite, {});
    EXPECT_EQ(sprite->GetLayer(), LAYER_EFFECT);
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_EQ(sprite->GetTexture(), -1);
}

TEST(SpriteDef, TheEngineOwnsWhatItIsGivenAndDeletesItAtThePurgeOrShutdown) {
    // The static counter is shared across tests, so it is zeroed first.
    CountedSprite::deleted = 0;
    {
        fakes::EngineHarness f{{.frontEnd = false}};
        const std::size_t before = f.engine.GetObjects().size();
        auto owned = std::make_unique<CountedSprite>();
        CountedSprite* raw = owned.get();
        // The answer keeps the CountedSprite type, so no cast is needed.
        EXPECT_EQ(f.engine.AddObject(std::move(owned)), raw) << "answers the object, typed";
        CountedSprite* made = f.engine.CreateObject<CountedSprite>({.image = "./data/GUI/cursor.png",
                                                                    .textureWidth = 5, .textureHeight = 5,
                                                                    .frameWidth = 5, .layer = LAYER_HUD});
        EXPECT_EQ(made->GetLayer(), LAYER_HUD);
        // An empty unique_ptr answers null and adds nothing; the size check below counts only the
        // two real sprites.
        EXPECT_EQ(f.engine.AddObject(std::unique_ptr<CountedSprite>()), nullptr) << "nothing added";
        ASSERT_EQ(f.engine.GetObjects().size(), before + 2);
        EXPECT_EQ(f.engine.GetObjects()[before], raw);
        EXPECT_EQ(f.engine.GetObjects()[before + 1], made);

        // The deletion is counted after PurgeRemovedObjects has run on the removed sprite.
        f.engine.RemoveObject(raw);
        f.engine.PurgeRemovedObjects();
        EXPECT_EQ(CountedSprite::deleted, 1);
        EXPECT_EQ(f.engine.GetObjects().back(), made);
        // Shutdown deletes the sprites still in the list, made among them.
        f.Shutdown();
        EXPECT_EQ(CountedSprite::deleted, 2) << "the rest goes with every other object";
    }
    // Destroying the harness after Shutdown deletes nothing more, so neither sprite is deleted
    // twice.
    EXPECT_EQ(CountedSprite::deleted, 2) << "deleted once";
}
