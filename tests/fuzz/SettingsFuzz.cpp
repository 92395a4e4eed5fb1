// The installation settings file: read, written back, read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/players/init.xml";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    Settings settings;
    loader.LoadSettings(settings, path);
    loader.SaveSettings(settings, path);
    fuzz::FuzzFolder::Get().StopServing();
    Settings again;
    loader.LoadSettings(again, path);
    // What the game saves it must read back, or the first-run tip comes back every start.
    if (again.firsttime != settings.firsttime) std::abort();
    return 0;
}
