#pragma once
// The sound device on SDL2: one audio stream, 16-bit stereo at 44100 Hz, fed by our own mixer
// in SDL's audio callback. Every buffer is a voice of that mixer with its own format, volume,
// position and loop flag. Only platform/sdl sees SDL.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/SoundDevice.h"

namespace platform::sdl {

class SdlSoundBuffer;

class SdlSoundDevice final : public SoundDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    SdlSoundDevice() = default;
    ~SdlSoundDevice() override;  // closes the stream if it is still open
    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    // Brings up SDL's audio subsystem and opens the default output; false when either fails.
    bool Open() override;
    void Close() override;
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, std::uint32_t bytes) override;

    // Sums every playing voice into frames of interleaved stereo output. The audio callback
    // calls it with the device locked; tests call it directly on a device that is not open.
    void Mix(std::int16_t* output, int frames);

private:
    friend class SdlSoundBuffer;
    void LockMixer();
    void UnlockMixer();
    void Attach(SdlSoundBuffer* voice);
    void Detach(SdlSoundBuffer* voice);

    std::uint32_t device_ = 0;  // SDL's audio device id; 0 while closed
    bool subsystem_ = false;
    std::vector<SdlSoundBuffer*> voices_;  // changed and read only with the mixer locked
    std::vector<float> accumulator_;
};

}  // namespace platform::sdl
