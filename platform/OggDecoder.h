#pragma once
#include <cstdint>
#include <string>

#include "platform/SoundDevice.h"

namespace platform {

// A decoder of one Ogg Vorbis file at a time. The file stays open from Open to Clear.
class OggDecoder {
public:
    virtual ~OggDecoder() = default;
    // Opens the file for reading and checks that it is Ogg Vorbis; false leaves nothing open.
    virtual bool Open(const std::string& path) = 0;
    virtual PcmFormat Format() = 0;  // channel count and rate of the open stream
    // Decodes up to bytes of 16-bit signed little-endian PCM into destination: the count
    // written, 0 at the end of the stream, negative on a decoding error.
    virtual long Read(std::uint8_t* destination, int bytes) = 0;
    // Moves to a PCM frame (sample position per channel); false when that fails.
    virtual bool Seek(std::int64_t frame) = 0;
    virtual std::int64_t Tell() = 0;  // the current PCM frame
    virtual void Clear() = 0;         // closes the stream and the file; harmless when none is open
};

}  // namespace platform
