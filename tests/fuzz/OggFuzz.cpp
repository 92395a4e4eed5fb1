// The Ogg Vorbis decoder: a file opened, read through, sought back and read again.
#include <cstddef>
#include <cstdint>

#include "platform/sdl/VorbisDecoder.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/sound/fuzz.ogg";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    platform::sdl::VorbisDecoder decoder;
    if (!decoder.Open(path)) return 0;
    decoder.Format();
    std::uint8_t buffer[4096];
    // The sound thread reads in blocks and loops music by seeking to the start.
    for (int pass = 0; pass < 2; ++pass) {
        for (int block = 0; block < 64; ++block) {
            if (decoder.Read(buffer, sizeof buffer) <= 0) break;
        }
        decoder.Tell();
        if (!decoder.Seek(0)) break;
    }
    decoder.Clear();
    return 0;
}
