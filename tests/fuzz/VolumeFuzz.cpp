// The volume file: both levels read, held to their range, written back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/players/volume_settings.xml";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    // Starting both at -1 means a load that leaves a level unset fails the range check below.
    std::int32_t music = -1;
    std::int32_t sfx = -1;
    loader.LoadVolume(music, sfx, path);
    // Whatever the input holds, each level must end up between 0 and 10 inclusive.
    if (music < 0 || music > 10 || sfx < 0 || sfx > 10) std::abort();
    loader.SaveVolume(music, sfx, path);
    fuzz::FuzzFolder::Get().StopServing();
    std::int32_t musicAgain = -1;
    std::int32_t sfxAgain = -1;
    loader.LoadVolume(musicAgain, sfxAgain, path);
    // The saved levels must read back exactly as they were held after the first load.
    if (musicAgain != music || sfxAgain != sfx) std::abort();
    return 0;
}
