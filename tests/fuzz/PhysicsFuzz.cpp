// The physics constants file, read into the engine's constants.
#include <cstddef>
#include <cstdint>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/physics/physic_defines.xml";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    // Only the load runs: any bytes are parsed into the engine's constants, and nothing is saved
    // or compared.
    loader.LoadPhysicDefines(path);
    return 0;
}
