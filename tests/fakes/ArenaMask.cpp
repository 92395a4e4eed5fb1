/*
 * Loads a shipped arena's XML description into renderer state: the foreground picture becomes the
 * map sprite, each obstacle element becomes a sprite at its coordinates, and the spawn points
 * become a list. The renderer then builds its collision mask from the map and obstacles together.
 * Every sprite made is appended to the caller's list, which deletes them.
 */
#include "tests/fakes/ArenaMask.h"

#include "common/XmlFile.h"
#include "engine/Sprite.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/Renderer.h"

namespace fakes {

ArenaMask LoadArenaMask(Renderer& renderer, const std::string& name, std::vector<Sprite*>& sprites) {
    ArenaMask arena;
    XmlFile file("./maps/" + name + ".xml");
    XmlElement* root = file.GetRoot("map");
    // A file without a map root gives an arena with loaded false and no sprites made.
    if (!root) return arena;
    // The foreground's colour key, also given to the map sprite; obstacles load with key 0.
    const std::uint32_t key = XMLDataLoader::AttrToUnsigned(file, file.FirstChild(root, "name"), "alpha");
    const std::string foreground = "./maps/" + file.GetAttribute(file.FirstChild(root, "image"), "fg");

    Sprite* map = new Sprite();
    sprites.push_back(map);
    const int texture = renderer.LoadTexture(foreground, 1024, 768, key);
    map->Init(foreground, texture, 1024, 768, 1024, 0, 0, 0, 0, 0, 1.0f, 1.0f, key);
    map->SetLayer(LAYER_OBSTACLE);
    arena.map = map;

    XmlElement* elements = file.FirstChild(root, "map_elements");
    for (XmlElement* e = file.FirstChild(elements, "obsticle"); e; e = file.NextSibling(e, "obsticle")) {
        const std::string image = file.GetAttribute(e, "image");
        const int w = XMLDataLoader::AttrToInt(file, e, "width");
        const int h = XMLDataLoader::AttrToInt(file, e, "height");
        Sprite* obstacle = new Sprite();
        sprites.push_back(obstacle);
        obstacle->Init(image, renderer.LoadTexture(image, w, h, 0), w, h, w, 0, XMLDataLoader::AttrToInt(file, e, "coordX"),
                       XMLDataLoader::AttrToInt(file, e, "coordY"), 0, 0, 1.0f, 1.0f, 0);
        obstacle->SetLayer(LAYER_OBSTACLE);
        arena.obstacles.push_back(obstacle);
    }
    for (XmlElement* e = file.FirstChild(elements, "spawn_point"); e; e = file.NextSibling(e, "spawn_point")) {
        arena.spawns.push_back({XMLDataLoader::AttrToInt(file, e, "coordX"), XMLDataLoader::AttrToInt(file, e, "coordY")});
    }
    // This runs after every obstacle has been read, so the mask holds all of them.
    renderer.BuildCollisionMask(map, arena.obstacles);
    // Only the foreground's texture decides loaded; a failed obstacle texture does not clear it.
    arena.loaded = texture != -1;
    return arena;
}

}  // namespace fakes
