// The particle templates file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzFolder::Get().Serve("./data/particles/particles.xml", data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    std::vector<ParticleTemplate> templates;
    // No path is passed, so the input only reaches the loader if the served path is the one it
    // opens.
    loader.LoadParticles(templates);
    return 0;
}
