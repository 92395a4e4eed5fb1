#include "tests/fakes/ArenaScene.h"

#include "common/XmlFile.h"
#include "engine/GameClock.h"
#include "engine/Sprite.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/Renderer.h"

namespace fakes {

ArenaScene::ArenaScene(const std::string& arena, std::int64_t startMs) {
    if (!rig.Ready()) return;
    Renderer& renderer = rig.GetRenderer();
    rig.clock.Advance(startMs);
    GameClock::Instance().Update();

    XmlFile file("./maps/" + arena + ".xml");
    XmlElement* root = file.GetRoot("map");
    if (!root) return;
    const std::uint32_t key = XMLDataLoader::AttrToUnsigned(file, file.FirstChild(root, "name"), "alpha");
    const std::string foreground = "./maps/" + file.GetAttribute(file.FirstChild(root, "image"), "fg");
    map = new Sprite();
    const int texture = renderer.LoadTexture(foreground, 1024, 768, key);
    map->Init(foreground, texture, 1024, 768, 1024, 0, 0, 0, 0, 0, 1.0f, 1.0f, key);
    map->SetLayer(LAYER_OBSTACLE);
    XmlElement* elements = file.FirstChild(root, "map_elements");
    for (XmlElement* e = file.FirstChild(elements, "obsticle"); e; e = file.NextSibling(e, "obsticle")) {
        const std::string image = file.GetAttribute(e, "image");
        const int w = XMLDataLoader::AttrToInt(file, e, "width");
        const int h = XMLDataLoader::AttrToInt(file, e, "height");
        Sprite* obstacle = new Sprite();
        obstacle->Init(image, renderer.LoadTexture(image, w, h, 0), w, h, w, 0, XMLDataLoader::AttrToInt(file, e, "coordX"),
                       XMLDataLoader::AttrToInt(file, e, "coordY"), 0, 0, 1.0f, 1.0f, 0);
        obstacle->SetLayer(LAYER_OBSTACLE);
        obstacles.push_back(obstacle);
    }
    for (XmlElement* e = file.FirstChild(elements, "spawn_point"); e; e = file.NextSibling(e, "spawn_point")) {
        spawns.push_back({XMLDataLoader::AttrToInt(file, e, "coordX"), XMLDataLoader::AttrToInt(file, e, "coordY")});
    }
    renderer.BuildCollisionMask(map, obstacles);

    host.defines = *rig.engine->GetPhysicDefines();
    host.definitions.clear();
    for (const auto& [type, def] : rig.engine->GetPowerUpDefs()) host.definitions[type] = def;
    host.loadTexture = [&renderer](const std::string& image, int w, int h, std::uint32_t colourKey) {
        return renderer.LoadTexture(image, w, h, colourKey);
    };
    host.buildOutline = [&renderer](Sprite& sprite) { renderer.BuildOutline(sprite); };
    world = std::make_unique<RendererWorld>(renderer, map, static_cast<std::int32_t>(GameClock::Instance().GetGameTime()));
    physics = std::make_unique<PhysicsEngine>(&host, world.get());
    physics->Reset();
    ready_ = texture != -1;
}

ArenaScene::~ArenaScene() {
    delete map;
    for (Sprite* obstacle : obstacles) delete obstacle;
}

void ArenaScene::Frame(int ms) {
    rig.clock.Advance(ms);
    GameClock::Instance().Update();
    physics->Step();
}

Vec2 ArenaScene::Spawn(std::size_t index) const {
    const Vec2i point = index < spawns.size() ? spawns[index] : Vec2i{};
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

}  // namespace fakes
