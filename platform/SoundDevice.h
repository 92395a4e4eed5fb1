#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// The layout of a buffer's samples: always 16-bit signed little-endian, interleaved.
struct PcmFormat {
    int channels = 2;
    int rate = 44100;  // frames per second

    int BlockAlign() const { return 2 * channels; }  // bytes per frame
};

enum class LockResult {
    Ok,
    BufferLost,  // the memory was taken away; Restore and lock again
    Failed,
};

// The one or two parts of a locked byte range: the second is the wrap-around at the start of
// the buffer and is empty when the range does not reach the end.
struct LockedRegion {
    std::uint8_t* first = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint8_t* second = nullptr;
    std::uint32_t secondBytes = 0;
};

// One voice of the mixer: a block of PCM that plays once or in a loop at its own volume.
// Destroying it silences and releases it. Every operation may be called from any one thread at
// a time while the mixer plays the others.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    virtual std::uint32_t Size() const = 0;  // bytes

    // Locks bytes [offset, offset + bytes) for writing, wrapping past the end to the start;
    // bytes may be at most Size. After Ok the caller writes the region and calls Unlock.
    virtual LockResult Lock(std::uint32_t offset, std::uint32_t bytes, LockedRegion& region) = 0;
    virtual bool Unlock() = 0;
    virtual bool Restore() = 0;  // after BufferLost; true when the memory is back

    // Play starts from the current position. A buffer played once stops at its end and goes
    // back to position 0; a looping one wraps. Stop keeps the position, so Play resumes.
    virtual void Play(bool loop) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual void SetPosition(std::uint32_t byte) = 0;
    virtual std::uint32_t GetPosition() = 0;  // the play cursor in bytes, a whole frame

    // Attenuation in hundredths of a decibel: 0 is full volume, -10000 and below silence.
    virtual void SetVolume(int hundredthsOfDb) = 0;
};

// The sound output: opens once, then makes buffers that all sound together.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // False when there is no usable output; the game then plays nothing and says nothing.
    virtual bool Open() = 0;
    // Every buffer must be gone first.
    virtual void Close() = 0;
    // A silent buffer of the given size; null when it cannot be made (no device, no bytes, a
    // format the mixer cannot play).
    virtual std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, std::uint32_t bytes) = 0;
};

}  // namespace platform
