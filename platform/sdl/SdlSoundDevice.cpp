/*
 * Plays any number of PCM buffers through one SDL audio stream by mixing them in SDL's audio
 * callback. Open starts the stream, and CreateBuffer makes voices that register themselves with
 * the device. The callback's Mix sums each voice's MixInto into a float accumulator, then clamps
 * the sum to 16-bit stereo. Voice state and the voice list are touched only under LockMixer, which
 * is SDL's device lock, so game threads and the callback take turns.
 */
#include "platform/sdl/SdlSoundDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sdl {

// One voice. Its state is touched by the game's threads and by the audio callback, always with
// the mixer locked; a Lock holds the mixer until Unlock so the callback never reads half-written
// samples.
class SdlSoundBuffer final : public SoundBuffer {
public:
    // samples_ rounds an odd byte count up to whole 16-bit words so Lock can expose every byte;
    // step_ is 0.5 for a 22050 Hz buffer, so each source frame spans two output frames.
    SdlSoundBuffer(SdlSoundDevice& device, const PcmFormat& format, std::uint32_t bytes)
        : device_(device), format_(format), bytes_(bytes), samples_((bytes + 1) / 2, 0),
          frames_(bytes / static_cast<std::uint32_t>(format.BlockAlign())),
          step_(static_cast<double>(format.rate) / SdlSoundDevice::kRate) {
        device_.Attach(this);
    }
    ~SdlSoundBuffer() override { device_.Detach(this); }

    std::uint32_t Size() const override { return bytes_; }

    LockResult Lock(std::uint32_t offset, std::uint32_t bytes, LockedRegion& region) override {
        // The region may wrap: with bytes_ 1000, offset 800 and bytes 400, the first part is 200
        // bytes at offset 800 and the second is 200 bytes from the start. The mixer stays locked
        // until Unlock, so the callback waits while the caller writes.
        if (offset >= bytes_ || bytes > bytes_) return LockResult::Failed;
        device_.LockMixer();
        auto* base = reinterpret_cast<std::uint8_t*>(samples_.data());
        region.first = base + offset;
        region.firstBytes = std::min(bytes, bytes_ - offset);
        region.secondBytes = bytes - region.firstBytes;
        region.second = region.secondBytes ? base : nullptr;
        locked_ = true;
        return LockResult::Ok;
    }

    bool Unlock() override {
        // An Unlock without a Lock returns false and leaves the mixer alone.
        if (!locked_) return false;
        locked_ = false;
        device_.UnlockMixer();
        return true;
    }

    bool Restore() override { return true; }  // nothing here is ever taken away

    void Play(bool loop) override {
        // Guard unlocks on every return, including the early one for an empty buffer.
        Guard guard(device_);
        if (frames_ == 0) return;
        playing_ = true;
        looping_ = loop;
    }

    void Stop() override {
        Guard guard(device_);
        playing_ = false;
    }

    bool IsPlaying() override {
        Guard guard(device_);
        return playing_;
    }

    void SetPosition(std::uint32_t byte) override {
        Guard guard(device_);
        const std::uint32_t frame = byte / static_cast<std::uint32_t>(format_.BlockAlign());
        // A byte past the end restarts the voice from frame 0.
        position_ = frame < frames_ ? frame : 0;
    }

    std::uint32_t GetPosition() override {
        Guard guard(device_);
        // Any fraction of a frame left by resampling is dropped.
        return static_cast<std::uint32_t>(position_) * static_cast<std::uint32_t>(format_.BlockAlign());
    }

    void SetVolume(int hundredthsOfDb) override {
        Guard guard(device_);
        // The gain is 10^(hundredths/2000), so -600 gives about 0.50; -10000 or less is silence.
        gain_ = hundredthsOfDb <= -10000 ? 0.0f : static_cast<float>(std::pow(10.0, hundredthsOfDb / 2000.0));
    }

    // Adds this voice into frames of stereo; the mixer is locked.
    void MixInto(float* out, int frames) {
        if (!playing_ || frames_ == 0) return;
        const int channels = format_.channels;
        // The loop stops when a one-shot ends partway, so the frames after it get nothing from
        // this voice.
        for (int i = 0; i < frames && playing_; ++i) {
            const auto frame = static_cast<std::uint32_t>(position_);
            const float fraction = static_cast<float>(position_ - frame);
            std::uint32_t next = frame + 1;
            // At the last frame a looping voice interpolates toward frame 0, and a one-shot
            // repeats its last sample.
            if (next >= frames_) next = looping_ ? 0 : frame;
            for (int c = 0; c < SdlSoundDevice::kChannels; ++c) {
                // A mono source feeds both output channels.
                const int source = channels == 1 ? 0 : c;
                const float a = samples_[frame * channels + source];
                const float b = samples_[next * channels + source];
                out[i * SdlSoundDevice::kChannels + c] += gain_ * (a + (b - a) * fraction);
            }
            position_ += step_;
            if (position_ >= frames_) {
                if (looping_) {
                    // With 100 frames, a position of 100.5 wraps to 0.5.
                    position_ = std::fmod(position_, static_cast<double>(frames_));
                } else {
                    playing_ = false;  // a one-shot ends where it began, ready to play again
                    position_ = 0.0;
                }
            }
        }
    }

private:
    struct Guard {
        explicit Guard(SdlSoundDevice& d) : device(d) { device.LockMixer(); }
        ~Guard() { device.UnlockMixer(); }
        SdlSoundDevice& device;
    };

    SdlSoundDevice& device_;
    PcmFormat format_;
    std::uint32_t bytes_;
    std::vector<std::int16_t> samples_;  // host order; the PCM we are given is little-endian, as the host
    std::uint32_t frames_;
    double step_;        // source frames per output frame
    double position_ = 0.0;
    float gain_ = 1.0f;
    bool playing_ = false;
    bool looping_ = false;
    bool locked_ = false;
};

namespace {
void AudioCallback(void* userdata, Uint8* stream, int length) {
    auto* device = static_cast<SdlSoundDevice*>(userdata);
    // The length is in bytes, and each stereo frame is 4 bytes, so 4096 bytes is 1024 frames.
    device->Mix(reinterpret_cast<std::int16_t*>(stream),
                length / static_cast<int>(sizeof(std::int16_t) * SdlSoundDevice::kChannels));
}
}  // namespace

SdlSoundDevice::~SdlSoundDevice() { Close(); }

bool SdlSoundDevice::Open() {
    // Opening again while open keeps the current stream.
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always
    // writes the format above.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        // The subsystem is released on this failure so each init is matched by one quit.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    subsystem_ = true;
    device_ = id;
    // Unpausing starts the callback.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

// Each step is skipped when already undone, so Close may run twice, and it runs again from the
// destructor.
void SdlSoundDevice::Close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

std::unique_ptr<SoundBuffer> SdlSoundDevice::CreateBuffer(const PcmFormat& format, std::uint32_t bytes) {
    if (format.channels < 1 || format.channels > 2 || format.rate <= 0) return nullptr;
    // A buffer smaller than one frame is refused.
    if (bytes < static_cast<std::uint32_t>(format.BlockAlign())) return nullptr;
    return std::make_unique<SdlSoundBuffer>(*this, format, bytes);
}

void SdlSoundDevice::Mix(std::int16_t* output, int frames) {
    const std::size_t samples = static_cast<std::size_t>(frames) * kChannels;
    // The accumulator is zeroed each call, and it grows to the largest request seen.
    accumulator_.assign(samples, 0.0f);
    for (SdlSoundBuffer* voice : voices_) voice->MixInto(accumulator_.data(), frames);
    for (std::size_t i = 0; i < samples; ++i) {
        // Floats keep the sum unclipped until this point: two voices at 30000 each give 60000,
        // which is written as 32767.
        const float value = std::clamp(std::nearbyint(accumulator_[i]), -32768.0f, 32767.0f);
        output[i] = static_cast<std::int16_t>(value);
    }
}

void SdlSoundDevice::LockMixer() {
    // While closed nothing locks, so tests can call Mix directly without a stream.
    if (device_) SDL_LockAudioDevice(device_);
}

void SdlSoundDevice::UnlockMixer() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlSoundDevice::Attach(SdlSoundBuffer* voice) {
    LockMixer();
    voices_.push_back(voice);
    UnlockMixer();
}

void SdlSoundDevice::Detach(SdlSoundBuffer* voice) {
    LockMixer();
    // Removal happens under the lock, so once a voice's destructor returns the callback never
    // reaches it again.
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
    UnlockMixer();
}

}  // namespace platform::sdl
