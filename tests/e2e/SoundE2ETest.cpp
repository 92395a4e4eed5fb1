// The game's sound end to end: the real engine on the real run folder and SDL's disk audio
// driver, with its own sound thread. The driver's file is the mixed output, so the test can
// check it sample by sample: the menus' music from its first frame, then an effect on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/GameEngine.h"
#include "engine/media/SoundManager.h"
#include "platform/sdl/VorbisDecoder.h"
#include "tests/fakes/EngineHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

// Interleaved stereo samples of a whole file, mono spread to both sides.
std::vector<std::int16_t> DecodeStereo(const std::string& path) {
    platform::sdl::VorbisDecoder decoder;
    std::vector<std::int16_t> samples;
    if (!decoder.Open(path)) return samples;
    const int channels = decoder.Format().channels;
    std::int16_t block[2048];
    for (long got; (got = decoder.Read(reinterpret_cast<std::uint8_t*>(block), sizeof block)) > 0;) {
        for (long i = 0; i < got / 2; ++i) {
            samples.push_back(block[i]);
            if (channels == 1) samples.push_back(block[i]);
        }
    }
    return samples;
}

std::vector<std::int16_t> ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

void Post(int kind, const void* record) { EventDispatcher::Instance().Broadcast(GameEvent(kind, record)); }

TEST(SoundE2E, TheMenusMusicStreamsAnEffectPlaysOverItAndShutdownJoinsAtOnce) {
    // The sound manager stands in for the front end's requests itself.
    fakes::EngineHarness game({.input = fakes::Piece::None,
                               .sound = fakes::Piece::Sdl,
                               .realTime = true,
                               .start = false,
                               .frontEnd = false});
    const fakes::TempRunFolder& folder = game.folder;
    const std::string output = folder.Path() + "/mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    ASSERT_TRUE(game.Start());
    GameEngine& engine = game.engine;
    SoundManager* sound = engine.GetSoundManager();
    ASSERT_TRUE(sound->IsReady());
    for (int id = 1; id <= SoundManager::kLastEffect; ++id) EXPECT_NE(sound->GetChannelOf(id), -1) << id;
    EXPECT_EQ(sound->GetMusicFiles().size(), 3u) << "the shipped match tracks";
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "") << "every shipped sound loads";

    // Full volume, so the mix holds the decoded samples unchanged.
    int level = 10;
    Post(SET_MUSIC_VOLUME, &level);
    Post(SET_SFX_VOLUME, &level);
    const MusicRequest menus{1, 1};
    // The driver has been writing silence since the device opened: the music is timed from
    // what it had written when the request went in, not from the opening.
    std::error_code unknown;
    const std::size_t requestedAt = static_cast<std::size_t>(std::filesystem::file_size(output, unknown)) / 2;
    Post(PLAY_MUSIC, &menus);
    // Past the first fill of 1 MiB (5.9 s), so refills are heard too. The disk driver writes at
    // the pace of a real card, slower still on a busy machine, so wait for what it has written.
    const std::uintmax_t wanted = requestedAt * 2 + (SoundManager::kFirstFillBytes + SoundManager::kChunkBytes) +
                                  44100u * 2 * 2 * 2;  // + 2 s for the music to begin
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        std::error_code ignored;
        if (std::filesystem::file_size(output, ignored) >= wanted && !ignored) break;
        game.RunFor(100);
    }
    const SoundRequest success{1, 0, -1.0f, SOUND_SUCCESS};
    Post(PLAY_SOUND, &success);
    {
        // Until the whole effect and half a second more are written.
        std::error_code ignored;
        const std::uintmax_t wantedAfter = std::filesystem::file_size(output, ignored) +
                                           DecodeStereo("./data/sound/effects/success.ogg").size() * 2 +
                                           44100u * 2 * 2 / 2;
        const auto until = Clock::now() + std::chrono::seconds(15);
        do {
            game.RunFor(100);
        } while (Clock::now() < until && std::filesystem::file_size(output, ignored) < wantedAfter);
    }

    const auto before = Clock::now();
    game.Shutdown();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before).count();
    EXPECT_LT(took, 1000) << "the sound thread is woken and joined, not waited for its 10 s";
    EXPECT_FALSE(engine.HasSoundThread());
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::vector<std::int16_t> mixed = ReadRaw(output);
    const std::vector<std::int16_t> music = DecodeStereo(SoundManager::kInterfaceMusic);
    const std::vector<std::int16_t> effect = DecodeStereo("./data/sound/effects/success.ogg");
    ASSERT_GT(music.size(), 44100u * 2 * 10);
    ASSERT_FALSE(effect.empty());
    ASSERT_GT(mixed.size(), 44100u * 2 * 2) << "the driver wrote the whole run";

    // The music starts at the first frame that is not silence, from its own first frame.
    std::size_t start = 0;
    while (start < mixed.size() && mixed[start] == 0) ++start;
    start -= start % 2;
    ASSERT_LT(start, mixed.size());
    ASSERT_LT(start - std::min(start, requestedAt), 44100u * 2) << "the music began within a second of the request";
    // The music alone, sample for sample, until the effect comes in over it. The disk driver
    // runs a little slower than the clock, so where that is comes from the samples themselves.
    std::size_t at = start;
    while (at < mixed.size() && at - start < music.size() && mixed[at] == music[at - start]) ++at;
    at -= at % 2;
    auto residual = [&](std::size_t i) { return static_cast<int>(mixed[i]) - music[i - start]; };
    const std::size_t streamed = (SoundManager::kFirstFillBytes + SoundManager::kChunkBytes) / 2;
    ASSERT_GT(at - start, streamed) << "the music beyond its first fill and first refill, as decoded";
    ASSERT_LT(at + effect.size(), mixed.size()) << "the effect sounded and ended within the run";
    int compared = 0;
    for (std::size_t i = 0; i < effect.size(); ++i) {
        const int sum = music[at - start + i] + effect[i];
        if (sum > 32767 || sum < -32768) continue;  // clipped by the mixer
        ASSERT_EQ(residual(at + i), effect[i]) << "sample " << i << " of the effect";
        ++compared;
    }
    EXPECT_GT(compared, static_cast<int>(effect.size()) * 9 / 10);
    // After the effect the music goes on alone (the next half second; how long the run went on
    // after that depends on the machine's load, not on the game).
    const std::size_t after = std::min(mixed.size(), at + effect.size() + 44100u);
    for (std::size_t i = at + effect.size(); i < after; ++i) ASSERT_EQ(residual(i), 0) << i;
}

}  // namespace
