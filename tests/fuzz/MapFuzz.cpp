// A map file: listed, named as the map list names it, read into a map, written back by the
// editor's save and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "gameplay/Map.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {
Map* Load(GameEngine& engine, XMLDataLoader& loader, const std::string& picture) {
    Map* map = new Map();
    engine.AddObject(map);
    map->Sprite::SetName(picture);
    loader.LoadMap(map);
    return map;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // On disk: the list reads the folder.
    fuzz::FuzzFolder::Get().Write("./maps/fuzz.xml", data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    std::vector<std::string> listed;
    loader.ListMaps(listed);
    loader.MapName("./maps/fuzz.png");
    // The map is named by its picture; the reader opens the XML beside it.
    Map* map = Load(engine, loader, "./maps/fuzz.png");
    loader.SaveMap(map);
    fuzz::FuzzFolder::Get().StopServing();
    Load(engine, loader, "./maps/fuzz.png");
    return 0;
}
