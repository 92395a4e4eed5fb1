/*
 * Exercises TextureCache over a DXDevice set up on fake media services, whose image loader serves
 * pictures held in memory. The tests check that entries are shared by file name and width, that
 * reference counts run down to the texture's release, and that ids are not reused. They also check
 * failed loads and the ReleaseAll and ReloadAll cycle, which drops and rebuilds textures while
 * ids, counts and parameters stay. Two free-standing tests cover Texture::MakeCanvas and the
 * bounds-checked reads of PixelView.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineError.h"
#include "engine/media/DXDevice.h"
#include "engine/media/TextureCache.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/MediaFakes.h"

namespace {

// This is also the key under which the fake loader holds the picture, so a request must spell it
// exactly; a change of case alone finds nothing.
const char* const kCursor = "./data/GUI/cursor.png";

class TextureCacheTest : public ::testing::Test {
protected:
    // The pictures are registered and the device initialised before any test loads, because every
    // Load is handed this device.
    TextureCacheTest() {
        media.images.images[kCursor] = fakes::MemoryImageLoader::Solid(5, 5, 0xFFFFFFFF);
        media.images.images["b.png"] = fakes::MemoryImageLoader::Solid(10, 10, 0xFF0000FF);
        device.SetWindow(media.services, 1024, 768, 16, false);
        device.InitGraphics();
    }
    TextureId Load(const std::string& name, int w, int h, std::uint32_t key = 0) {
        return cache.Load(name, w, h, key, device);
    }
    // Reads 0 for any id the cache no longer holds, so a fully released id and one never issued
    // look the same here.
    int Count(TextureId id) {
        const TextureEntry* entry = cache.Get(id);
        return entry ? entry->referenceCount : 0;
    }

    // Declared first, so the run folder is in place before the other members are built and
    // outlives them; the failed-load test reads the game log from it.
    fakes::TempRunFolder folder{false};
    fakes::MediaServices media;
    DXDevice device;
    TextureCache cache;
};

TEST_F(TextureCacheTest, SameFileAndWidthIsSharedAndCountedUntilTheLastRelease) {
    const TextureId first = Load(kCursor, 64, 32);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Load(kCursor, 64, 32), first);
    EXPECT_EQ(Count(first), 2);
    EXPECT_EQ(media.render.textures.size(), 1u) << "one texture for both users";

    cache.Release(first);
    ASSERT_NE(cache.Get(first), nullptr);
    EXPECT_TRUE(cache.Get(first)->texture);
    cache.Release(first);
    EXPECT_EQ(cache.Get(first), nullptr);
    EXPECT_TRUE(media.render.textures.empty()) << "the last release frees the texture";
    // Releases past zero and ids outside the cache (-1, 99) are ignored.
    cache.Release(first);  // more releases than loads change nothing
    cache.Release(-1);
    cache.Release(99);

    // Id 0 is gone for good: the next load gets 1 even though the cache is empty again.
    EXPECT_EQ(Load(kCursor, 64, 32), 1) << "ids are never reused";
}

TEST_F(TextureCacheTest, SharingComparesNameAndWidthButNotHeightOrKey) {
    const TextureId a = Load(kCursor, 64, 32, 0xFF000000);
    EXPECT_EQ(Load(kCursor, 64, 16, 0xFFFFFFFF), a);
    EXPECT_EQ(Count(a), 2);
    // The shared entry keeps the first request's height of 32 and its key, not the second
    // request's 16 and its other key.
    EXPECT_EQ(cache.Get(a)->height, 32) << "the first request's texture is handed out";
    EXPECT_EQ(cache.Get(a)->colourKey, 0xFF000000u);
    const TextureId wider = Load(kCursor, 128, 32);
    EXPECT_NE(wider, a);
    EXPECT_EQ(Count(wider), 1);
    EXPECT_EQ(Load("./data/GUI/Cursor.png", 64, 32), -1) << "names compare exactly (and that file is not there)";
}

TEST_F(TextureCacheTest, TheFilesOwnSizeIsNeverShared) {
    // A width or height of 0 asks for the file's own size. Each such load gets an entry of its
    // own, and the entry keeps the 0 while its texture is the file's 5 by 5.
    const TextureId a = Load(kCursor, 0, 0);
    const TextureId b = Load(kCursor, 0, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(cache.Get(a)->width, 0) << "the size asked for is kept";
    EXPECT_EQ(cache.Get(a)->texture->Width(), 5) << "the texture has the file's size";
    const TextureId c = Load(kCursor, 64, 0);
    EXPECT_NE(Load(kCursor, 64, 0), c) << "a height of 0 is never shared either";
}

TEST_F(TextureCacheTest, NoNameAndFailedLoadsGiveMinusOneWithoutUsingAnId) {
    EXPECT_EQ(Load("", 64, 32), -1);
    EXPECT_EQ(Load("./data/missing.png", 64, 32), -1);
    // Failed loads take no id, so the first successful load still gets 0.
    EXPECT_EQ(cache.NextId(), 0);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(Load("b.png", 64, 32), 0);
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "Unable to load the image ./data/missing.png\n")
        << "a failed load leaves one log line; an empty name none";
}

TEST_F(TextureCacheTest, AnEntryLoadsEvenAnEmptyNameWithCountOne) {
    TextureEntry entry;
    EXPECT_EQ(entry.width, 64);
    EXPECT_EQ(entry.height, 32);
    EXPECT_EQ(entry.referenceCount, 0);
    // Loading an empty name still sets the count to 1 and replaces the default 64 by 32 with 0 by
    // 0, leaving no texture.
    entry.Load("", device, 64, 32, 0);
    EXPECT_EQ(entry.width, 0);
    EXPECT_EQ(entry.height, 0);
    EXPECT_EQ(entry.referenceCount, 1);
    EXPECT_FALSE(entry.texture);
}

TEST_F(TextureCacheTest, ReleaseAllAndReloadKeepIdsCountsAndParameters) {
    const TextureId a = Load(kCursor, 16, 16, 0xFF000000);
    Load(kCursor, 16, 16);
    const TextureId b = Load("b.png", 0, 0);
    // ReleaseAll frees every texture but keeps each entry with its count, name, size and key, so
    // ReloadAll can rebuild them under the same ids.
    cache.ReleaseAll();
    EXPECT_TRUE(media.render.textures.empty());
    ASSERT_NE(cache.Get(a), nullptr);
    EXPECT_FALSE(cache.Get(a)->texture);
    EXPECT_EQ(Count(a), 2);

    // The picture changed on disk meanwhile; the reload reads it afresh.
    media.images.images["b.png"] = fakes::MemoryImageLoader::Solid(3, 7, 0xFF00FF00);
    cache.ReloadAll(device);
    EXPECT_EQ(Count(a), 2);
    EXPECT_EQ(cache.Get(a)->fileName, kCursor);
    EXPECT_EQ(cache.Get(a)->colourKey, 0xFF000000u);
    ASSERT_TRUE(cache.Get(b)->texture);
    // b was asked for at 0 by 0, the file's own size, so the reload picks up the new 3 by 7
    // picture and reports a height of 7.
    EXPECT_EQ(cache.Get(b)->texture->Height(), 7);
    EXPECT_EQ(media.render.textures.size(), 2u);
    cache.Reload(42, device);  // unknown ids change nothing
    EXPECT_EQ(cache.Count(), 2u);
}

// A picture the pixel tests have read gets its CPU copy again as the device comes back, not at
// its next test in the middle of play; the others stay with the device alone.
TEST_F(TextureCacheTest, AReloadMakesThePixelCopyAtOnceOnlyForPicturesThePixelTestsRead) {
    const TextureId read = Load("b.png", 10, 10);
    const TextureId drawn = Load(kCursor, 5, 5);
    // Reading pixels is what marks b. From then on every reload makes its pixel copy at once,
    // while the cursor, never read, gets none.
    EXPECT_TRUE(cache.Pixels(read, EdgeRect{0, 10, 0, 10}).IsValid());
    cache.ReleaseAll();
    cache.ReloadAll(device);
    ASSERT_TRUE(cache.Get(read)->texture && cache.Get(drawn)->texture);
    EXPECT_TRUE(cache.Get(read)->texture->HasPixelCopy());
    EXPECT_FALSE(cache.Get(drawn)->texture->HasPixelCopy());
    cache.Reload(read, device);
    EXPECT_TRUE(cache.Get(read)->texture->HasPixelCopy()) << "and again on the next reload";
}

TEST_F(TextureCacheTest, AReloadThatFailsLeavesTheIdWithoutATexture) {
    const TextureId b = Load("b.png", 10, 10);
    media.images.images.erase("b.png");
    // With the picture gone from the loader the reload fails, yet the entry keeps its id and its
    // count.
    cache.Reload(b, device);
    ASSERT_NE(cache.Get(b), nullptr);
    EXPECT_FALSE(cache.Get(b)->texture);
    EXPECT_EQ(Count(b), 1);
    EXPECT_EQ(Load("b.png", 10, 10), b) << "the id stays valid and is still shared";
}

// --- the canvas rules of loading ---

TEST(TextureCanvasTest, FileIsCopiedTopLeftCroppedAndKeyedExactly) {
    platform::Image file = fakes::MemoryImageLoader::Solid(10, 10, 0xFF123456);
    file.argb[0] = 0xFFFF00FF;
    file.argb[1] = 0x80FF00FF;
    // The file is 10 by 10 and the canvas 16 by 8. Pixel 0 equals the key in all 32 bits and
    // becomes 0, while pixel 1 differs from the key only in alpha and is kept.
    platform::Image canvas = Texture::MakeCanvas(file, 16, 8, 0xFFFF00FF);
    ASSERT_EQ(canvas.width, 16);
    ASSERT_EQ(canvas.height, 8);
    EXPECT_EQ(canvas.argb[0], 0u);
    EXPECT_EQ(canvas.argb[1], 0x80FF00FFu);
    EXPECT_EQ(canvas.argb[9], 0xFF123456u);
    EXPECT_EQ(canvas.argb[10], 0u) << "right of the picture: transparent black";
    // Canvas index 7 * 16 + 9 = 121 holds the file's column 9 on row 7, the canvas's last row;
    // file rows 8 and 9 have no room.
    EXPECT_EQ(canvas.argb[7 * 16 + 9], 0xFF123456u) << "row 7 of 10: the rest is cropped";

    EXPECT_EQ(Texture::MakeCanvas(file, 16, 8, 0).argb[0], 0xFFFF00FFu) << "key 0 keys nothing";
    platform::Image own = Texture::MakeCanvas(file, 0, 99, 0);
    EXPECT_EQ(own.width, 10) << "either size 0: both from the file";
    EXPECT_EQ(own.height, 10);
    EXPECT_EQ(Texture::MakeCanvas(file, 0, 0, 0).width, 10);
    EXPECT_EQ(Texture::MakeCanvas(platform::Image{}, 0, 0, 0).width, 0) << "no pixels, no texture";
    platform::Image broken = file;
    broken.argb.resize(3);
    EXPECT_EQ(Texture::MakeCanvas(broken, 4, 4, 0).width, 0) << "a picture whose pixels do not match its size";
}

TEST(PixelViewTest, ReadsOnlyInsideTheRectangleAndTheImage) {
    platform::Image image = fakes::MemoryImageLoader::Solid(4, 2, 0xFF000000);
    image.argb[1 * 4 + 3] = 0xFFABCDEF;
    PixelView view;
    view.pixels = image.argb.data();
    view.imageWidth = 4;
    view.imageHeight = 2;
    view.left = 2;
    view.top = 0;
    view.width = 4;  // a frame reaching past the image's right edge
    view.height = 2;
    std::uint32_t argb = 0;
    // Read takes coordinates within the frame. (1, 1) is image column 2 + 1 = 3 on row 1, the
    // pixel set above, while (2, 0) is column 4, just past the image's width of 4.
    ASSERT_TRUE(view.Read(1, 1, argb));
    EXPECT_EQ(argb, 0xFFABCDEFu);
    EXPECT_FALSE(view.Read(2, 0, argb)) << "inside the frame, outside the image";
    EXPECT_FALSE(view.Read(-1, 0, argb));
    EXPECT_FALSE(view.Read(0, 2, argb));
    EXPECT_FALSE(PixelView{}.Read(0, 0, argb));
}

}  // namespace
