// The game tips file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/GUI/menus/game_tips/gametips.xml";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    std::vector<GameTip> tips;
    // Engine and loader are fresh for each input; only the load runs, and its result is ignored.
    loader.LoadGameTips(tips, path);
    return 0;
}
