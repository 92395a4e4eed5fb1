// Pictures read at load time and decoded later: on the first draw, or on the decoding thread once
// the first frame is on the screen. Run under ThreadSanitizer too (tools/test.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineError.h"
#include "engine/media/DXDevice.h"
#include "engine/media/PictureDecoder.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/MediaFakes.h"

namespace {

// Pictures from memory that, like PNG files, tell their size at once and are decoded only when
// asked; counts the decodes and the threads they ran on, and can hold them at a gate.
class DeferringLoader final : public platform::ImageLoader {
public:
    // Load returns the stored picture whole and already decoded, and fails for a path not in
    // pictures.
    bool Load(const std::string& path, platform::Image& out) override {
        auto found = pictures.find(path);
        if (found == pictures.end()) return false;
        out = found->second;
        return true;
    }
    // Read reports the size at once and keeps the pixels inside the encoded image; its single byte
    // is 1 for a decodable picture and 0 for one listed in undecodable, and Decode checks that
    // byte later.
    bool Read(const std::string& path, platform::EncodedImage& out) override {
        auto found = pictures.find(path);
        if (found == pictures.end()) return false;
        out.width = found->second.width;
        out.height = found->second.height;
        out.pixels = found->second;
        out.bytes = {static_cast<std::uint8_t>(undecodable.count(path) ? 0 : 1)};
        // With decoded false, a caller must go through Decode to get the pixels.
        out.decoded = false;
        return true;
    }
    // Decode records its thread and counts itself as entered under the lock, then blocks while the
    // gate is closed; it adds to decodes only after passing the gate, so a decode held at the gate
    // counts as entered but not as done.
    bool Decode(platform::EncodedImage& in, platform::Image& out) override {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            threads_.insert(std::this_thread::get_id());
            ++entered_;
            entered.notify_all();
            // The predicate covers spurious wakeups and an Open that came before this wait began.
            opened_.wait(lock, [this] { return open_; });
        }
        decodes.fetch_add(1);
        // A byte other than Read's single 1 fails the decode, but only after it has been counted
        // in decodes.
        if (in.bytes != std::vector<std::uint8_t>{1}) return false;
        out = std::move(in.pixels);
        return true;
    }

    // Close only lowers the flag; no one waits on a closing, so nothing is notified.
    void Close() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }
    // The flag is set under the lock so no waiter can miss it; the notify follows once the lock is
    // released.
    void Open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    // Waits (up to five seconds) until count decodes have begun.
    bool WaitEntered(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return entered.wait_for(lock, std::chrono::seconds(5), [&] { return entered_ >= count; });
    }
    // Returns a copy taken under the lock, so the caller can read it while decodes still run.
    std::set<std::thread::id> Threads() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

    // Read and Load both look paths up here; undecodable names the paths whose Read byte makes
    // Decode fail.
    std::map<std::string, platform::Image> pictures;
    std::set<std::string> undecodable;
    // Atomic because the test thread reads it without the mutex while a decoding thread adds to
    // it.
    std::atomic<int> decodes{0};
    std::condition_variable entered;

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    // The gate starts open, so decodes pass straight through unless a test calls Close.
    bool open_ = true;
    int entered_ = 0;
    std::set<std::thread::id> threads_;
};

// Waits (up to five seconds) for a condition another thread makes true.
template <typename Condition>
bool Eventually(Condition condition) {
    // Polls every 10 ms for at most 500 tries, about five seconds; the condition is asked once
    // more after the loop, so one met on the last try still counts.
    for (int i = 0; i < 500 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

class DeferredTextureTest : public ::testing::Test {
protected:
    // The sink and the loader are plugged in before SetWindow and InitGraphics, so the device
    // reports through the fake sink and reads pictures through the fake loader.
    DeferredTextureTest() {
        SetMessageSink(&sink);
        media.services.images = &loader;
        device.SetWindow(media.services, 1024, 768, 16, false);
        device.InitGraphics();
    }
    // Draws the whole texture once, unscaled and unrotated with a white tint, and returns the
    // device's result code.
    std::int32_t Draw(const Texture& texture) {
        return device.DrawSprite(&texture, EdgeRect{0, texture.Height(), 0, texture.Width()}, {1, 1}, {0, 0}, 0,
                                 {0, 0}, 0xFFFFFFFF);
    }

    // Members are built in this order and destroyed in reverse, so the device goes first and the
    // loader outlives any decode.
    fakes::TempRunFolder folder{false};
    fakes::RecordingSink sink;
    fakes::MediaServices media;
    DeferringLoader loader;
    DXDevice device;  // last: its decoding thread is joined before the loader goes
};

TEST_F(DeferredTextureTest, OnlyWhatTheFirstFrameDrawsIsDecodedBeforeItTheRestOnTheDecodingThread) {
    loader.pictures["first.png"] = fakes::MemoryImageLoader::Solid(4, 2, 0xFF102030);
    loader.pictures["later.png"] = fakes::MemoryImageLoader::Solid(6, 6, 0xFFFF00FF);
    // first asks for size 0 and gets its file's 4 by 2; later asks for 8 by 4 and reports height 4
    // though its file is 6 by 6. Its key 0xFFFF00FF equals its solid colour. Neither picture is
    // decoded yet.
    std::unique_ptr<Texture> first = device.CreateTextureFromFile("first.png", 0, 0, 0);
    std::unique_ptr<Texture> later = device.CreateTextureFromFile("later.png", 8, 4, 0xFFFF00FF);
    ASSERT_TRUE(first && later);
    EXPECT_EQ(first->Width(), 4) << "the size is the file's, known before its pixels";
    EXPECT_EQ(later->Height(), 4);
    EXPECT_EQ(loader.decodes, 0);
    EXPECT_TRUE(media.render.textures.empty());

    // Only first is drawn in this frame, so only its picture is decoded, on the drawing thread
    // inside Draw.
    device.BeginFrame(0);
    device.BeginSprites();
    EXPECT_EQ(Draw(*first), platform::render::kOk);
    EXPECT_EQ(loader.decodes, 1) << "the first frame waits for its own picture only";
    EXPECT_EQ(media.render.textures.at(first->Handle()), std::make_pair(4, 2));
    device.EndSprites();
    device.EndFrame();

    // Once the frame ends, later is decoded on the decoding thread, which makes two distinct
    // thread ids.
    ASSERT_TRUE(Eventually([&] { return loader.decodes == 2; })) << "the rest is decoded behind the first frame";
    EXPECT_EQ(loader.Threads().size(), 2u) << "on a thread of its own";
    // The decoded pixels wait until later is drawn; only then are they handed to the device.
    EXPECT_FALSE(later->Uploaded()) << "the device is only ever given pixels on the drawing thread";
    device.BeginFrame(0);
    device.BeginSprites();
    EXPECT_EQ(Draw(*later), platform::render::kOk);
    EXPECT_EQ(loader.decodes, 2) << "decoded once";
    ASSERT_EQ(media.render.Quads().size(), 1u);
    EXPECT_EQ(media.render.Quads()[0].texture, later->Handle());
    // argb starts at 1, so a Read that wrote nothing would not pass for 0.
    std::uint32_t argb = 1;
    ASSERT_TRUE(later->Lock().Read(0, 0, argb));
    // 0 because the key colour matches every pixel of the solid picture.
    EXPECT_EQ(argb, 0u) << "keyed like any other texture";
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "");
}

TEST_F(DeferredTextureTest, AFileFoundUndecodableLateDrawsNothingAndIsLoggedOnce) {
    loader.pictures["bad.png"] = fakes::MemoryImageLoader::Solid(4, 4, 0xFF102030);
    loader.undecodable.insert("bad.png");
    // A missing file already fails at Read, before any decoding.
    EXPECT_FALSE(device.CreateTextureFromFile("missing.png", 0, 0, 0)) << "a missing file still fails at once";
    std::unique_ptr<Texture> bad = device.CreateTextureFromFile("bad.png", 0, 0, 0);
    ASSERT_TRUE(bad) << "read, and looking like a picture";
    device.BeginFrame(0);
    device.BeginSprites();
    // Drawn twice in one frame: the first draw finds the picture undecodable, and the second must
    // neither retry nor log again, so the log keeps exactly one line.
    EXPECT_EQ(Draw(*bad), platform::render::kOk);
    EXPECT_EQ(Draw(*bad), platform::render::kOk);
    EXPECT_TRUE(bad->Failed());
    EXPECT_TRUE(media.render.Quads().empty());
    EXPECT_FALSE(bad->Lock().IsValid()) << "no pixels for the pixel tests either";
    EXPECT_TRUE(sink.shown.empty()) << "no box for a picture, as for one that never loaded";
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "Unable to load the image bad.png\n");
}

TEST(PictureDecoderTest, ATakeWaitsForTheJobInHandOnlyAndJobsOfGoneTexturesAreSkipped) {
    DeferringLoader loader;
    loader.pictures["a.png"] = fakes::MemoryImageLoader::Solid(2, 2, 0xFF0000FF);
    auto read = [&](const char* name) {
        platform::EncodedImage file;
        EXPECT_TRUE(loader.Read(name, file));
        return file;
    };
    PictureDecoder decoder;
    // Two jobs for the same file; resetting the second one's only pointer leaves its texture gone,
    // so the decoder skips it.
    std::shared_ptr<PictureJob> held = decoder.Add(loader, "a.png", read("a.png"), 0, 0, 0);
    std::shared_ptr<PictureJob> dropped = decoder.Add(loader, "a.png", read("a.png"), 0, 0, 0);
    dropped.reset();
    EXPECT_FALSE(held->Ready()) << "nothing is decoded before the start";

    // Closing before Start holds the worker inside Decode on the held job, so the job is provably
    // in hand.
    loader.Close();
    decoder.Start();
    ASSERT_TRUE(loader.WaitEntered(1));
    // Take runs on its own thread because it is expected to block; the 50 ms timeout shows that it
    // waits.
    std::future<platform::Image> taken = std::async(std::launch::async, [&] { return held->Take(); });
    EXPECT_EQ(taken.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the worker has it in hand: the taker waits rather than decoding it twice";
    loader.Open();
    const platform::Image pixels = taken.get();
    EXPECT_EQ(pixels.width, 2);
    ASSERT_EQ(pixels.argb.size(), 4u);
    EXPECT_EQ(pixels.argb[3], 0xFF0000FFu);
    // Waiting reaching zero shows the dropped job was passed over before Stop.
    ASSERT_TRUE(Eventually([&] { return decoder.Waiting() == 0; }));
    decoder.Stop();
    EXPECT_EQ(loader.decodes, 1) << "the job whose texture went was never decoded";

    // Stopped (the program ending): a job left is decoded by whoever takes it.
    std::shared_ptr<PictureJob> late = decoder.Add(loader, "a.png", read("a.png"), 4, 4, 0);
    // After Stop, Take decodes on the caller's thread; the requested 4 by 4 gives width 4 though
    // the file is 2 by 2.
    EXPECT_EQ(late->Take().width, 4);
    EXPECT_EQ(loader.decodes, 2);
}

// The game's own loader: a PNG file's size from its header, its pixels only when decoded.
TEST(SdlImageLoaderTest, ReadsThePngHeaderAndDecodesLaterAndRefusesWhatIsNoPicture) {
    fakes::TempRunFolder folder{false};
    platform::Image picture = fakes::MemoryImageLoader::Solid(5, 3, 0xFF336699);
    // One half-transparent pixel checks that alpha survives the save and decode round trip.
    picture.argb[7] = 0x80FFFFFF;
    ASSERT_TRUE(platform::sdl::SavePng("p.png", picture));
    std::ifstream in("p.png", std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string bytes = whole.str();
    // The first 40 bytes hold the 8-byte PNG signature and the 25-byte IHDR chunk, so the size
    // reads, but no image data follows.
    folder.Write("cut.png", bytes.substr(0, 40));
    folder.Write("text.png", "<not a picture>");

    platform::sdl::SdlImageLoader loader;
    platform::EncodedImage file;
    ASSERT_TRUE(loader.Read("p.png", file));
    EXPECT_EQ(file.width, 5);
    EXPECT_EQ(file.height, 3);
    EXPECT_FALSE(file.decoded);
    platform::Image pixels;
    ASSERT_TRUE(loader.Decode(file, pixels));
    EXPECT_EQ(pixels.argb, picture.argb);

    platform::EncodedImage cut;
    EXPECT_TRUE(loader.Read("cut.png", cut)) << "its header is whole";
    EXPECT_FALSE(loader.Decode(cut, pixels)) << "its pixels are not";
    platform::EncodedImage none;
    // Text without the PNG signature is refused at Read, unlike the cut file.
    EXPECT_FALSE(loader.Read("text.png", none));
    EXPECT_FALSE(loader.Read("missing.png", none));
}

}  // namespace
