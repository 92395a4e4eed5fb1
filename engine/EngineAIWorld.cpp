/*
 * Forwards each computer-player question to the engine, its renderer or the data loader's static
 * graph-file functions; it is built only when computer players are compiled in.
 */
#ifdef QUORVEL_COMPUTER_PLAYERS
#include "engine/EngineAIWorld.h"

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/Renderer.h"

Map* EngineAIWorld::GetMap() { return engine_.GetMap(); }

const std::uint8_t* EngineAIWorld::GetMask() {
    const Renderer* renderer = engine_.GetRenderer();
    // The bytes are the renderer's collision mask data; null while the engine has no renderer.
    return renderer ? renderer->GetMask().Data() : nullptr;
}

const std::vector<PowerUp*>& EngineAIWorld::GetPowerUpsInPlay() { return engine_.GetPowerUpsInPlay(); }

bool EngineAIWorld::CanLoad(const std::string& path) { return XMLDataLoader::CanLoad(path); }

bool EngineAIWorld::SaveNodes(const std::vector<AINode>& nodes, const std::string& path) {
    return XMLDataLoader::SaveNodes(nodes, path);
}

bool EngineAIWorld::LoadNodes(std::vector<AINode>& nodes, const std::string& path) {
    return XMLDataLoader::LoadNodes(nodes, path);
}
#endif
