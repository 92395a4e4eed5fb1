/*
 * Loads the arena through the engine's own map loader and wires a physics engine to it. The host
 * takes the engine's physics constants and power-up definitions and gets pictures and outlines
 * from the renderer, while the engine physics world answers the physics' questions.
 */
#include "tests/fakes/ArenaScene.h"

#include "core/GameClock.h"
#include "engine/media/Renderer.h"
#include "gameplay/Map.h"

namespace fakes {

ArenaScene::ArenaScene(const std::string& arena, std::int64_t startMs) {
    if (!rig.Ready()) return;
    Renderer& renderer = rig.GetRenderer();
    // Advancing and updating before the load puts the game clock at startMs past the engine's
    // start.
    rig.clock.Advance(startMs);
    GameClock::Instance().Update();

    rig.engine.LoadMap("./maps/" + arena + ".png");
    Map* loaded = rig.engine.GetMap();
    if (!loaded) return;
    map = loaded;
    spawns = loaded->GetShipSpawns();

    host.defines = *rig.engine.GetPhysicDefines();
    host.definitions.clear();
    for (const auto& [type, def] : rig.engine.GetPowerUpDefs()) host.definitions[type] = def;
    host.loadTexture = [&renderer](const std::string& image, int w, int h, std::uint32_t colourKey) {
        return renderer.LoadTexture(image, w, h, colourKey);
    };
    host.buildOutline = [&renderer](Sprite& sprite) { renderer.BuildOutline(sprite); };
    world = std::make_unique<EnginePhysicsWorld>(rig.engine);
    physics = std::make_unique<PhysicsEngine>(&host, world.get());
    physics->Reset();
    // Ready only when the map's texture loaded; the early returns above leave it false.
    ready_ = loaded->GetTexture() != -1;
}

void ArenaScene::Frame(int ms) {
    rig.clock.Advance(ms);
    GameClock::Instance().Update();
    physics->Step();
}

Vec2 ArenaScene::Spawn(std::size_t index) const {
    // An index past the list gives (0, 0).
    const Vec2i point = index < spawns.size() ? spawns[index] : Vec2i{};
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

}  // namespace fakes
