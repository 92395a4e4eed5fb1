// The sound manager on the fake device and decoder, with the sound thread's passes run by hand
// on a manual clock: requests, queues, channels, loops, volumes, crashes and the music stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "engine/media/SoundManager.h"
#include "tests/fakes/EngineHarness.h"
#include "tests/fakes/FakeSound.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/StubHost.h"

namespace {

using fakes::FakeOggDecoder;
using fakes::FakeSoundBuffer;
using fakes::FakeTrack;

// Effect paths indexed by effect id, from 1 up to SoundManager::kLastEffect; slot 0 is never read.
// The rig uses the table to give each path a fake track, and the start-up test checks GetSoundFile
// against it. Panel swish is listed for two ids, so one file feeds two channels.
const char* const kEffectFiles[] = {
    nullptr,
    "./data/sound/effects/crash_small.ogg",
    "./data/sound/effects/crash_mid.ogg",
    "./data/sound/effects/crash_large.ogg",
    "./data/sound/effects/spec_noAmmo.ogg",
    "./data/sound/effects/spec_fire.ogg",
    "./data/sound/effects/spec_loopEngaged.ogg",
    "./data/sound/effects/spec_pete.ogg",
    "./data/sound/effects/spec_raid.ogg",
    "./data/sound/effects/spec_gastro.ogg",
    "./data/sound/effects/spec_blarf.ogg",
    "./data/sound/effects/spec_kitty.ogg",
    "./data/sound/effects/spec_samui.ogg",
    "./data/sound/effects/spec_rick.ogg",
    "./data/sound/effects/spec_esteban.ogg",
    "./data/sound/effects/thrust.ogg",
    "./data/sound/effects/thrustEnd.ogg",
    "./data/sound/effects/explode.ogg",
    "./data/sound/effects/success.ogg",
    "./data/sound/effects/player_retire.ogg",
    "./data/sound/effects/panel_swish.ogg",
    "./data/sound/effects/panel_swish.ogg",
    "./data/sound/effects/spec_pickup.ogg",
    "./data/sound/effects/bubble_pop.ogg",
    "./data/sound/effects/tag.ogg",
    "./data/sound/effects/menu_change.ogg",
    "./data/sound/effects/menu_conf.ogg",
    "./data/sound/effects/menu_back.ogg",
};

// Bytes per PCM frame, used to turn byte counts into frame positions and back. For example, half a
// second at 44100 Hz is 22050 frames × 4 = 88200 bytes, and a ring offset of 0x120000 bytes is
// frame 0x48000.
constexpr std::uint32_t kFrame = 4;  // 16-bit stereo

// The sound manager of a bare engine, its platform in memory, and the passes of the sound
// thread run by the test: each Pass moves the clock and the device on, then updates.
class SoundRig {
public:
    // Points the game-clock singleton at the manual clock and reads it once, so every test starts
    // from one known time. Each effect path gets the same half-second stereo track. A test that
    // wants another track for one file overwrites that entry before Start, because Start is where
    // the files are decoded.
    SoundRig() {
        GameClock::Instance().SetSource(clock);
        GameClock::Instance().Update();
        for (int id = 1; id <= SoundManager::kLastEffect; ++id) {
            decoder.tracks[kEffectFiles[id]] = FakeTrack{{2, 44100}, FakeOggDecoder::Pcm(22050)};  // 0.5 s
        }
    }
    // Releases the manager first, while the device, decoder, host and engine it was built with
    // still exist.
    ~SoundRig() { sound.reset(); }

    // Makes the manager, runs its start-up and sets both levels.
    void Start(int sfx = 10, int music = 10) {
        // SetHost comes before Init, so the host is in place before start-up runs. The two levels
        // are then set through the same volume events the game posts, not through setters.
        sound = std::make_unique<SoundManager>(engine, &device, &decoder);
        sound->SetHost(&host);
        sound->Init();
        Post(SET_SFX_VOLUME, &sfx);
        Post(SET_MUSIC_VOLUME, &music);
    }

    // The record points at the caller's stack and lives only during the broadcast. A request
    // carried out at a later Pass must therefore have been copied when it was queued.
    void Post(int kind, const void* record = nullptr) {
        EventDispatcher::Instance().Broadcast(GameEvent(kind, record));
    }
    // A seconds value of -1 means no time limit; a timed stop puts the channel back to -1. A play
    // of 1 starts the sound and 0 stops it, and a loop of 1 asks for a looping start.
    void Request(int id, std::uint8_t play, std::uint8_t loop = 0, float seconds = -1.0f) {
        const SoundRequest request{play, loop, seconds, id};
        Post(PLAY_SOUND, &request);
    }
    // With interface 1 the request names the interface track; with 0 it asks for match music.
    void Music(std::uint8_t play, std::uint8_t interface) {
        const MusicRequest request{play, interface};
        Post(PLAY_MUSIC, &request);
    }
    // Runs one pass of the sound thread. The manual clock always moves. The device's playback
    // moves only when playing is true, so the stream tests can hold the ring's read position still
    // and watch refills alone. Pass(0, false) is an update with no time passing at all.
    void Pass(int ms = 100, bool playing = true) {
        fakes::PassTime(clock, ms);
        if (playing) device.Advance(ms);
        sound->Update();
    }

    // Yields null for an id without a channel. The cast holds even under a wrapping device,
    // because every buffer still comes from the fake device.
    FakeSoundBuffer* BufferOf(int id) {
        const int channel = sound->GetChannelOf(id);
        return channel < 0 ? nullptr : static_cast<FakeSoundBuffer*>(sound->GetChannel(channel).buffer.get());
    }
    // Does no -1 check, so it is used only for ids known to hold a channel.
    const SoundChannel& ChannelOf(int id) { return sound->GetChannel(sound->GetChannelOf(id)); }

    // The working folder where tests read logs/GameLog.txt and write music files.
    fakes::TempRunFolder folder{false};
    fakes::ManualClock clock;
    fakes::FakeSoundDevice device;
    fakes::FakeOggDecoder decoder;
    fakes::StubHost host;
    GameEngine engine;  // never started: the manager reads only its game state
    std::unique_ptr<SoundManager> sound;
};

// --- start-up and loading ------------------------------------------------------------------------

TEST(SoundManagerTest, StartUpLoadsEveryEffectOnItsOwnChannelInIdOrder) {
    // After start-up, effect id n sits on channel n-1. Its buffer is exactly 22050 frames × 4 =
    // 88200 bytes, and no sound has been played yet.
    SoundRig rig;
    rig.Start();
    EXPECT_TRUE(rig.sound->IsReady());
    EXPECT_TRUE(rig.sound->IsRunning());
    for (int id = 1; id <= SoundManager::kLastEffect; ++id) {
        EXPECT_EQ(rig.sound->GetChannelOf(id), id - 1) << id;
        EXPECT_EQ(rig.sound->GetSoundFile(id), kEffectFiles[id]) << id;
        const SoundChannel& channel = rig.ChannelOf(id);
        EXPECT_TRUE(channel.loaded);
        EXPECT_FALSE(channel.streaming);
        EXPECT_EQ(channel.decodedBytes, 22050u * kFrame);
        EXPECT_EQ(channel.buffer->Size(), 22050u * kFrame) << "an effect's buffer is exactly its sound";
    }
    // The two panel-swish ids share one file but get separate buffers with equal bytes.
    EXPECT_NE(rig.BufferOf(SOUND_PANEL_SWISH), rig.BufferOf(SOUND_PANEL_SWISH_2));
    EXPECT_EQ(rig.BufferOf(SOUND_PANEL_SWISH)->Data(), rig.BufferOf(SOUND_PANEL_SWISH_2)->Data());
    EXPECT_EQ(rig.sound->GetChannelOf(SOUND_MUSIC), -1) << "no music at start-up";
    EXPECT_EQ(rig.device.TotalPlays(), 0);
    EXPECT_FALSE(rig.decoder.IsOpen());
    EXPECT_EQ(rig.decoder.opens, rig.decoder.clears) << "every load clears the decoder";
    EXPECT_EQ(rig.BufferOf(SOUND_SPEC_FIRE)->Data(), FakeOggDecoder::Pcm(22050));
}

// Four ways one file can fail: absent, empty, failing at its first byte, or decoding as six
// channels. The path of the failed file must then show in the game log.
TEST(SoundManagerTest, AnEffectThatWillNotLoadIsSkippedWithALogLineAndTheNextTakesItsChannel) {
    struct Case {
        const char* what;
        bool present;
        std::vector<std::uint8_t> pcm;
        long failReadAt;
        platform::PcmFormat format;
    };
    // A failReadAt of -1 marks a track whose reads never fail; the other numbers are the byte
    // offset where reading fails.
    const std::vector<Case> cases = {
        {"missing", false, {}, -1, {2, 44100}},
        {"empty", true, {}, -1, {2, 44100}},
        {"corrupt from the start", true, FakeOggDecoder::Pcm(1000), 0, {2, 44100}},
        {"six channels", true, FakeOggDecoder::Pcm(1000, 6), -1, {6, 44100}},
    };
    for (const Case& c : cases) {
        SoundRig rig;
        const std::string bad = kEffectFiles[SOUND_CRASH_MID];
        if (c.present) {
            rig.decoder.tracks[bad] = FakeTrack{c.format, c.pcm, c.failReadAt};
        } else {
            rig.decoder.tracks.erase(bad);
        }
        // Crash_mid, id 2, fails, so crash_large, id 3, moves down to channel 1. Every later id
        // also moves down by one, which brings menu_back from channel 26 to 25.
        rig.Start();
        EXPECT_EQ(rig.sound->GetChannelOf(SOUND_CRASH_SMALL), 0) << c.what;
        EXPECT_EQ(rig.sound->GetChannelOf(SOUND_CRASH_MID), -1) << c.what;
        EXPECT_EQ(rig.sound->GetChannelOf(SOUND_CRASH_LARGE), 1) << c.what << ": the next id takes the free channel";
        EXPECT_EQ(rig.sound->GetChannelOf(SOUND_MENU_BACK), 25) << c.what;
        EXPECT_NE(rig.folder.Read("logs/GameLog.txt").find(bad), std::string::npos) << c.what;
        EXPECT_FALSE(rig.decoder.IsOpen()) << c.what;

        // A request for the id with no channel is dropped quietly. Only crash_small plays, so the
        // device counts exactly one play.
        rig.Request(SOUND_CRASH_MID, 1);
        rig.Request(SOUND_CRASH_SMALL, 1);
        rig.Pass();
        EXPECT_EQ(rig.device.TotalPlays(), 1) << c.what << ": everything else still plays";
    }
}

// The mono track at 22050 Hz fails at byte 2000. The channel keeps those 2000 bytes, and the
// buffer takes the file's own format, not the stereo 44100 Hz that the other effects use.
TEST(SoundManagerTest, AnEffectCorruptPartWayKeepsWhatCameBeforeTheFault) {
    SoundRig rig;
    rig.decoder.tracks[kEffectFiles[SOUND_EXPLODE]] = FakeTrack{{1, 22050}, FakeOggDecoder::Pcm(3000, 1), 2000};
    rig.Start();
    const SoundChannel& channel = rig.ChannelOf(SOUND_EXPLODE);
    EXPECT_EQ(channel.decodedBytes, 2000u);
    EXPECT_EQ(static_cast<FakeSoundBuffer*>(channel.buffer.get())->Format().channels, 1);
    EXPECT_EQ(static_cast<FakeSoundBuffer*>(channel.buffer.get())->Format().rate, 22050);
}

// Covers a device whose Open fails and no device at all. No host is set, because nothing here
// reaches one.
TEST(SoundManagerTest, WithoutADeviceNothingLoadsAndEveryRequestIsAcceptedInSilence) {
    for (bool noDeviceAtAll : {false, true}) {
        SoundRig rig;
        rig.device.openSucceeds = false;
        rig.sound = std::make_unique<SoundManager>(rig.engine, noDeviceAtAll ? nullptr : &rig.device, &rig.decoder);
        rig.sound->Init();
        int level = 10;
        rig.Post(SET_SFX_VOLUME, &level);
        rig.Post(SET_MUSIC_VOLUME, &level);
        EXPECT_FALSE(rig.sound->IsReady());
        for (int id = 1; id <= SoundManager::kLastEffect; ++id) EXPECT_EQ(rig.sound->GetChannelOf(id), -1);
        // A sound, music and a pause are all queued and run through one pass. Afterwards the
        // device still holds no buffer, the decoder was never opened and the log stays empty.
        rig.Request(SOUND_SPEC_FIRE, 1);
        rig.Music(1, 1);
        rig.Post(GAME_PAUSED);
        rig.Pass();
        EXPECT_TRUE(rig.device.Buffers().empty());
        EXPECT_EQ(rig.decoder.opens, 0);
        EXPECT_EQ(rig.folder.Read("logs/GameLog.txt"), "") << "a missing device is not reported";
        rig.sound.reset();
        EXPECT_EQ(rig.device.Closes(), 0) << "a device that never opened is not closed";
    }
}

// The music track is supplied only after the request. It is loaded at the pass, so the file need
// only exist by then. The 28 buffers are the 27 effects plus the music ring.
TEST(SoundManagerTest, ShutdownFreesEveryChannelAndClosesTheDevice) {
    SoundRig rig;
    rig.Start();
    rig.Music(1, 1);
    rig.decoder.tracks[SoundManager::kInterfaceMusic] = FakeTrack{{2, 44100}, FakeOggDecoder::Pcm(1000)};
    rig.Pass();
    EXPECT_EQ(rig.device.Buffers().size(), 28u);
    // Shutdown frees every buffer and closes the device once. The destructor that follows must not
    // close it a second time.
    rig.sound->Shutdown();
    EXPECT_TRUE(rig.device.Buffers().empty());
    EXPECT_EQ(rig.device.Closes(), 1);
    EXPECT_FALSE(rig.sound->IsReady());
    rig.sound.reset();
    EXPECT_EQ(rig.device.Closes(), 1) << "the device is released once";
}

// --- volumes ---------------------------------------------------------------------------------------

TEST(SoundManagerTest, LevelsBecomeHundredthsOfADecibelTruncatedTowardZero) {
    // The table fits 10000·log10(level/10) cut toward zero. Level 9 gives −457.6, kept as −457,
    // not rounded to −458. Level 5 gives −3010.3, kept as −3010, and level 1 gives exactly −10000.
    const std::pair<int, int> cases[] = {{10, 0}, {9, -457}, {5, -3010}, {3, -5228}, {2, -6989}, {1, -10000}};
    for (const auto& [level, hundredths] : cases) {
        EXPECT_EQ(SoundManager::LevelToHundredthsOfDb(level), hundredths) << level;
    }
}

TEST(SoundManagerTest, AtEffectsLevelZeroNothingPlaysAndANewLevelAppliesFromTheNextPlay) {
    SoundRig rig;
    // With both levels at 0, a request runs through the pass but never reaches Play on the buffer.
    rig.Start(0, 0);
    rig.Request(SOUND_SPEC_FIRE, 1);
    rig.Pass();
    FakeSoundBuffer* fire = rig.BufferOf(SOUND_SPEC_FIRE);
    EXPECT_EQ(fire->Plays(), 0);
    EXPECT_FALSE(fire->IsPlaying());

    int level = 10;
    rig.Post(SET_SFX_VOLUME, &level);
    EXPECT_EQ(rig.sound->GetSfxVolume(), 10) << "a level change is taken at once";
    rig.Request(SOUND_SPEC_FIRE, 1);
    // Short passes of 10 ms keep the half-second effect playing, so the volume read below is the
    // one of this very play.
    rig.Pass(10);
    EXPECT_EQ(fire->Plays(), 1);
    EXPECT_TRUE(fire->IsPlaying());
    EXPECT_EQ(fire->Volume(), 0);

    level = 5;
    rig.Post(SET_SFX_VOLUME, &level);
    rig.Pass(10);
    EXPECT_EQ(fire->Volume(), 0) << "a sound already playing keeps its volume";
    // The next play takes the new level: level 5 is −3010, as in the table.
    rig.Request(SOUND_SPEC_FIRE, 1);
    rig.Pass(10);
    EXPECT_EQ(fire->Volume(), -3010);
}

TEST(SoundManagerTest, VolumeChangesAreHeldToZeroToTen) {
    SoundRig rig;
    rig.Start();
    // Values above 10 are kept as 10, values below 0 as 0, and values in range as they are. The
    // music and effects levels are held in the same way.
    const std::pair<int, int> cases[] = {{14, 10}, {-3, 0}, {7, 7}};
    for (const auto& [asked, kept] : cases) {
        int level = asked;
        rig.Post(SET_MUSIC_VOLUME, &level);
        rig.Post(SET_SFX_VOLUME, &level);
        EXPECT_EQ(rig.sound->GetMusicVolume(), kept) << asked;
        EXPECT_EQ(rig.sound->GetSfxVolume(), kept) << asked;
    }
}

TEST(SoundManagerTest, StartUpReadsTheLevelsAndEveryChangeIsSavedAtOnce) {
    struct Case {
        const char* file;  // null: no volume file
        int music, sfx;
        bool damaged = false;
    };
    // The second case shows that levels read from the file are held to 0–10 as well. A file that
    // does not parse, or no file at all, leaves both levels at 0.
    const Case cases[] = {
        {"<settings><volume music=\"6\" sfx=\"8\"/></settings>", 6, 8},
        {"<settings><volume music=\"14\" sfx=\"-3\"/></settings>", 10, 0},
        {"<settings><volume music=\"banana\"", 0, 0, true},
        {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        // A bare engine without a sound device, in a run folder that holds only the volume file.
        fakes::EngineHarness game({.input = fakes::Piece::None,
                                   .sound = fakes::Piece::None,
                                   .copyRunFolder = false,
                                   .start = false,
                                   .frontEnd = false});
        // The players folder exists in every case, so the case without a file differs from the
        // others only in that the file is absent.
        std::filesystem::create_directories("data/players");
        if (c.file) game.folder.Write("data/players/volume_settings.xml", c.file);
        ASSERT_TRUE(game.Start());
        GameEngine& engine = game.engine;
        SoundManager* sound = engine.GetSoundManager();
        EXPECT_EQ(sound->GetMusicVolume(), c.music) << (c.file ? c.file : "no file");
        EXPECT_EQ(sound->GetSfxVolume(), c.sfx) << (c.file ? c.file : "no file");

        // Each level change writes both levels straight away. Reading the file back through the
        // data loader gives the held 10, with the effects level unchanged from start-up.
        int level = 14;
        EventDispatcher::Instance().Broadcast(GameEvent(SET_MUSIC_VOLUME, &level));
        EXPECT_EQ(sound->GetMusicVolume(), 10);
        std::int32_t music = -1, sfx = -1;
        engine.GetDataLoader()->LoadVolume(music, sfx, SoundManager::kVolumeFile);
        EXPECT_EQ(music, 10) << "saved held to 10";
        EXPECT_EQ(sfx, c.sfx) << "both levels are saved";
        if (c.damaged) {
            EXPECT_EQ(game.folder.Read("data/players/volume_settings.xml.unreadable"), c.file)
                << "a file that does not read is kept beside for a person to mend, and a fresh one written";
        }
        // A second change overwrites the same file: effects become 0, and the music 10 saved
        // before stays.
        level = -3;
        EventDispatcher::Instance().Broadcast(GameEvent(SET_SFX_VOLUME, &level));
        EXPECT_EQ(sound->GetSfxVolume(), 0);
        engine.GetDataLoader()->LoadVolume(music, sfx, SoundManager::kVolumeFile);
        EXPECT_EQ(sfx, 0) << "saved held to 0";
        EXPECT_EQ(music, 10);
    }
}

// --- requests, channels and loops -------------------------------------------------------------

TEST(SoundManagerTest, RequestsWaitForTheNextPassOfTheSoundThread) {
    SoundRig rig;
    rig.Start();
    rig.Request(SOUND_MENU_CONF, 1);
    // Request only queues the sound; the buffer is played at the next Update, and only once.
    EXPECT_EQ(rig.BufferOf(SOUND_MENU_CONF)->Plays(), 0) << "the main thread only queues";
    rig.Pass();
    EXPECT_EQ(rig.BufferOf(SOUND_MENU_CONF)->Plays(), 1);
    rig.Pass();
    EXPECT_EQ(rig.BufferOf(SOUND_MENU_CONF)->Plays(), 1) << "a request is carried out once";
}

TEST(SoundManagerTest, RequestsForTheMusicSlotOrAnUnknownIdAreIgnored) {
    SoundRig rig;
    rig.Start();
    // Ids 0 and 28, -1 and 1000 are each started, as a timed loop, and then stopped. No buffer may
    // be played or stopped by any of them.
    for (int id : {0, 28, -1, 1000}) {
        rig.Request(id, 1, 1, 2.0f);
        rig.Request(id, 0);
    }
    rig.Pass();
    EXPECT_EQ(rig.device.TotalPlays(), 0);
    for (FakeSoundBuffer* buffer : rig.device.Buffers()) EXPECT_EQ(buffer->Stops(), 0);
}

TEST(SoundManagerTest, ATimedPlayStopsAtTheFirstPassMoreThanItsSecondsLater) {
    SoundRig rig;
    // A five-second track, so the two-second limit ends the play long before the sound ends by
    // itself.
    rig.decoder.tracks[kEffectFiles[SOUND_SPEC_FIRE]] = FakeTrack{{2, 44100}, FakeOggDecoder::Pcm(44100 * 5)};
    rig.Start();
    rig.Request(SOUND_SPEC_FIRE, 1, 0, 2.0f);
    // Pass(0) starts the play at the current clock reading, so the limit counts from here.
    rig.Pass(0);
    FakeSoundBuffer* fire = rig.BufferOf(SOUND_SPEC_FIRE);
    ASSERT_TRUE(fire->IsPlaying());
    EXPECT_EQ(fire->Looping(), false);
    // Twenty passes of 100 ms make exactly 2000 ms, which is not more than the limit. The
    // twenty-first pass, at 2100 ms, goes past it and stops the sound.
    for (int i = 0; i < 20; ++i) rig.Pass(100);
    EXPECT_TRUE(fire->IsPlaying()) << "exactly 2.0 s is not more than 2.0 s";
    rig.Pass(100);
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_EQ(rig.ChannelOf(SOUND_SPEC_FIRE).secondsToPlay, -1.0f);
    EXPECT_NE(fire->GetPosition(), 0u) << "a stop keeps the position";

    // The replay rewinds to position 0. Thirty more passes are 3 s, still short of the track's 5
    // s, so with no limit it keeps playing.
    rig.Request(SOUND_SPEC_FIRE, 1);
    rig.Pass(0);
    EXPECT_TRUE(fire->IsPlaying());
    EXPECT_EQ(fire->GetPosition(), 0u) << "a new request plays the sound from its beginning";
    for (int i = 0; i < 30; ++i) rig.Pass(100);
    EXPECT_TRUE(fire->IsPlaying()) << "a play without a limit runs to its end";
}

TEST(SoundManagerTest, GameTimeStandsStillForATimedPlayWhilePaused) {
    SoundRig rig;
    rig.decoder.tracks[kEffectFiles[SOUND_SPEC_RAID]] = FakeTrack{{2, 44100}, FakeOggDecoder::Pcm(44100 * 5)};
    rig.Start();
    // The limit is 1 s of game time. While the clock is paused, 2 s of passes go by without ending
    // the play.
    rig.Request(SOUND_SPEC_RAID, 1, 0, 1.0f);
    rig.Pass(0);
    GameClock::Instance().Pause();
    // The device is not moved on, so only the time limit could end the play.
    for (int i = 0; i < 20; ++i) rig.Pass(100, false);
    EXPECT_TRUE(rig.BufferOf(SOUND_SPEC_RAID)->IsPlaying());
    GameClock::Instance().Resume();
    // After the resume, 1100 ms of game time is more than the 1 s limit, so the pass stops the
    // sound.
    rig.Pass(1100, false);
    EXPECT_FALSE(rig.BufferOf(SOUND_SPEC_RAID)->IsPlaying());
}

TEST(SoundManagerTest, LoopingStartsAreCountedAndOneStopTakesOneBack) {
    struct Case {
        const char* what;
        int starts;
        int stops;
        bool playingAfter;
    };
    // The first looping start counts nothing extra, so two starts fall silent at the first
    // stop, as one start does.
    const Case cases[] = {
        {"one start, one stop", 1, 1, false},
        {"two starts, one stop", 2, 1, false},
        {"three starts, one stop", 3, 1, true},
        {"three starts, two stops", 3, 2, false},
        {"a stop without a start", 0, 1, false},
    };
    for (const Case& c : cases) {
        SoundRig rig;
        rig.Start();
        // Loops are handled differently in the running state than when paused, so each case runs
        // in the running state.
        rig.engine.SetGameState(STATE_RUNNING);
        for (int i = 0; i < c.starts; ++i) rig.Request(SOUND_THRUST, 1, 1);
        rig.Pass();
        for (int i = 0; i < c.stops; ++i) rig.Request(SOUND_THRUST, 0);
        // A second pass after the stops is needed because a silent loop that is still counted
        // would be played again at the following pass. That second pass shows whether a count was
        // wrongly kept.
        rig.Pass();
        rig.Pass();
        EXPECT_EQ(rig.BufferOf(SOUND_THRUST)->IsPlaying(), c.playingAfter) << c.what;
        // However many stops arrive, the extra-loop count never goes below zero.
        EXPECT_GE(rig.ChannelOf(SOUND_THRUST).extraLoops, 0) << c.what;
    }
}

TEST(SoundManagerTest, AStoppedLoopStillAskedForIsPlayedAgainUnlessTheGameIsPaused) {
    SoundRig rig;
    rig.Start();
    rig.engine.SetGameState(STATE_RUNNING);
    rig.Request(SOUND_SPEC_LOOP_ENGAGED, 1, 1);
    rig.Request(SOUND_SPEC_LOOP_ENGAGED, 1, 1);
    rig.Pass();
    // Each looping start plays the buffer, so two starts count two plays.
    FakeSoundBuffer* loop = rig.BufferOf(SOUND_SPEC_LOOP_ENGAGED);
    ASSERT_EQ(loop->Plays(), 2);
    EXPECT_TRUE(loop->Looping());

    loop->Stop();  // as a buffer the device stopped on its own
    // While the game state is paused, a loop that stopped on its own stays silent.
    rig.engine.SetGameState(STATE_PAUSED);
    rig.Pass();
    EXPECT_FALSE(loop->IsPlaying());
    rig.engine.SetGameState(STATE_RUNNING);
    // Back in the running state, the loop still asked for is played again, making a third play.
    rig.Pass();
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(loop->Plays(), 3);
}

TEST(SoundManagerTest, TheThrustLoopEndsAtTheEndOfAMatchWhateverItsCount) {
    // One, two or four ships each start the thrust loop.
    for (int ships : {1, 2, 4}) {
        SoundRig rig;
        rig.Start();
        rig.engine.SetGameState(STATE_RUNNING);
        for (int i = 0; i < ships; ++i) rig.Request(SOUND_THRUST, 1, 1);
        rig.Pass();
        // The match ends: the state goes back to the menus, then the one stop is posted.
        rig.engine.SetGameState(STATE_IDLE);
        rig.Request(SOUND_THRUST, 0);
        // Five passes show that nothing plays the loop again later. Its count and its loop flag
        // are both cleared, however many ships started it.
        for (int i = 0; i < 5; ++i) rig.Pass();
        FakeSoundBuffer* thrust = rig.BufferOf(SOUND_THRUST);
        EXPECT_FALSE(thrust->IsPlaying()) << ships << " ships";
        EXPECT_EQ(rig.ChannelOf(SOUND_THRUST).extraLoops, 0) << ships << " ships";
        EXPECT_FALSE(rig.ChannelOf(SOUND_THRUST).looping) << ships << " ships";
    }
}

TEST(SoundManagerTest, APauseEndsTheThrustLoopAndHoldsOtherSharedLoopsUntilTheResume) {
    for (int thrusters : {1, 3}) {
        SoundRig rig;
        rig.Start();
        rig.engine.SetGameState(STATE_RUNNING);
        // One or three thrust loops, a loop asked for twice, and a loop asked for once.
        for (int i = 0; i < thrusters; ++i) rig.Request(SOUND_THRUST, 1, 1);
        rig.Request(SOUND_SPEC_LOOP_ENGAGED, 1, 1);
        rig.Request(SOUND_SPEC_LOOP_ENGAGED, 1, 1);  // a loop asked for twice
        rig.Request(SOUND_SPEC_GASTRO, 1, 1);        // a loop asked for once
        rig.Pass();
        FakeSoundBuffer* thrust = rig.BufferOf(SOUND_THRUST);
        FakeSoundBuffer* shared = rig.BufferOf(SOUND_SPEC_LOOP_ENGAGED);
        FakeSoundBuffer* single = rig.BufferOf(SOUND_SPEC_GASTRO);

        // The state changes before the event is posted, as the game does.
        rig.engine.SetGameState(STATE_PAUSED);
        rig.Post(GAME_PAUSED);
        for (int i = 0; i < 3; ++i) rig.Pass();
        EXPECT_FALSE(thrust->IsPlaying()) << thrusters;
        EXPECT_FALSE(shared->IsPlaying()) << thrusters;
        EXPECT_TRUE(rig.ChannelOf(SOUND_SPEC_LOOP_ENGAGED).looping) << "a held loop keeps its flag";
        EXPECT_TRUE(single->IsPlaying()) << "a loop asked for once is not held";

        rig.engine.SetGameState(STATE_RUNNING);
        rig.Post(GAME_RESUMED);
        for (int i = 0; i < 3; ++i) rig.Pass();
        // After the resume, only the loop that was held comes back. Thrust stays off with no count
        // left over, so no ship's thrust can come back by itself.
        EXPECT_FALSE(thrust->IsPlaying()) << thrusters << ": every ship's thrust went off at the pause";
        EXPECT_EQ(rig.ChannelOf(SOUND_THRUST).extraLoops, 0);
        EXPECT_TRUE(shared->IsPlaying()) << thrusters;
        EXPECT_TRUE(shared->Looping());
    }
}

TEST(SoundManagerTest, AThrustStartQueuedBeforeAPauseEndsWithIt) {
    SoundRig rig;
    rig.Start();
    rig.engine.SetGameState(STATE_RUNNING);
    // The start and the pause are queued before the same single pass, and the thrust must come out
    // of that pass silent.
    rig.Request(SOUND_THRUST, 1, 1);
    rig.engine.SetGameState(STATE_PAUSED);
    rig.Post(GAME_PAUSED);
    rig.Pass();
    EXPECT_FALSE(rig.BufferOf(SOUND_THRUST)->IsPlaying()) << "the pause's stop comes after the start it follows";
}

TEST(SoundManagerTest, CrashesSoundBySpeed) {
    struct Case {
        float vx, vy;
        int expected;  // 0: no sound
    };
    // These are speeds by magnitude. Speeds of 10 (including 6,8) are silent, 10.5 to 50 are
    // small, 60 and 100 are mid, and 150 is large. The edges therefore lie just above 10, between
    // 50 and 60, and between 100 and 150.
    const Case cases[] = {
        {40, 0, SOUND_CRASH_SMALL}, {0, -60, SOUND_CRASH_MID}, {90, 120, SOUND_CRASH_LARGE}, {10, 0, 0},
        {6, 8, 0},                  {50, 0, SOUND_CRASH_SMALL}, {100, 0, SOUND_CRASH_MID},   {10.5f, 0, SOUND_CRASH_SMALL},
    };
    for (const Case& c : cases) {
        SoundRig rig;
        rig.Start();
        // The host maps object 77 to ship 2, and the hit's first field names object 77.
        rig.host.shipOfObject[77] = 2;
        rig.host.shipVelocity[2] = Vec2{c.vx, c.vy};
        const WallHit hit{77, 5, 1};
        rig.Post(SHIP_CRASH, &hit);
        rig.Pass();
        for (int id : {SOUND_CRASH_SMALL, SOUND_CRASH_MID, SOUND_CRASH_LARGE}) {
            EXPECT_EQ(rig.BufferOf(id)->Plays(), id == c.expected ? 1 : 0) << c.vx << "," << c.vy << " id " << id;
        }
    }
}

TEST(SoundManagerTest, ACrashOfAnObjectThatIsNoShipIsSilent) {
    SoundRig rig;
    rig.Start();
    // Ship 0 is given a high speed, so a lookup that fell back to ship 0 would be heard.
    rig.host.shipVelocity[0] = Vec2{500, 0};
    const WallHit hit{12, 5, 1};  // object 12 is no ship
    rig.Post(SHIP_CRASH, &hit);
    // A crash event with no record at all must also stay silent.
    rig.Post(SHIP_CRASH);  // no record at all
    rig.Pass();
    EXPECT_EQ(rig.device.TotalPlays(), 0);
}

TEST(SoundManagerTest, EngineQuitStopsTheManagerRunning) {
    SoundRig rig;
    rig.Start();
    // The running flag clears on the broadcast itself, with no pass needed.
    rig.Post(ENGINE_QUIT);
    EXPECT_FALSE(rig.sound->IsRunning());
}

TEST(SoundManagerTest, CopyToSoundBufferWrapsAndRestoresALostBufferOnce) {
    fakes::FakeSoundDevice device;
    // The copy is checked on one 16-byte buffer made directly by the fake device.
    std::unique_ptr<platform::SoundBuffer> made = device.CreateBuffer({2, 44100}, 16);
    auto* buffer = static_cast<FakeSoundBuffer*>(made.get());
    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // 8 bytes written at offset 12 leave 4 bytes to the end. Bytes 1–4 go to 12–15, and bytes 5–8
    // wrap to 0–3.
    ASSERT_TRUE(CopyToSoundBuffer(*buffer, 12, bytes, 8));
    EXPECT_EQ(buffer->Data(), (std::vector<std::uint8_t>{5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));

    // A buffer that loses one lock is restored once, and the copy then succeeds.
    buffer->LoseNextLocks(1);
    EXPECT_TRUE(CopyToSoundBuffer(*buffer, 0, bytes, 4));
    EXPECT_EQ(buffer->Restores(), 1);
    // When two locks are lost, the single restore is used up and the copy fails. The restore count
    // is cumulative, so it reaches 2.
    buffer->LoseNextLocks(2);
    EXPECT_FALSE(CopyToSoundBuffer(*buffer, 4, bytes, 4)) << "only one restore is tried";
    EXPECT_EQ(buffer->Restores(), 2);
    buffer->FailLocks(true);
    EXPECT_FALSE(CopyToSoundBuffer(*buffer, 0, bytes, 4));
    // Byte 4 has been zero since the first copy, so it shows that neither failed copy wrote
    // anything.
    EXPECT_EQ(buffer->Data()[4], 0) << "a failed copy writes nothing";
}

TEST(SoundManagerTest, ALostEffectBufferIsRestoredWhileLoading) {
    // The first buffer made is crash_small's; it loses its memory once before the copy.
    class LosingDevice : public platform::SoundDevice {
    public:
        explicit LosingDevice(fakes::FakeSoundDevice& inner) : inner_(inner) {}
        bool Open() override { return inner_.Open(); }
        void Close() override { inner_.Close(); }
        std::unique_ptr<platform::SoundBuffer> CreateBuffer(const platform::PcmFormat& format,
                                                            std::uint32_t bytes) override {
            auto buffer = inner_.CreateBuffer(format, bytes);
            if (buffer && first_) static_cast<FakeSoundBuffer*>(buffer.get())->LoseNextLocks(1);
            first_ = false;
            return buffer;
        }

    private:
        fakes::FakeSoundDevice& inner_;
        bool first_ = true;
    };
    SoundRig rig;
    LosingDevice losing(rig.device);
    // Only loading is checked here, so no host is set and no level is posted.
    rig.sound = std::make_unique<SoundManager>(rig.engine, &losing, &rig.decoder);
    rig.sound->Init();
    FakeSoundBuffer* crash = rig.BufferOf(SOUND_CRASH_SMALL);
    EXPECT_EQ(crash->Restores(), 1);
    EXPECT_EQ(crash->Data(), FakeOggDecoder::Pcm(22050));
    // losing is declared after rig, so it would be destroyed before rig's destructor released the
    // manager.
    rig.sound.reset();  // before the device it plays on
}

// --- music and the stream ----------------------------------------------------------------------

class MusicRig : public SoundRig {
public:
    // The interface music as a track of the given length in frames (44100 Hz stereo).
    void InterfaceTrack(std::uint32_t frames) {
        // Keeps the track's bytes, so ring contents can be compared against them.
        track = FakeOggDecoder::Pcm(frames);
        decoder.tracks[SoundManager::kInterfaceMusic] = FakeTrack{{2, 44100}, track};
    }
    // Both helpers need the music channel to exist.
    const SoundChannel& Stream() { return ChannelOf(SOUND_MUSIC); }
    FakeSoundBuffer* Ring() { return BufferOf(SOUND_MUSIC); }
    // The ring's bytes [from, from + count) against the track's bytes from trackFrom.
    bool RingHolds(std::uint32_t from, std::uint32_t count, std::uint32_t trackFrom) {
        const std::vector<std::uint8_t> ring = Ring()->Data();
        // Does no bounds check, so callers keep from + count within the ring and trackFrom + count
        // within the track.
        return std::equal(ring.begin() + from, ring.begin() + from + count, track.begin() + trackFrom);
    }
    std::vector<std::uint8_t> track;
};

TEST(SoundManagerTest, TheStreamFillsThenRefillsAChunkAPassUpToTheThreshold) {
    MusicRig rig;
    // 0x600000 bytes is 1572864 frames, or about 35.67 s at 44100 Hz.
    rig.InterfaceTrack(0x600000 / kFrame);  // 6 MiB of PCM, about 35.7 s
    rig.Start();
    rig.Music(1, 1);
    rig.Pass(0, false);
    const SoundChannel& stream = rig.Stream();
    ASSERT_TRUE(stream.loaded);
    EXPECT_TRUE(stream.streaming);
    EXPECT_EQ(stream.buffer->Size(), SoundManager::kRingBytes);
    EXPECT_EQ(stream.decodedBytes, SoundManager::kFirstFillBytes);
    EXPECT_TRUE(rig.Ring()->IsPlaying());
    EXPECT_TRUE(rig.Ring()->Looping());
    // The load and the pass's own refill: the first fill and one chunk.
    EXPECT_EQ(stream.writeOffset, 0x120000u);
    EXPECT_EQ(stream.resumePosition, 0x120000u / kFrame);
    EXPECT_TRUE(rig.RingHolds(0, 0x120000, 0));
    EXPECT_FALSE(rig.decoder.IsOpen());

    // With the player standing still, refills go on while at most 3.75 MiB are queued.
    for (int i = 0; i < 40; ++i) rig.Pass(0, false);
    // Refills go on while the queued bytes stay at or below 0x3C0000. At 0x3C0000 one more chunk
    // is allowed and reaches 0x3E0000, where they stop.
    EXPECT_EQ(stream.writeOffset, 0x3E0000u) << "the queue never passes the threshold by more than a chunk";
    EXPECT_TRUE(rig.RingHolds(0, 0x3E0000, 0));
    EXPECT_EQ(stream.resumePosition, 0x3E0000u / kFrame);

    // The player moves on past 2 MiB: one chunk fills the rest of the ring, the next wraps.
    rig.Ring()->SetPosition(0x200000);
    rig.Pass(0, false);
    EXPECT_EQ(stream.writeOffset, 0u);
    rig.Pass(0, false);
    EXPECT_EQ(stream.writeOffset, 0x20000u) << "queued counts across the wrap";
    EXPECT_TRUE(rig.RingHolds(0, 0x20000, 0x400000)) << "the file goes on at the start of the ring";
    EXPECT_TRUE(rig.RingHolds(0x3E0000, 0x20000, 0x3E0000));
    // The refill reopens the track at byte 0x400000, which is frame 0x100000.
    EXPECT_EQ(rig.decoder.seeks.back(), 0x400000 / kFrame) << "each refill reopens the file where it left off";
}

TEST(SoundManagerTest, AChunkThatReachesTheRingsEndWrapsToItsStart) {
    MusicRig rig;
    // 1 MiB + 32 KiB: every ninth refill ends the track early, so later chunks no longer line
    // up with the ring's end.
    const std::uint32_t trackBytes = 0x108000;
    // The first pass writes the 0x100000 first fill. Its refill then finds only 0x8000 bytes left,
    // so it ends at 0x108000 and starts the track over.
    rig.InterfaceTrack(trackBytes / kFrame);
    rig.Start();
    rig.Music(1, 1);
    rig.Pass(0, false);
    const SoundChannel& stream = rig.Stream();
    EXPECT_EQ(stream.writeOffset, trackBytes);
    EXPECT_EQ(stream.resumePosition, 0u) << "the track ended within the refill";
    for (int i = 0; i < 40; ++i) rig.Pass(0, false);
    // From 0x108000, one loop of the track takes eight full chunks and one short one, adding
    // 0x108000 each time. Two loops reach 0x318000, and six more full chunks give 0x3D8000, past
    // 0x3C0000.
    ASSERT_EQ(stream.writeOffset, 0x3D8000u);
    rig.Ring()->SetPosition(0x200000);
    rig.Pass(0, false);
    rig.Pass(0, false);
    // The first pass writes 0x3D8000–0x3F8000. The second pass has a chunk that starts in the
    // middle of the track; it puts 0x8000 bytes at the ring's end and the other 0x18000 at the
    // ring's start.
    ASSERT_EQ(stream.writeOffset, 0x18000u) << "a chunk of 0x8000 bytes before the end and 0x18000 after";
    // Gapless: ring byte r holds stream byte r (r + the ring's size once wrapped) of the track
    // played over and over.
    const std::vector<std::uint8_t> ring = rig.Ring()->Data();
    for (std::uint32_t r = 0; r < SoundManager::kRingBytes; r += 2) {
        const std::uint32_t played = r < stream.writeOffset ? r + SoundManager::kRingBytes : r;
        ASSERT_EQ(ring[r], rig.track[played % trackBytes]) << r;
        ASSERT_EQ(ring[r + 1], rig.track[played % trackBytes + 1]) << r;
    }
}

TEST(SoundManagerTest, ATrackShorterThanTheFirstFillLoopsWithoutAGap) {
    MusicRig rig;
    rig.InterfaceTrack(0x40000 / kFrame);  // 256 KiB, about 1.5 s
    rig.Start();
    rig.Music(1, 1);
    rig.Pass(0, false);
    const SoundChannel& stream = rig.Stream();
    // The 0x40000-byte track is smaller than the first fill, so start-up decodes all of it.
    EXPECT_EQ(stream.decodedBytes, 0x40000u) << "decoded whole at load";
    EXPECT_EQ(stream.writeOffset, 0x40000u) << "the first refill decodes nothing";
    EXPECT_EQ(stream.resumePosition, 0u) << "and starts the file again";
    rig.Pass(0, false);
    rig.Pass(0, false);
    // Two full chunks from the track's start bring the write offset to 0x80000.
    EXPECT_EQ(stream.writeOffset, 0x80000u);
    EXPECT_TRUE(rig.RingHolds(0, 0x40000, 0));
    EXPECT_TRUE(rig.RingHolds(0x40000, 0x40000, 0)) << "the track again, straight after itself";
    // The second chunk ends exactly at the track's end. This pass then writes nothing and only
    // sets the resume point back to 0.
    EXPECT_EQ(stream.resumePosition, 0x40000u / kFrame) << "a full chunk does not know the track ended";
    rig.Pass(0, false);
    EXPECT_EQ(stream.resumePosition, 0u);
    rig.Pass(0, false);
    EXPECT_TRUE(rig.RingHolds(0x80000, 0x20000, 0));
}

TEST(SoundManagerTest, TheInterfaceMusicRestartsFromItsBeginningAtEveryRequest) {
    MusicRig rig;
    rig.InterfaceTrack(0x600000 / kFrame);
    rig.Start();
    rig.Music(1, 1);
    // Ten passes of 100 ms move the ring's read position on from 0.
    for (int i = 0; i < 10; ++i) rig.Pass(100);
    EXPECT_GT(rig.Ring()->GetPosition(), 0u);
    rig.Music(1, 1);
    rig.Pass(0, false);
    // A new request frees the old ring before it makes a new one, so the count is back to 28. The
    // new stream starts at position 0 with the usual 0x120000 written, and is played once.
    EXPECT_EQ(rig.device.Buffers().size(), 28u) << "the old stream is gone";
    EXPECT_EQ(rig.Ring()->GetPosition(), 0u);
    EXPECT_EQ(rig.Stream().writeOffset, 0x120000u);
    EXPECT_TRUE(rig.RingHolds(0, 0x120000, 0));
    EXPECT_EQ(rig.Ring()->Plays(), 1);
}

TEST(SoundManagerTest, AStopOfEitherKindStopsWhateverMusicPlays) {
    for (std::uint8_t interface : {0, 1}) {
        MusicRig rig;
        rig.InterfaceTrack(10000);
        rig.Start();
        rig.Music(1, 1);
        rig.Pass();
        ASSERT_NE(rig.sound->GetChannelOf(SOUND_MUSIC), -1);
        const int channel = rig.sound->GetChannelOf(SOUND_MUSIC);
        // Either kind of stop unloads the channel and frees its ring, leaving the 27 effect
        // buffers.
        rig.Music(0, interface);
        rig.Pass();
        EXPECT_EQ(rig.sound->GetChannelOf(SOUND_MUSIC), -1) << int(interface);
        EXPECT_FALSE(rig.sound->GetChannel(channel).loaded);
        EXPECT_EQ(rig.device.Buffers().size(), 27u);
        rig.Music(0, interface);
        rig.Pass();  // stopping no music is harmless
    }
}

TEST(SoundManagerTest, MatchMusicIsOneOfTheListedTracks) {
    MusicRig rig;
    // Only .ogg files directly in the music folder are listed, whatever the case of the extension,
    // and in name order. The text file and the file in the Interface subfolder are left out. The
    // file contents are only there to be listed; the decoder supplies the PCM by path.
    rig.folder.Write("data/sound/music/b_track.ogg", "b");
    rig.folder.Write("data/sound/music/a_track.OGG", "a");
    rig.folder.Write("data/sound/music/notes.txt", "-");
    rig.folder.Write("data/sound/music/Interface/InterfaceMusic.ogg", "i");
    rig.decoder.tracks["./data/sound/music/a_track.OGG"] = FakeTrack{{2, 44100}, FakeOggDecoder::Pcm(5000)};
    rig.decoder.tracks["./data/sound/music/b_track.ogg"] = FakeTrack{{2, 44100}, FakeOggDecoder::Pcm(6000)};
    rig.Start();
    EXPECT_EQ(rig.sound->GetMusicFiles(),
              (std::vector<std::string>{"./data/sound/music/a_track.OGG", "./data/sound/music/b_track.ogg"}));
    bool heard[2] = {false, false};
    for (int i = 0; i < 40; ++i) {
        rig.Music(1, 0);
        rig.Pass();
        const std::string file = rig.sound->GetSoundFile(SOUND_MUSIC);
        ASSERT_TRUE(file == rig.sound->GetMusicFiles()[0] || file == rig.sound->GetMusicFiles()[1]) << file;
        heard[file == rig.sound->GetMusicFiles()[1]] = true;
        // Both tracks are shorter than the first fill, so each is decoded whole: 5000 × 4 = 20000
        // bytes and 6000 × 4 = 24000 bytes.
        EXPECT_EQ(rig.Stream().decodedBytes, file.find("a_track") != std::string::npos ? 20000u : 24000u);
        EXPECT_TRUE(rig.Ring()->IsPlaying());
        EXPECT_EQ(rig.device.Buffers().size(), 28u) << "one stream at a time";
    }
    EXPECT_TRUE(heard[0] && heard[1]) << "the track is drawn at random";
}

TEST(SoundManagerTest, WithNoMatchTracksTheMatchPlaysWhatTheMenusPlayed) {
    {
        // With no match tracks and no music ever started, a match request starts nothing.
        MusicRig rig;
        rig.InterfaceTrack(10000);
        rig.Start();
        rig.Music(1, 0);
        rig.Pass();
        EXPECT_EQ(rig.sound->GetChannelOf(SOUND_MUSIC), -1) << "no music was ever started";
    }
    {
        MusicRig rig;
        rig.InterfaceTrack(10000);
        rig.Start();
        rig.Music(1, 1);
        rig.Pass();
        // The stop and the match request share one pass. The match request then plays the
        // interface file again.
        rig.Music(0, 0);
        rig.Music(1, 0);
        rig.Pass();
        EXPECT_EQ(rig.sound->GetSoundFile(SOUND_MUSIC), SoundManager::kInterfaceMusic);
        EXPECT_TRUE(rig.Ring()->IsPlaying());
    }
}

TEST(SoundManagerTest, MusicAtLevelZeroLoadsButStaysSilent) {
    MusicRig rig;
    rig.InterfaceTrack(10000);
    rig.Start(10, 0);
    rig.Music(1, 1);
    rig.Pass();
    ASSERT_NE(rig.Ring(), nullptr);
    // The ring is made and filled, but never played at music level 0.
    EXPECT_EQ(rig.Ring()->Plays(), 0);
}

TEST(SoundManagerTest, MusicThatWillNotLoadLeavesTheSlotEmptyAndTheNextRequestTriesAgain) {
    MusicRig rig;
    rig.Start();
    // No interface track exists yet, so the load fails and the log names the file.
    rig.Music(1, 1);
    rig.Pass();
    EXPECT_EQ(rig.sound->GetChannelOf(SOUND_MUSIC), -1);
    EXPECT_NE(rig.folder.Read("logs/GameLog.txt").find("InterfaceMusic.ogg"), std::string::npos);
    // With the track now present, the next request loads it, so no failure is remembered.
    rig.InterfaceTrack(10000);
    rig.Music(1, 1);
    rig.Pass();
    EXPECT_NE(rig.sound->GetChannelOf(SOUND_MUSIC), -1);
}

TEST(SoundManagerTest, ARefillThatCannotReopenOrSeekWritesNothingAndTheNextPassTriesAgain) {
    MusicRig rig;
    rig.InterfaceTrack(0x600000 / kFrame);
    rig.Start();
    rig.Music(1, 1);
    rig.Pass(0, false);
    const std::uint32_t written = rig.Stream().writeOffset;

    // A refill whose seek fails writes nothing and leaves the write offset where it was.
    rig.decoder.tracks[SoundManager::kInterfaceMusic].failSeek = true;
    rig.Pass(0, false);
    EXPECT_EQ(rig.Stream().writeOffset, written);
    EXPECT_FALSE(rig.decoder.IsOpen()) << "the decoder is cleared after a failed seek";

    // With the file gone, the refill cannot reopen it. The ring keeps playing what it already
    // holds.
    auto kept = rig.decoder.tracks.extract(SoundManager::kInterfaceMusic);  // the file is gone
    rig.Pass(0, false);
    EXPECT_EQ(rig.Stream().writeOffset, written);
    EXPECT_TRUE(rig.Ring()->IsPlaying()) << "the ring plays on";

    kept.mapped().failSeek = false;
    rig.decoder.tracks.insert(std::move(kept));
    // Once the file is back, exactly one chunk is written. It continues the track without a gap
    // from the stored resume point.
    rig.Pass(0, false);
    EXPECT_EQ(rig.Stream().writeOffset, written + SoundManager::kChunkBytes);
    EXPECT_TRUE(rig.RingHolds(0, written + SoundManager::kChunkBytes, 0)) << "it goes on where it left off";
}

TEST(SoundManagerTest, ADecodingErrorInATrackEndsTheRefillWhereItHappened) {
    MusicRig rig;
    rig.InterfaceTrack(0x600000 / kFrame);
    // The fault lies at 0x110000: 0x10000 bytes into the first refill, which begins at 0x100000.
    rig.decoder.tracks[SoundManager::kInterfaceMusic].failReadAt = 0x110000;
    rig.Start();
    rig.Music(1, 1);
    for (int i = 0; i < 5; ++i) rig.Pass(0, false);
    // The refill keeps the bytes up to the fault. Later passes resume at the fault and add nothing
    // more.
    EXPECT_EQ(rig.Stream().writeOffset, 0x110000u);
    EXPECT_EQ(rig.Stream().resumePosition, 0x110000u / kFrame) << "not taken for the end of the track";
    EXPECT_FALSE(rig.decoder.IsOpen());
}

TEST(SoundManagerTest, RequestsAreCarriedOutMusicFirstThenPausesThenSounds) {
    MusicRig rig;
    rig.InterfaceTrack(10000);
    rig.Start();
    rig.engine.SetGameState(STATE_RUNNING);
    // The loop is started twice, so two plays.
    rig.Request(SOUND_SPEC_LOOP_ENGAGED, 1, 1);
    rig.Request(SOUND_SPEC_LOOP_ENGAGED, 1, 1);
    rig.Pass();
    // Posted in the opposite order: the resume and the music still come before the sound.
    rig.Request(SOUND_SPEC_LOOP_ENGAGED, 0);
    rig.Post(GAME_RESUMED);
    rig.Music(1, 1);
    // Update is called on its own, so no time passes.
    rig.sound->Update();
    EXPECT_NE(rig.sound->GetChannelOf(SOUND_MUSIC), -1);
    FakeSoundBuffer* loop = rig.BufferOf(SOUND_SPEC_LOOP_ENGAGED);
    // The resume plays the loop a third time, then the earlier stop silences it, within this one
    // update.
    EXPECT_FALSE(loop->IsPlaying()) << "the resume played it again before the stop came";
    EXPECT_EQ(loop->Plays(), 3);
}

}  // namespace
