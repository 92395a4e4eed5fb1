#pragma once
// One playing slot of the sound manager: an effect held whole, or the music stream.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/SoundDevice.h"

struct SoundChannel {
    std::unique_ptr<platform::SoundBuffer> buffer;  // none while the slot is free
    bool loaded = false;                 // the slot holds a sound
    bool looping = false;                // the last play request of the slot loops
    std::uint32_t decodedBytes = 0;      // PCM decoded when the slot was loaded
    std::string fileName;                // the .ogg file of the slot
    std::uint32_t resumePosition = 0;    // streams: the PCM frame where the next refill starts
    std::uint32_t writeOffset = 0;       // streams: the byte of the ring the next refill writes
    bool streaming = false;              // music: refilled while it plays
    float secondsToPlay = -1.0f;         // play time limit in seconds; -1.0 = none
    std::int64_t startTime = 0;          // game time in ms when the current limited play began
    std::int32_t extraLoops = 0;         // looping starts counted beyond the first
};
