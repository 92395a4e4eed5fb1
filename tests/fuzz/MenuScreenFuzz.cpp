// A menu screen file.
#include <cstddef>
#include <cstdint>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/GUI/menus/fuzz_menu.xml";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    MenuScreen screen;
    loader.LoadMenuScreen(screen, path);
#ifdef QUORVEL_DEVELOPER
    loader.SaveMenuScreen(screen, path);
    // The second load reads the saved file from disk; the two screens are not compared.
    fuzz::FuzzFolder::Get().StopServing();
    MenuScreen again;
    loader.LoadMenuScreen(again, path);
#endif
    return 0;
}
