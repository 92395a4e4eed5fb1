#pragma once
// The Ogg Vorbis decoder on vorbisfile, reading the file through stdio.
#include <memory>
#include <string>

#include "platform/OggDecoder.h"

namespace platform::sdl {

class VorbisDecoder final : public OggDecoder {
public:
    VorbisDecoder();
    ~VorbisDecoder() override;  // clears whatever is still open
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    bool Open(const std::string& path) override;
    PcmFormat Format() override;
    long Read(std::uint8_t* destination, int bytes) override;
    bool Seek(std::int64_t frame) override;
    std::int64_t Tell() override;
    void Clear() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform::sdl
