// The SDL sound device and the vorbisfile decoder for real: the mixer's arithmetic called
// directly, the decoder on files that sox writes, and the whole manager playing an effect into
// SDL's disk audio driver, whose output file holds exactly what the mixer wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "engine/media/SoundManager.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/VorbisDecoder.h"
#include "tests/fakes/Fakes.h"

namespace {

using platform::sdl::SdlSoundDevice;
using platform::sdl::VorbisDecoder;

// Lays out the 16-bit samples as bytes in the machine's own byte order, two bytes per sample,
// which is what CopyToSoundBuffer takes.
std::vector<std::uint8_t> Samples(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Copies from byte offset 0 of the buffer. An ASSERT failure here returns only from this helper,
// not from the calling test.
void Fill(platform::SoundBuffer& buffer, const std::vector<std::int16_t>& samples) {
    const std::vector<std::uint8_t> bytes = Samples(samples);
    ASSERT_TRUE(CopyToSoundBuffer(buffer, 0, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
}

// Writes an Ogg Vorbis file with sox: "sox -n <format and path> <effects>".
void MakeOgg(const std::string& path, const std::string& format, const std::string& effects) {
    // Creates the parent folders first, so that a nested path such as
    // data/sound/effects/spec_fire.ogg can be written.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    // The path goes in single quotes so a path with spaces stays one argument. sox's error output
    // is thrown away, and only its exit status is checked.
    const std::string command = "sox -n " + format + " '" + path + "' " + effects + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Reads the whole file as 16-bit samples in the machine's byte order. An odd trailing byte is
// dropped by the division by 2.
std::vector<std::int16_t> ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Buffer sizes are in bytes: `once` holds four stereo frames of 4 bytes each and `loop` holds two
// mono frames of 2 bytes each, so they end at different frames.
TEST(SoundSdlTest, TheMixerSumsEveryPlayingVoiceAtItsVolume) {
    SdlSoundDevice device;  // never opened: Mix is called by hand
    auto once = device.CreateBuffer({2, 44100}, 4 * 4);
    auto loop = device.CreateBuffer({1, 44100}, 2 * 2);
    Fill(*once, {1000, -1000, 1000, -1000, 1000, -1000, 1000, -1000});
    Fill(*loop, {400, 800});
    once->Play(false);
    // In hundredths of a decibel, -602 is -6.02 dB, a gain close to 0.5, so the loop's 400 and 800
    // mix in as 200 and 400.
    loop->SetVolume(-602);  // about half
    loop->Play(true);
    std::vector<std::int16_t> out(6 * 2);
    // Mix counts frames, so 6 frames fill 12 interleaved samples. Frame 0 is 1000+200=1200 on the
    // left and -1000+200=-800 on the right. Frame 1 is 1400 and -600. From frame 4 the one-shot
    // has ended and only the loop's 200,200 and 400,400 remain.
    device.Mix(out.data(), 6);
    EXPECT_EQ(out, (std::vector<std::int16_t>{1200, -800, 1400, -600, 1200, -800, 1400, -600, 200, 200, 400, 400}))
        << "a mono voice sounds on both sides; a one-shot ends after its last frame";
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->GetPosition(), 0u) << "an ended one-shot is ready to play again from its start";
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(loop->GetPosition(), 0u) << "six frames of a two-frame loop end where it began";

    loop->Stop();
    // With no voice playing, the mixer writes zeros over the old 1200 and -600 rather than leaving
    // them. The stopped loop is back at position 0.
    device.Mix(out.data(), 2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(loop->GetPosition(), 0u);
}

TEST(SoundSdlTest, TheMixerClipsSilencesAndResamples) {
    SdlSoundDevice device;
    auto loud = device.CreateBuffer({1, 44100}, 2);
    auto louder = device.CreateBuffer({1, 44100}, 2);
    Fill(*loud, {30000});
    Fill(*louder, {-30000});
    loud->Play(true);
    louder->Play(true);
    louder->SetVolume(-10000);
    std::vector<std::int16_t> out(2);
    device.Mix(out.data(), 1);
    // At -10000 the -30000 voice adds nothing, so the mix is the other voice's 30000 alone.
    EXPECT_EQ(out[0], 30000) << "-10000 hundredths of a decibel is silence";
    louder->SetVolume(0);
    // The buffer is refilled while it plays: 30000 + 30000 = 60000 is beyond int16, and the mixer
    // gives 32767.
    Fill(*louder, {30000});
    device.Mix(out.data(), 1);
    EXPECT_EQ(out[0], 32767) << "the sum is clipped, not wrapped";
    // Both are stopped so that only the 22050 Hz voice is heard in the mix below.
    loud->Stop();
    louder->Stop();

    // A voice at half the output rate lasts twice as long, its samples joined by straight lines.
    auto slow = device.CreateBuffer({1, 22050}, 3 * 2);
    Fill(*slow, {0, 1000, 3000});
    slow->Play(false);
    std::vector<std::int16_t> stretched(6 * 2);
    // Output frame n reads source position n/2, that is 0, 0.5, 1, 1.5, 2 and 2.5. These give 0,
    // 500 (halfway), 1000, 2000 (halfway), 3000, and 3000 held past the last sample.
    device.Mix(stretched.data(), 6);
    // Only the left channel is checked: every second interleaved sample.
    const std::int16_t left[] = {stretched[0], stretched[2], stretched[4], stretched[6], stretched[8], stretched[10]};
    EXPECT_EQ(std::vector<std::int16_t>(left, left + 6), (std::vector<std::int16_t>{0, 500, 1000, 2000, 3000, 3000}));
    EXPECT_FALSE(slow->IsPlaying());
}

TEST(SoundSdlTest, BuffersTheMixerCannotPlayAreRefused) {
    SdlSoundDevice device;
    // A size of zero, 3 bytes (less than one 4-byte stereo frame), six channels and a rate of zero
    // each make CreateBuffer return null.
    EXPECT_EQ(device.CreateBuffer({2, 44100}, 0), nullptr);
    EXPECT_EQ(device.CreateBuffer({2, 44100}, 3), nullptr) << "less than one frame";
    EXPECT_EQ(device.CreateBuffer({6, 44100}, 1200), nullptr);
    EXPECT_EQ(device.CreateBuffer({2, 0}, 1200), nullptr);
    auto buffer = device.CreateBuffer({2, 44100}, 16);
    platform::LockedRegion region;
    // In a 16-byte buffer, offset 16 starts at the end, and 17 bytes from offset 0 run past it.
    // Both locks fail.
    EXPECT_EQ(buffer->Lock(16, 4, region), platform::LockResult::Failed);
    EXPECT_EQ(buffer->Lock(0, 17, region), platform::LockResult::Failed);
    EXPECT_FALSE(buffer->Unlock()) << "nothing was locked";
}

TEST(SoundSdlTest, AnOutputThatWillNotOpenLeavesTheGameSilentWithoutAMessage) {
    fakes::TempRunFolder folder(false);
    // An unknown driver name keeps the device from opening. The inner scope destroys everything
    // before the variable goes back to dummy and the log is read.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlSoundDevice device;
        VorbisDecoder decoder;
        GameEngine engine;
        SoundManager sound(engine, &device, &decoder);
        // Init, a PLAY_SOUND broadcast and Update still run on a manager that is not ready. The
        // empty log shows that none of them wrote a message.
        EXPECT_FALSE(sound.IsReady());
        sound.Init();
        const SoundRequest fire{1, 0, -1.0f, SOUND_SPEC_FIRE};
        EventDispatcher::Instance().Broadcast(GameEvent(PLAY_SOUND, &fire));
        sound.Update();
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "");
}

TEST(SoundSdlTest, TheDecoderReadsSeeksAndTellsOnWhatSoxWrote) {
    fakes::TempRunFolder folder(false);
    // Half a second of mono at 22050 Hz is 11025 frames.
    MakeOgg("tone.ogg", "-r 22050 -c 1", "synth 0.5 sine 440");
    VorbisDecoder decoder;
    ASSERT_TRUE(decoder.Open("tone.ogg"));
    EXPECT_EQ(decoder.Format().channels, 1);
    EXPECT_EQ(decoder.Format().rate, 22050);
    std::vector<std::uint8_t> pcm(65536);
    long total = 0;
    // Each Read appends at the running total until it returns 0 or less. The 65536-byte buffer is
    // larger than the 22050 bytes expected.
    for (long got; (got = decoder.Read(pcm.data() + total, static_cast<int>(pcm.size() - total))) > 0;) total += got;
    // The byte count is 11025 frames × 2 bytes, while Tell counts frames.
    EXPECT_EQ(total, 11025 * 2);
    EXPECT_EQ(decoder.Tell(), 11025);
    EXPECT_TRUE(decoder.Seek(11025)) << "the very end is a place to seek to";
    EXPECT_EQ(decoder.Read(pcm.data(), 4096), 0);
    EXPECT_TRUE(decoder.Seek(5000));
    EXPECT_EQ(decoder.Tell(), 5000);
    // 20000 frames is past the 11025 the file holds, so Seek refuses.
    EXPECT_FALSE(decoder.Seek(20000));
    decoder.Clear();
    EXPECT_LT(decoder.Read(pcm.data(), 4096), 0) << "nothing is open after Clear";
    // Clear is called again with nothing open.
    decoder.Clear();

    folder.Write("empty.ogg", "");
    folder.Write("text.ogg", "not a sound at all, just words in a file named like one");
    // A missing file, an empty file and a file of plain text each make Open fail.
    for (const char* bad : {"missing.ogg", "empty.ogg", "text.ogg"}) EXPECT_FALSE(decoder.Open(bad)) << bad;
    ASSERT_TRUE(decoder.Open("tone.ogg")) << "a failed open leaves the decoder usable";
}

// The manager with the real device and decoder on SDL's disk driver: the file it writes is the
// mixed output, so an effect shows as samples and silence as zeros.
TEST(SoundSdlTest, AnEffectAtLevelTenSoundsAndAtLevelZeroIsSilent) {
    // Each level gets its own temporary folder, effect file and output file, so the level-zero run
    // cannot read what the level-ten run wrote.
    for (int level : {10, 0}) {
        fakes::TempRunFolder folder(false);
        MakeOgg("data/sound/effects/spec_fire.ogg", "-r 44100 -c 1", "synth 0.3 sine 440");
        const std::string output = folder.Path() + "/mix.raw";
        // The disk driver writes its mixed output to the file named in SDL_DISKAUDIOFILE. Both
        // variables are set before the device is made.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        fakes::ManualClock clock;
        GameClock::Instance().SetSource(clock);
        {
            SdlSoundDevice device;
            VorbisDecoder decoder;
            GameEngine engine;
            SoundManager sound(engine, &device, &decoder);
            ASSERT_TRUE(sound.IsReady()) << "the disk driver opens";
            sound.Init();
            ASSERT_NE(sound.GetChannelOf(SOUND_SPEC_FIRE), -1);
            // The effects volume is set before the effect is asked for, so the level applies to
            // the effect.
            EventDispatcher::Instance().Broadcast(GameEvent(SET_SFX_VOLUME, &level));
            const SoundRequest fire{1, 0, -1.0f, SOUND_SPEC_FIRE};
            EventDispatcher::Instance().Broadcast(GameEvent(PLAY_SOUND, &fire));
            sound.Update();
            // 450 ms of real time lets SDL's audio thread mix the whole 0.3 s effect. Leaving the
            // scope closes the device, so the output file is complete before it is read.
            std::this_thread::sleep_for(std::chrono::milliseconds(450));
        }
        // Puts the dummy driver back for the tests that follow.
        setenv("SDL_AUDIODRIVER", "dummy", 1);

        // The effect's own loudest sample, as the decoder gives it.
        int peak = 0;
        VorbisDecoder decoder;
        ASSERT_TRUE(decoder.Open("data/sound/effects/spec_fire.ogg"));
        std::int16_t pcm[2048];
        // The file is mono, so each 16-bit value is one sample. Read answers in bytes, hence got /
        // 2.
        for (long got; (got = decoder.Read(reinterpret_cast<std::uint8_t*>(pcm), sizeof pcm)) > 0;) {
            for (long i = 0; i < got / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
        }
        // A peak above 10000 keeps the level-ten check from passing on a nearly silent file.
        ASSERT_GT(peak, 10000);

        const std::vector<std::int16_t> mixed = ReadRaw(output);
        // 44100 / 4 = 11025 samples.
        ASSERT_GT(mixed.size(), 44100u / 4) << "the driver wrote a quarter second at least";
        int loudest = 0;
        for (std::int16_t sample : mixed) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        if (level == 10) {
            // A loudest sample equal to the decoded peak means level 10 changes no sample's size.
            EXPECT_EQ(loudest, peak) << "full volume: the samples as they were decoded";
        } else {
            EXPECT_EQ(loudest, 0) << "level 0 plays nothing";
        }
    }
}

}  // namespace
