// An AI-node graph file: read, searched from its first node to its last, written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/MathUtils.h"
#include "engine/XMLDataLoader.h"
#include "gameplay/ai/PathFinder.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./maps/fuzz.ain";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    std::vector<AINode> nodes;
    if (!XMLDataLoader::LoadNodes(nodes, path) || nodes.empty()) return 0;
    PathFinder finder;
    std::vector<Vec2i> route;
    finder.Search(route, nodes, 0, static_cast<std::int32_t>(nodes.size() - 1));
    XMLDataLoader::SaveNodes(nodes, path);
    return 0;
}
