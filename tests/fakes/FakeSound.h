#pragma once
// The sound platform in memory: a device whose buffers play in virtual time (Advance), and a
// decoder serving PCM tracks by path. Both can fail on demand.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/OggDecoder.h"
#include "platform/SoundDevice.h"

namespace fakes {

class FakeSoundDevice;

// A buffer's state sits behind the device's lock, so a test may read it while the sound thread
// plays; the accessors take the lock.
class FakeSoundBuffer final : public platform::SoundBuffer {
public:
    FakeSoundBuffer(FakeSoundDevice& device, const platform::PcmFormat& format, std::uint32_t bytes);
    ~FakeSoundBuffer() override;

    std::uint32_t Size() const override { return static_cast<std::uint32_t>(data_.size()); }
    platform::LockResult Lock(std::uint32_t offset, std::uint32_t bytes, platform::LockedRegion& region) override;
    bool Unlock() override;
    bool Restore() override;
    void Play(bool loop) override;
    void Stop() override;
    bool IsPlaying() override;
    void SetPosition(std::uint32_t byte) override;
    std::uint32_t GetPosition() override;
    void SetVolume(int hundredthsOfDb) override;

    // What the test reads and arranges.
    platform::PcmFormat Format() const { return format_; }
    std::vector<std::uint8_t> Data() const;
    bool Looping() const;
    int Volume() const;  // the last volume set, hundredths of a decibel
    int Plays() const;
    int Stops() const;
    int Restores() const;
    void LoseNextLocks(int count);  // the next count locks answer BufferLost
    void FailLocks(bool fail);      // every lock answers Failed

private:
    friend class FakeSoundDevice;
    FakeSoundDevice& device_;
    platform::PcmFormat format_;
    std::vector<std::uint8_t> data_;
    std::uint32_t position_ = 0;
    bool playing_ = false;
    bool looping_ = false;
    bool locked_ = false;
    int volume_ = 0;
    int plays_ = 0;
    int stops_ = 0;
    int restores_ = 0;
    int lostLocks_ = 0;
    bool failLocks_ = false;
};

class FakeSoundDevice final : public platform::SoundDevice {
public:
    bool Open() override;
    void Close() override;
    std::unique_ptr<platform::SoundBuffer> CreateBuffer(const platform::PcmFormat& format,
                                                        std::uint32_t bytes) override;

    // Plays every playing buffer on by ms: a one-shot that reaches its end stops and goes back
    // to position 0, a loop wraps.
    void Advance(int ms);
    std::vector<FakeSoundBuffer*> Buffers() const;  // the live buffers in the order made
    int TotalPlays() const;                          // Play calls on every buffer ever made

    bool openSucceeds = true;  // set before the sound manager is made
    int Opens() const;
    int Closes() const;

private:
    friend class FakeSoundBuffer;
    mutable std::recursive_mutex mutex_;
    std::vector<FakeSoundBuffer*> live_;
    int opens_ = 0;
    int closes_ = 0;
    int retiredPlays_ = 0;
};

// One decodable track: its format and PCM, and the faults it shows.
struct FakeTrack {
    platform::PcmFormat format{2, 44100};
    std::vector<std::uint8_t> pcm;
    long failReadAt = -1;  // the byte where reading fails (negative result); -1 never
    bool failSeek = false;
};

class FakeOggDecoder final : public platform::OggDecoder {
public:
    bool Open(const std::string& path) override;
    platform::PcmFormat Format() override;
    long Read(std::uint8_t* destination, int bytes) override;  // at most 4096 bytes a call, as vorbisfile
    bool Seek(std::int64_t frame) override;
    std::int64_t Tell() override;
    void Clear() override;

    // PCM of frames frames where every 16-bit sample is distinct within 32768 samples, so a test
    // can tell which part of a track landed where.
    static std::vector<std::uint8_t> Pcm(std::uint32_t frames, int channels = 2);

    std::map<std::string, FakeTrack> tracks;  // by path, as the manager asks for it
    bool openDiskFiles = false;  // a path not in tracks that exists on disk opens as 0.1 s of a tone
    bool IsOpen() const { return open_; }
    int opens = 0;    // successful opens
    int clears = 0;   // clears of an open stream
    std::vector<std::int64_t> seeks;

private:
    FakeTrack diskTrack_;
    const FakeTrack* track_ = nullptr;
    bool open_ = false;
    std::uint32_t position_ = 0;  // bytes
};

}  // namespace fakes
