#pragma once
// The game's sound: 27 effects decoded whole at start-up and the music streamed from its file,
// all played on the platform's sound device. The rest of the game never calls it: it posts
// events, which the manager turns into requests on three queues on the main thread; the sound
// thread carries them out, keeps the channels and refills the music every 100 ms (Update).
// Only crash sounds and volume changes are worked out at once, on the main thread.
//
// Threads: OnEvent and Init run on the main thread, Update on the sound thread. The queues have
// a lock of their own; the channels, the file tables and the decoder share another; the levels
// and the running flag are atomic.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "common/PlayerFile.h"
#include "engine/media/SoundChannel.h"
#include "interfaces/EventListener.h"
#include "interfaces/EventRecords.h"
#include "interfaces/SoundId.h"
#include "platform/OggDecoder.h"
#include "platform/SoundDevice.h"

class GameEngine;
class HostInterface;

class SoundManager final : public EventListener {
public:
    static constexpr int kChannelCount = 32;
    static constexpr int kLastEffect = SOUND_MENU_BACK;
    static constexpr std::uint32_t kEffectLimitBytes = 0x400000;   // longer effects are cut here
    static constexpr std::uint32_t kRingBytes = 0x400000;          // a stream's looping buffer
    static constexpr std::uint32_t kFirstFillBytes = 0x100000;     // decoded when a stream loads
    static constexpr std::uint32_t kRefillThresholdBytes = 0x3C0000;  // refill only at or below this queued
    static constexpr std::uint32_t kChunkBytes = 0x20000;          // most decoded by one refill
    static constexpr const char* kMusicFolder = "./data/sound/music";
    static constexpr const char* kInterfaceMusic = "./data/sound/music/Interface/InterfaceMusic.ogg";
    static constexpr const char* kVolumeFile = "./data/players/volume_settings.xml";

    // Opens the device (none, or one that fails: silent from then on, without a message) and
    // joins the event dispatcher. Both platform pieces must outlive the manager.
    SoundManager(GameEngine& engine, platform::SoundDevice* device, platform::OggDecoder* decoder);
    ~SoundManager() override;  // Shutdown, then leaves the dispatcher
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Start-up on the main thread while the sound thread already runs: lists the match tracks,
    // registers the effects, reads the levels and loads effects 1 to 27 in order. No music yet.
    void Init();
    // Queues requests; works out crash sounds and level changes at once. Main thread.
    void OnEvent(const GameEvent& event) override;
    // One pass of the sound thread: music, pause and sound requests, oldest first, then every
    // channel's care and the music refill.
    void Update();
    // Frees every channel and releases the device. Call with no pass running.
    void Shutdown();
    // Where a crashing ship's speed is asked: the engine's host interface, unless a test hands
    // in another. Null makes crashes silent.
    void SetHost(HostInterface* host) { host_ = host; }

    bool IsRunning() const { return running_; }  // false once ENGINE_QUIT was heard
    bool IsReady() const;                        // the device is usable
    int GetMusicVolume() const { return musicLevel_; }
    int GetSfxVolume() const { return sfxLevel_; }
    // Whether the volume file holds the levels since their last change; false after a change
    // whose file could not be written (the change lasts until the game ends), and then why.
    bool AreLevelsKept() const { return levelsSaved_.kept; }
    const std::string& WhyLevelsNotKept() const { return levelsSaved_.why; }

    // The buffer volume of a level 1..10 in hundredths of a decibel, (int)((10 log10 L - 10) x 1000):
    // 10 is full volume, 1 silence. Level 0 is not a volume: nothing plays at all.
    static int LevelToHundredthsOfDb(int level);

    // Inspection for the options screen, diagnostics and tests.
    int GetChannelOf(int soundId) const;             // the channel a sound is loaded on, -1 for none
    std::string GetSoundFile(int soundId) const;     // "" for none
    std::vector<std::string> GetMusicFiles() const;  // the match tracks
    // A channel's record; read it only while no pass runs (tests drive Update themselves).
    const SoundChannel& GetChannel(int channel) const { return channels_[channel]; }

private:
    // A sound request as queued. endLoop: a stop that ends a loop whatever its count (match
    // end and pause), where an ordinary stop takes back one looping start.
    struct QueuedSound {
        SoundRequest request;
        bool endLoop = false;
    };

    // Everything below runs with mutex_ held, on the sound thread or inside Init.
    bool CreateDevice();
    void ResetChannels();
    void RegisterEffects();
    void LoadSound(int soundId, bool streaming);
    int LoadChannel(const std::string& file, bool streaming);
    void PlayChannel(bool isEffect, int channel, bool loop);
    void StartChannel(bool isEffect, int channel, bool loop);
    void ReleaseChannel(int channel);
    void StopChannel(int channel);
    void EndLoop(int channel);
    void FreeChannel(int channel);
    void FreeAllChannels();
    bool UpdateChannel(int channel);
    void PauseLooping();
    void ResumeLooping();
    void HandleSoundRequest(const SoundRequest& request);
    void HandleMusicRequest(const MusicRequest& request);
    void PlayMatchMusic();
    void PlayInterfaceMusic();
    void StartMusicChannel();
    void StopMusic();
    void PickRandomTrack();
    void LoadCurrentTrack();
    void RefillStream(int channel);
    void ListMusicFiles(const std::string& folder, std::vector<std::string>& list);
    int ChannelOf(int soundId) const;

    // Main thread.
    void QueueCrashSound(int speedClass);
    void QueueSound(const QueuedSound& sound);
    void CrashSound(const GameEvent& event);
    void SetSfxVolume(int level);
    void SetMusicVolume(int level);
    void ReadLevels();
    void SaveLevels();

    GameEngine& engine_;
    HostInterface* host_ = nullptr;
    platform::SoundDevice* device_;
    platform::OggDecoder* decoder_;
    bool ready_ = false;
    bool deviceCreated_ = false;

    mutable std::mutex mutex_;  // channels, file tables, track list, decoder
    std::array<SoundChannel, kChannelCount> channels_;
    std::vector<std::string> musicFiles_;
    std::map<int, std::string> soundFiles_;  // SOUND_MUSIC holds the current music file
    std::map<int, int> soundChannels_;       // -1 = not loaded
    int currentTrack_ = 0;
    // The sound thread draws its tracks from a generator of its own: a draw from the process's
    // rand() at whatever moment the thread runs would shift every later draw of the game, so a
    // seeded match would no longer play the same twice.
    std::minstd_rand trackDraw_;

    std::atomic<int> musicLevel_{0};
    std::atomic<int> sfxLevel_{0};
    SaveAnswer levelsSaved_;  // main thread only

    std::mutex queueMutex_;
    std::deque<MusicRequest> musicRequests_;
    std::deque<bool> pauseRequests_;  // true pause, false resume
    std::deque<QueuedSound> soundRequests_;

    std::atomic<bool> running_{true};
};

// Copies count bytes into the buffer at offset, wrapping to its start; a lost buffer is
// restored and locked once more. False when the lock or the unlock fails.
bool CopyToSoundBuffer(platform::SoundBuffer& buffer, std::uint32_t offset, const std::uint8_t* bytes,
                       std::uint32_t count);
