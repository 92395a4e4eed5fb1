// The power-up definitions file.
#include <cstddef>
#include <cstdint>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzFolder::Get().Serve("./data/game_entities/power_ups/power_ups.xml", data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    PowerUpDefs definitions;
    // No path is given here, so the served path must match the one the loader opens by itself.
    loader.LoadPowerUps(definitions);
    return 0;
}
