/*
 * Keeps the arena's placed things as lists of borrowed sprite pointers, one list per kind, all
 * matched by object id through the helpers below. Add looks the sprite up first and appends only
 * when its id is new, so adding twice leaves one entry. Animations also get a home position in a
 * map keyed by id, taken at their first add and moved only by MoveAnimHome. Power-up spawns carry
 * their own id, while ship spawns are plain points found by their coordinates.
 */
#include "gameplay/Map.h"

#include <algorithm>

namespace {

// The sprite lists tell sprites apart by object id: a copy placed by the editor is a new object
// even where it shares an image and a place with another.
std::int32_t FindById(const std::vector<Sprite*>& list, const Sprite* sprite) {
    // Null answers -1, so every Find on null answers -1 and every Remove on null does nothing.
    if (!sprite) return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->GetId() == sprite->GetId()) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void RemoveById(std::vector<Sprite*>& list, const Sprite* sprite) {
    const std::int32_t index = FindById(list, sprite);
    // Only the first entry with the id goes; Add never lists an id twice.
    if (index >= 0) list.erase(list.begin() + index);
}

// foundAt is the caller's Find result; the answer is the sprite's id either way, not its index.
std::int32_t AddUnlessListed(std::vector<Sprite*>& list, Sprite* sprite, std::int32_t foundAt) {
    if (foundAt < 0) list.push_back(sprite);
    return sprite->GetId();
}

}  // namespace

Map::Map() = default;

Map::~Map() = default;

void Map::SetName(const std::string& name) { name_ = name; }

std::string Map::GetName() { return name_; }

void Map::SetDescription(const std::string& description) { description_ = description; }

std::string Map::GetDescription() { return description_; }

std::int32_t Map::AddFgAnim(Sprite* sprite) {
    if (!sprite) return -1;
    // try_emplace keeps an existing home, and removal never erases one, so re-adding an animation
    // keeps its first home; foreground and background animations share this map.
    animHomes_.try_emplace(sprite->GetId(), sprite->GetPositionInt());
    return AddUnlessListed(fgAnims_, sprite, FindFgAnim(sprite));
}

std::int32_t Map::FindFgAnim(Sprite* sprite) { return FindById(fgAnims_, sprite); }

void Map::RemoveFgAnim(Sprite* sprite) { RemoveById(fgAnims_, sprite); }

std::int32_t Map::AddPowerUp(Sprite* sprite) {
    if (!sprite) return -1;
    return AddUnlessListed(powerUps_, sprite, FindPowerUp(sprite));
}

std::int32_t Map::FindPowerUp(Sprite* sprite) { return FindById(powerUps_, sprite); }

void Map::RemovePowerUp(Sprite* sprite) { RemoveById(powerUps_, sprite); }

std::int32_t Map::AddBgAnim(Sprite* sprite) {
    if (!sprite) return -1;
    animHomes_.try_emplace(sprite->GetId(), sprite->GetPositionInt());
    return AddUnlessListed(bgAnims_, sprite, FindBgAnim(sprite));
}

std::int32_t Map::FindBgAnim(Sprite* sprite) { return FindById(bgAnims_, sprite); }

void Map::RemoveBgAnim(Sprite* sprite) { RemoveById(bgAnims_, sprite); }

Vec2i Map::GetAnimHome(const Sprite* sprite) const {
    if (!sprite) return {};
    const auto it = animHomes_.find(sprite->GetId());
    return it == animHomes_.end() ? sprite->GetPositionInt() : it->second;
}

void Map::MoveAnimHome(const Sprite* sprite, std::int32_t dx, std::int32_t dy) {
    if (!sprite) return;
    const Vec2i home = GetAnimHome(sprite);
    // operator[] inserts when missing, starting from the current place. Example: home (100,50)
    // moved by (4,-2) becomes (104,48).
    animHomes_[sprite->GetId()] = {home.x + dx, home.y + dy};
}

std::int32_t Map::AddObstacle(Sprite* sprite) {
    if (!sprite) return -1;
    return AddUnlessListed(obstacles_, sprite, FindObstacle(sprite));
}

std::int32_t Map::FindObstacle(Sprite* sprite) { return FindById(obstacles_, sprite); }

void Map::RemoveObstacle(Sprite* sprite) { RemoveById(obstacles_, sprite); }

std::int32_t Map::AddPowerUpSpawn(PowerUpSpawn spawn) {
    // The id is the index the point gets now; ids are not renumbered after a removal, and the
    // map file renumbers them when it is written and read again.
    spawn.id = static_cast<std::int32_t>(powerUpSpawns_.size());
    // Any occupancy the caller set is cleared.
    spawn.occupied = 0;
    powerUpSpawns_.push_back(spawn);
    return spawn.id;
}

std::int32_t Map::FindPowerUpSpawn(PowerUpSpawn spawn) {
    for (std::size_t i = 0; i < powerUpSpawns_.size(); ++i) {
        // Matched by id, which after a removal can differ from the index.
        if (powerUpSpawns_[i].id == spawn.id) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void Map::RemovePowerUpSpawn(PowerUpSpawn spawn) {
    const std::int32_t index = FindPowerUpSpawn(spawn);
    if (index >= 0) powerUpSpawns_.erase(powerUpSpawns_.begin() + index);
}

std::int32_t Map::AddShipSpawn(std::int32_t x, std::int32_t y) {
    shipSpawns_.push_back({x, y});
    // The index of the new point; duplicate points are kept.
    return static_cast<std::int32_t>(shipSpawns_.size()) - 1;
}

void Map::RemoveShipSpawn(std::int32_t x, std::int32_t y) {
    const auto found =
        std::find_if(shipSpawns_.begin(), shipSpawns_.end(), [&](const Vec2i& p) { return p.x == x && p.y == y; });
    // Only the first point with exactly these coordinates goes; no match changes nothing.
    if (found != shipSpawns_.end()) shipSpawns_.erase(found);
}
