// An in-game display layout: read, written back, read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/hud/basehud.xml";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    std::vector<HudImage> images;
    // An input the loader rejects ends here; only a layout that loads is saved and must load back.
    if (!loader.LoadHud(images, path)) return 0;
    loader.SaveHud(images, path);
    fuzz::FuzzFolder::Get().StopServing();
    std::vector<HudImage> again;
    // The reread must succeed with as many images as before; the images themselves are not
    // compared.
    if (!loader.LoadHud(again, path) || again.size() != images.size()) std::abort();
    return 0;
}
