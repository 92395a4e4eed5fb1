// An announcer screen file.
#include <cstddef>
#include <cstdint>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/announcer/default_start.xml";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    AnnounceScreen screen;
    // The engine, loader and screen are fresh for each input; only the load runs, and its result
    // is not checked.
    loader.LoadAnnounceScreen(screen, path);
    return 0;
}
