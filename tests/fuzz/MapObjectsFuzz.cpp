// The map editor's palette file: its sprites go into the engine's object list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzFolder::Get().Serve("./maps/map_objects/map_objects.xml", data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    std::vector<Sprite*> palette;
    loader.LoadMapObjects(palette);
    return 0;
}
