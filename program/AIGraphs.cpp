// The computer players' AI-node graph of each map it is given, made as the first match on a map
// without its graph file makes it (the game's own engine loads the map and builds the collision
// mask, the computer players' manager builds and links the graph) and written beside the map:
// "./maps/hangar.png" -> "./maps/hangar.ain". The content build runs it in the run folder
// (tools/build_ai_graphs.py), so every shipped map comes with its graph and no match has to
// build one:
//
//   cd build/run && ../program/quorvel_ai_graphs ./maps/hangar.png ./maps/cavern.png
//
// Nothing is drawn or heard: SDL's dummy video driver and no sound. Exit code 0 when every graph
// was written; 1 when any was not (each named on standard error), or when the engine could not
// start. With --recipe alone it prints what it builds by besides the maps, which the content
// build keeps with each graph to know when to make it again.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/GameEngine.h"
#include "gameplay/Map.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "platform/MessageSink.h"
#include "platform/sdl/SdlPlatform.h"

namespace {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBitsPerPixel = 16;

// The map loaded, its graph built and written; false with the reason when it could not be.
bool MakeGraph(GameEngine& engine, PlayerAIManager& ai, const std::string& mapPath, std::string& error) {
    engine.LoadMap(mapPath);
    const Map* map = engine.GetMap();
    bool made = false;
    if (!map || map->GetTexture() == -1) {
        // Without its picture the arena would have no walls, and the graph would cross them.
        error = "the map's picture could not be loaded";
    } else {
        ai.BuildGraph();
        made = !ai.GetNodes().empty() && ai.SaveNodeFile();
        if (!made) error = ai.GetNodes().empty() ? "the arena has no free space for a node" : "the file was not written";
    }
    engine.UnloadMap();
    engine.PurgeRemovedObjects();
    return made;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--recipe") {
        std::printf("recipe %d, link distance %g, link width %g\n", PlayerAIManager::kGraphRecipe,
                    static_cast<double>(PlayerAIManager::kGraphLinkDistance),
                    static_cast<double>(PlayerAIManager::kGraphLinkWidth));
        return 0;
    }
    // A build step shows no window, wherever it runs; these drivers are asked for by name, which
    // is what lets the window stand on them.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    std::string error;
    std::unique_ptr<platform::sdl::SdlPlatform> sdl =
        platform::sdl::SdlPlatform::Create("quorvel_ai_graphs", kWidth, kHeight, error);
    if (!sdl) {
        std::fprintf(stderr, "quorvel_ai_graphs: the engine could not start: %s\n", error.c_str());
        return 1;
    }
    platform::Services services = sdl->GetServices();
    services.messages = &platform::StderrMessageSink();
    services.input = nullptr;
    services.soundDevice = nullptr;
    services.oggDecoder = nullptr;
    services.urls = nullptr;

    GameEngine engine;
    PlayerAIManager* ai = nullptr;
    if (engine.Init(services, kWidth, kHeight, kBitsPerPixel, 0)) ai = engine.GetAIManager();
    int failed = 0;
    if (!ai) {
        std::fprintf(stderr, "quorvel_ai_graphs: the engine has no computer players to build with\n");
        failed = 1;
    }
    for (int i = 1; ai && i < argc; ++i) {
        if (!MakeGraph(engine, *ai, argv[i], error)) {
            std::fprintf(stderr, "quorvel_ai_graphs: no graph for %s: %s\n", argv[i], error.c_str());
            ++failed;
        }
    }
    engine.Shutdown();
    return failed == 0 ? 0 : 1;
}
