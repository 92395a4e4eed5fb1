/*
 * Decodes an Ogg Vorbis file into signed 16-bit little-endian PCM using vorbisfile. The open flag
 * in State guards every call against a missing file.
 */
#include "platform/sdl/VorbisDecoder.h"

#include <cstdio>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace platform::sdl {

// The vorbisfile types stay out of the header.
struct VorbisDecoder::State {
    OggVorbis_File file{};
    bool open = false;
};

VorbisDecoder::VorbisDecoder() : state_(std::make_unique<State>()) {}

VorbisDecoder::~VorbisDecoder() { Clear(); }

bool VorbisDecoder::Open(const std::string& path) {
    // Whatever was open before is closed first.
    Clear();
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return false;
    // On success the decoder owns the stream and closes it when cleared; on failure it is ours.
    if (ov_open(stream, &state_->file, nullptr, 0) < 0) {
        std::fclose(stream);
        return false;
    }
    state_->open = true;
    return true;
}

PcmFormat VorbisDecoder::Format() {
    PcmFormat format{0, 0};
    // The format is zero channels at zero Hz while nothing is open.
    if (!state_->open) return format;
    if (const vorbis_info* info = ov_info(&state_->file, -1)) {
        format.channels = info->channels;
        format.rate = static_cast<int>(info->rate);
    }
    return format;
}

long VorbisDecoder::Read(std::uint8_t* destination, int bytes) {
    if (!state_->open) return -1;
    int section = 0;
    // Little-endian, 16-bit words, signed.
    return ov_read(&state_->file, reinterpret_cast<char*>(destination), bytes, 0, 2, 1, &section);
}

bool VorbisDecoder::Seek(std::int64_t frame) {
    // The frame counts PCM frames, not bytes.
    return state_->open && ov_pcm_seek(&state_->file, frame) == 0;
}

std::int64_t VorbisDecoder::Tell() { return state_->open ? ov_pcm_tell(&state_->file) : 0; }

void VorbisDecoder::Clear() {
    if (!state_->open) return;
    ov_clear(&state_->file);
    state_->open = false;
}

}  // namespace platform::sdl
