/*
 * Tests the engine's Renderer against recording fakes: texture loading failures, layer sorting and
 * pass splitting, the call order of one frame, text insets and alignment, the sprite transform,
 * time-font glyph layout, the retry after an invalid draw call, device restore, and frames driven
 * by the engine. The RendererTest fixture hides the cursor sprite. Its Add helper stores a solid
 * picture in the fake image store, loads it as a texture and adds a one-frame sprite to the
 * engine. Each test then calls RenderFrame or Step and reads the quads, texts, log or counters
 * that the fakes recorded. RendererPassTest checks FindPasses alone on lists that are already
 * sorted.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "tests/fakes/EngineHarness.h"

namespace {

using fakes::RenderCall;

// The engine on the fakes with pictures held in memory.
class RendererTest : public ::testing::Test {
protected:
    // The developer build shows the engine's cursor in every frame; these frames are drawn
    // without it.
    RendererTest() { f.engine.GetCursorSprite()->SetTexture(-1); }
    Renderer& renderer() { return *f.engine.GetRenderer(); }

    // A one-frame sprite of a solid picture, added to the engine.
    Sprite* Add(const std::string& image, SpriteLayer layer, int x = 0, int y = 0, int width = 16, int height = 16,
                std::uint32_t argb = 0xFFFFFFFF) {
        // The picture is made only the first time a name is used, so a later Add of the same name
        // reuses the stored image with its first size and colour.
        if (!f.media.images.images.count(image))
            f.media.images.images[image] = fakes::MemoryImageLoader::Solid(width, height, argb);
        // Loaded with key 0, so no colour of the solid picture is treated as transparent.
        const TextureId id = renderer().LoadTexture(image, width, height, 0);
        // The sprite is allocated here and handed to the engine by AddObject; the tests never
        // delete it themselves.
        Sprite* sprite = new Sprite();
        // One frame as wide as the whole image, placed at (x, y), with the pivot at the frame's
        // corner, unscaled and without a colour key.
        sprite->Init(image, id, width, height, width, 0, x, y, 0, 0, 1.0f, 1.0f, 0);
        sprite->SetLayer(layer);
        f.engine.AddObject(sprite);
        return sprite;
    }
    // The texture handles of the frame's quads, in order.
    std::vector<platform::TextureHandle> DrawnTextures() const {
        std::vector<platform::TextureHandle> handles;
        // Only quad calls are kept, in the order the fake recorded them, which is the draw order.
        for (const RenderCall& call : f.media.render.Quads()) handles.push_back(call.texture);
        return handles;
    }
    platform::TextureHandle HandleOf(const Sprite* sprite) {
        // Reads through the sprite's current texture entry, so after a reload it yields the new
        // handle, which is what the reload test compares against.
        return renderer().GetTexture(sprite->GetTexture())->texture->Handle();
    }

    fakes::EngineHarness f{{.frontEnd = false}};
};

TEST_F(RendererTest, MissingOrCorruptPicturesGiveNoTextureAndALogLine) {
    // Bytes that no image decoder accepts.
    f.folder.Write("data/garbage.png", "this is not a picture");
    // A real picture cut short after its header.
    const std::string cursor = f.folder.Read("data/GUI/cursor.png");
    ASSERT_GT(cursor.size(), 40u) << "the built run folder holds the cursor picture";
    // Only the first 40 bytes, which keeps the header but leaves no pixel data.
    f.folder.Write("data/cut.png", cursor.substr(0, 40));
    for (const char* name : {"./data/garbage.png", "./data/cut.png", "./data/none.png"})
        EXPECT_EQ(renderer().LoadTexture(name, 0, 0, 0), -1) << name;
    // Each failed load writes exactly one line, in the order the loads were tried, and a failure
    // returns -1 instead of throwing.
    EXPECT_EQ(f.folder.Read("logs/GameLog.txt"),
              "Unable to load the image ./data/garbage.png\n"
              "Unable to load the image ./data/cut.png\n"
              "Unable to load the image ./data/none.png\n");
    EXPECT_NE(renderer().LoadTexture("./data/GUI/cursor.png", 0, 0, 0xFF000000), -1) << "the whole one loads";
    Sprite* sprite = new Sprite();
    // A sprite made through the engine from a picture that fails to load ends up with texture -1,
    // and the frame then draws no quad for it and shows no box.
    f.engine.InitSprite(sprite, "./data/garbage.png", 16, 16, 16, 0, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    f.engine.AddObject(sprite);
    EXPECT_EQ(sprite->GetTexture(), -1);
    renderer().RenderFrame();
    EXPECT_TRUE(f.media.render.Quads().empty());
    EXPECT_TRUE(f.sink.shown.empty()) << "no box for a picture that does not load";
}

TEST_F(RendererTest, EqualLayersKeepTheirOrderAndNewLowerLayersMoveInFront) {
    // Both sprites are on the same layer, so the order in which they were added must be kept.
    Sprite* a = Add("a.png", LAYER_POWERUP);
    Sprite* b = Add("b.png", LAYER_POWERUP);
    renderer().RenderFrame();
    EXPECT_EQ(DrawnTextures(), std::vector<platform::TextureHandle>({HandleOf(a), HandleOf(b)}));

    // Added last but on a lower layer, so it is drawn first.
    Sprite* c = Add("c.png", LAYER_OBSTACLE);
    renderer().RenderFrame();
    EXPECT_EQ(DrawnTextures(), std::vector<platform::TextureHandle>({HandleOf(c), HandleOf(a), HandleOf(b)}));
    // The engine's own sprites (time font, templates, cursor) lie on higher layers.
    const std::vector<Sprite*>& objects = f.engine.GetObjects();
    ASSERT_GE(objects.size(), 3u);
    // The sort is applied to the engine's object list itself, not only to a copy used for drawing.
    EXPECT_EQ(std::vector<Sprite*>(objects.begin(), objects.begin() + 3), std::vector<Sprite*>({c, a, b}))
        << "the engine's own list is sorted";
}

TEST_F(RendererTest, SortIsStableOnAShuffledList) {
    std::vector<Sprite*> sprites;
    const SpriteLayer layers[] = {LAYER_HUD, LAYER_SHIP, LAYER_HUD, LAYER_BACKGROUND, LAYER_SHIP, LAYER_CURSOR,
                                  LAYER_BACKGROUND};
    for (SpriteLayer layer : layers) {
        sprites.push_back(new Sprite());
        sprites.back()->SetLayer(layer);
    }
    std::vector<Sprite*> list = sprites;
    // The expected order is backgrounds 3 and 6, ships 1 and 4, HUD 0 and 2, then the cursor 5;
    // within each layer the input order is kept.
    Renderer::SortObjects(list);
    EXPECT_EQ(list, std::vector<Sprite*>({sprites[3], sprites[6], sprites[1], sprites[4], sprites[0], sprites[2],
                                          sprites[5]}));
    for (Sprite* sprite : sprites) delete sprite;
}

struct PassCase {
    const char* name;
    // under and over are indexes into the list where each overlay pass starts, or -1 when that
    // pass is not drawn.
    std::vector<SpriteLayer> layers;  // already sorted
    std::ptrdiff_t under;
    std::ptrdiff_t over;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const PassCase& c, std::ostream* out) { *out << c.name; }

class RendererPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(RendererPassTest, OverlaysFollowTheFirstObjectAboveTheirLayer) {
    std::vector<Sprite> sprites(GetParam().layers.size());
    std::vector<Sprite*> list;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sprites[i].SetLayer(GetParam().layers[i]);
        list.push_back(&sprites[i]);
    }
    const Renderer::Passes passes = Renderer::FindPasses(list);
    EXPECT_EQ(passes.under, GetParam().under);
    EXPECT_EQ(passes.over, GetParam().over);
}

// In AMatch, under is at index 2, the first object above the two background layers, and over is at
// index 5, the first object above the ship layer.
INSTANTIATE_TEST_SUITE_P(
    Frames, RendererPassTest,
    ::testing::Values(
        PassCase{"AMatch",
                 {LAYER_BACKGROUND, LAYER_BG_ANIM, LAYER_IT_STRIP, LAYER_OBSTACLE, LAYER_SHIP, LAYER_EFFECT, LAYER_HUD},
                 2, 5},
        PassCase{"NothingAboveTheShipsDrawsNoOverPass", {LAYER_OBSTACLE, LAYER_POWERUP, LAYER_SHIP}, 0, -1},
        PassCase{"OnlyBackgroundDrawsNoPass", {LAYER_BACKGROUND, LAYER_BG_ANIM}, -1, -1},
        PassCase{"AMenuTakesBothAtItsFirstObject", {LAYER_WIDGET, LAYER_CURSOR}, 0, 0},
        PassCase{"EmptyList", {}, -1, -1}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_F(RendererTest, AFrameClearsDrawsInOneBatchBrokenOnlyByTextsAndPresents) {
    Sprite* back = Add("bg.png", LAYER_BACKGROUND);
    Sprite* wall = Add("wall.png", LAYER_OBSTACLE);
    Sprite* label = Add("label.png", LAYER_HUD);
    label->SetText("Hi", EdgeRect{0, 100, 0, 200}, 0xFFFFFFFF);
    (void)back;
    renderer().RenderFrame();
    std::vector<RenderCall::Kind> kinds;
    for (const RenderCall& call : f.media.render.calls) kinds.push_back(call.kind);
    // One sprite batch holds both quads. A text closes the batch, is drawn on its own, and then a
    // new batch is opened, which stays empty here before the scene ends and is presented.
    EXPECT_EQ(kinds, std::vector<RenderCall::Kind>({RenderCall::Clear, RenderCall::BeginScene, RenderCall::BeginSprites,
                                                    RenderCall::Quad, RenderCall::Quad, RenderCall::EndSprites,
                                                    RenderCall::Text, RenderCall::BeginSprites, RenderCall::EndSprites,
                                                    RenderCall::EndScene, RenderCall::Present}));
    // The first call is Clear, and with no map loaded it uses opaque black.
    EXPECT_EQ(f.media.render.calls[0].colour, 0xFF000000u) << "opaque black without a map";
    EXPECT_EQ(DrawnTextures(), std::vector<platform::TextureHandle>({HandleOf(wall), HandleOf(label)}))
        << "the background layer is never drawn";
}

TEST_F(RendererTest, TextIsInsetAndAlignedByItsFont) {
    Sprite* small = Add("s.png", LAYER_HUD);
    small->SetDrawImage(false);
    small->SetText("left", EdgeRect{0, 100, 0, 200}, 0xFF102030);
    // Size 18 selects the Small font slot, which aligns left; the other sprite keeps the Normal
    // slot, which centres.
    small->SetFont(18);
    Sprite* normal = Add("n.png", LAYER_HUD);
    normal->SetDrawImage(false);
    normal->SetText("mid", EdgeRect{0, 100, 0, 200}, 0xFFFFFFFF);
    renderer().RenderFrame();
    const std::vector<RenderCall> texts = f.media.render.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font, platform::FontSlot::Small);
    // For the box {0, 100, 0, 200}, the clip is inset by 5 on the left, top and right and by 10 at
    // the bottom.
    EXPECT_EQ(texts[0].clip.left, 5);
    EXPECT_EQ(texts[0].clip.top, 5);
    EXPECT_EQ(texts[0].clip.right, 195);
    EXPECT_EQ(texts[0].clip.bottom, 90);
    EXPECT_EQ(texts[0].x, 5) << "left-aligned";
    EXPECT_EQ(texts[0].y, 5) << "from the top";
    EXPECT_EQ(texts[0].colour, 0xFF102030u);
    EXPECT_EQ(texts[1].font, platform::FontSlot::Normal);
    // 190 is the clip's width, 195 minus 5, and 30 is the width measured for "mid", so the line
    // starts at 5 plus 80.
    EXPECT_EQ(texts[1].x, 5 + (190 - 30) / 2) << "centred";
    EXPECT_TRUE(f.media.render.Quads().empty());
}

TEST_F(RendererTest, AnInvisibleSpriteStillShowsItsTextButNotItsImage) {
    Sprite* sprite = Add("t.png", LAYER_HUD);
    sprite->SetText("still here", EdgeRect{0, 100, 0, 200}, 0xFFFFFFFF);
    // Visibility hides only the image; the text is still drawn.
    sprite->SetVisible(false);
    renderer().RenderFrame();
    EXPECT_TRUE(f.media.render.Quads().empty());
    ASSERT_EQ(f.media.render.Texts().size(), 1u);
    EXPECT_EQ(f.media.render.Texts()[0].text, "still here");
}

TEST_F(RendererTest, ASpriteWhoseTextureIsGoneDrawsNoImageButItsText) {
    Sprite* sprite = Add("gone.png", LAYER_HUD);
    sprite->SetText("text", EdgeRect{0, 100, 0, 200}, 0xFFFFFFFF);
    // The sprite keeps its id but the entry behind it is gone, so only the text is drawn, and no
    // error box is shown.
    renderer().ReleaseTexture(sprite->GetTexture());
    renderer().RenderFrame();
    EXPECT_TRUE(f.media.render.Quads().empty());
    EXPECT_EQ(f.media.render.Texts().size(), 1u);
    EXPECT_TRUE(f.sink.shown.empty());
}

TEST_F(RendererTest, TheImageIsTurnedAboutThePivotByMinusTheAngle) {
    Sprite* sprite = Add("ship.png", LAYER_SHIP, 100, 50, 20, 10);
    sprite->SetPivot(10, 5);
    sprite->SetRotation(90.0f);
    sprite->SetScale(2.0f, 2.0f);
    // Alpha 0x80 must reach the quad unchanged.
    sprite->SetColour(0x80FF0000);
    renderer().RenderFrame();
    ASSERT_EQ(f.media.render.Quads().size(), 1u);
    const RenderCall quad = f.media.render.Quads()[0];
    const platform::Affine2D expected =
        SpriteTransform({2.0f, 2.0f}, {10.0f, 5.0f}, 90.0f * 0.017453292f, {100.0f, 50.0f});
    EXPECT_FLOAT_EQ(quad.transform.m11, expected.m11);
    EXPECT_FLOAT_EQ(quad.transform.m21, expected.m21);
    EXPECT_FLOAT_EQ(quad.transform.dx, expected.dx);
    EXPECT_FLOAT_EQ(quad.transform.dy, expected.dy);
    // Scaled from the frame's corner, then turned about the unscaled pivot (110, 55): the right
    // end (20, 5) becomes (40, 10), 30 right of the pivot, and turns to 30 above it.
    EXPECT_NEAR(20 * quad.transform.m11 + 5 * quad.transform.m21 + quad.transform.dx, 115.0f, 1e-3);
    EXPECT_NEAR(20 * quad.transform.m12 + 5 * quad.transform.m22 + quad.transform.dy, 25.0f, 1e-3);
    EXPECT_EQ(quad.colour, 0x80FF0000u);
    // The source rectangle covers the whole 20-pixel frame.
    EXPECT_EQ(quad.source.right, 20);
}

TEST_F(RendererTest, TimeFontGlyphsArePlacedFromTheMiddleOfTheBox) {
    std::vector<Sprite*>& glyphs = f.engine.GetTimeFontSprites();
    for (int i = 0; i < 12; ++i) {
        Sprite* glyph = Add("glyph" + std::to_string(i) + ".png", LAYER_HUD, 0, 0, 17, 19);
        glyph->SetVisible(false);
        glyphs.push_back(glyph);
    }
    Sprite* clock = Add("clock.png", LAYER_HUD);
    clock->SetDrawImage(false);
    clock->SetText("1:05", EdgeRect{0, 40, 100, 200}, 0xFFFFFFFF);
    clock->SetUseTimeFont(true);
    renderer().RenderFrame();
    const std::vector<RenderCall> quads = f.media.render.Quads();
    ASSERT_EQ(quads.size(), 4u);
    // The glyph list is ordered 0 to 9, then Colon and Negative, so '1', ':', '0', '5' map to
    // glyphs 1, 10, 0 and 5.
    const int glyphOf[4] = {1, 10, 0, 5};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(quads[k].texture, HandleOf(glyphs[glyphOf[k]])) << k;
        // Four 17-pixel glyphs take 68 of the box's 100 pixels, leaving 16 on each side, so the
        // first glyph starts at 100 + 16 = 116 and each next one 17 further on.
        EXPECT_FLOAT_EQ(quads[k].transform.dx, 116.0f + 17.0f * k);
        EXPECT_FLOAT_EQ(quads[k].transform.dy, 11.0f);
    }
    // The glyph sprites are used only as images to stamp and stay hidden themselves.
    for (Sprite* glyph : glyphs) EXPECT_FALSE(glyph->IsVisible());
    EXPECT_TRUE(f.media.render.Texts().empty()) << "no font text for the time font";

    // '7' maps to glyph 7, '?' has no glyph, and '-' maps to the Negative glyph 11.
    clock->SetText("7?-", EdgeRect{0, 40, 100, 200}, 0xFFFFFFFF);
    renderer().RenderFrame();
    const std::vector<RenderCall> odd = f.media.render.Quads();
    ASSERT_EQ(odd.size(), 2u) << "a character without a glyph shows nothing";
    // Two advances of 17, because the skipped '?' still takes its place.
    EXPECT_FLOAT_EQ(odd[1].transform.dx, odd[0].transform.dx + 34.0f) << "but keeps its place";
    EXPECT_EQ(odd[1].texture, HandleOf(glyphs[11]));
}

TEST_F(RendererTest, TimeFontTextBeforeTheGlyphsExistDrawsNothing) {
    // With the glyph list emptied, time-font text has no glyphs to draw, and the frame goes on
    // without them.
    f.engine.ReleaseTimeFont();
    Sprite* clock = Add("clock.png", LAYER_HUD);
    clock->SetDrawImage(false);
    clock->SetText("1:05", EdgeRect{0, 40, 100, 200}, 0xFFFFFFFF);
    clock->SetUseTimeFont(true);
    renderer().RenderFrame();
    EXPECT_TRUE(f.media.render.Quads().empty());
}

TEST_F(RendererTest, AnInvalidCallReloadsTheTextureOnceAndDrawsOnceMore) {
    Sprite* sprite = Add("flaky.png", LAYER_HUD);
    const int loadsBefore = f.media.images.loads;
    // The first two quad draws report an invalid call; any draws after those succeed.
    f.media.render.quadResults = {platform::render::kInvalidCall, platform::render::kInvalidCall};
    renderer().RenderFrame();
    // The first failure causes exactly one reload of the picture, and the quad is then drawn once
    // more.
    EXPECT_EQ(f.media.images.loads, loadsBefore + 1);
    const std::vector<RenderCall> quads = f.media.render.Quads();
    ASSERT_EQ(quads.size(), 2u) << "the second failure is not examined";
    EXPECT_NE(quads[1].texture, quads[0].texture) << "drawn with the reloaded texture";
    EXPECT_EQ(quads[1].texture, HandleOf(sprite));
    // The reload replaces the texture in place, so the sprite's single reference is kept and not
    // doubled.
    EXPECT_EQ(renderer().GetTexture(sprite->GetTexture())->referenceCount, 1);
}

TEST_F(RendererTest, RestoringTheDeviceKeepsEveryIdAndCount) {
    const std::size_t own = f.media.render.textures.size();  // the engine's own sprites'
    Sprite* a = Add("a.png", LAYER_HUD);
    // A second load of the same name shares the texture and raises its count to 2.
    renderer().LoadTexture("a.png", 16, 16, 0);
    Sprite* b = Add("b.png", LAYER_HUD, 0, 0, 8, 8);
    f.media.render.log.clear();
    f.engine.OnWindowActivation(false);
    f.engine.OnWindowActivation(true);
    EXPECT_FALSE(f.engine.IsSuspended());
    // Losing the window releases the device objects, starting with the line, and restoring it ends
    // by recreating the small font.
    EXPECT_EQ(f.media.render.log.front(), "Release Line");
    EXPECT_EQ(f.media.render.log.back(), "CreateFont small");
    ASSERT_NE(renderer().GetTexture(a->GetTexture()), nullptr);
    EXPECT_EQ(renderer().GetTexture(a->GetTexture())->referenceCount, 2);
    EXPECT_TRUE(renderer().GetTexture(b->GetTexture())->texture);
    // Two textures are recreated, a.png shared by both loads and b.png, on top of the engine's
    // own.
    EXPECT_EQ(f.media.render.textures.size(), own + 2);
    // One engine step draws a frame with the restored textures.
    f.Step(16);
    EXPECT_EQ(DrawnTextures().size(), 2u) << "the next frame draws with the new textures";
}

TEST_F(RendererTest, EngineFramesDrawAndPurgedObjectsGiveTheirTexturesBack) {
    const std::size_t own = f.media.render.textures.size();  // the engine's own sprites'
    Sprite* a = Add("a.png", LAYER_HUD);
    const TextureId id = a->GetTexture();
    f.Step(16);
    EXPECT_EQ(f.media.render.presents, 1);
    EXPECT_EQ(DrawnTextures().size(), 1u);
    f.engine.RemoveObject(a);
    // Purging drops the removed sprite's texture reference; since it was the only one, the texture
    // entry and its fake texture are freed.
    f.engine.PurgeRemovedObjects();
    EXPECT_EQ(renderer().GetTexture(id), nullptr);
    EXPECT_EQ(f.media.render.textures.size(), own);
    f.Step(16);
    EXPECT_EQ(f.media.render.presents, 2);
    // An inactive window stops Step from drawing or presenting.
    f.engine.OnWindowActivation(false);
    f.Step(16);
    EXPECT_EQ(f.media.render.presents, 2) << "no frame while the window is inactive";
}

}  // namespace
