// The engine's side of the maps: the selected map, loading and unloading the map of a match.
#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "gameplay/Map.h"
#include "gameplay/ParticleSystem.h"
#include "interfaces/ArenaGeometry.h"

void GameEngine::SelectMap(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mapFiles_.size()) return;
    selectedMap_ = mapFiles_[static_cast<std::size_t>(index)];
}

void GameEngine::LoadMap(const std::string& mapPath) {
    selectedMap_ = mapPath;
    Map* map = AddObject(std::make_unique<Map>());
    map_ = map;
    // The sprite's name is the map's path: it tells the reader which file to open.
    map->Sprite::SetName(mapPath);
    dataLoader_->LoadMap(map);
    // The map's own picture is its collision image: its opaque pixels are the walls. Without it
    // the arena would have no walls and nothing of it would be drawn.
    SetUpSprite(*map, {.image = mapPath,
                       .textureWidth = kArenaWidth,
                       .textureHeight = kArenaHeight,
                       .frameWidth = kArenaWidth,
                       .colourKey = map->GetColourKey(),
                       .layer = LAYER_OBSTACLE});
    if (renderer_) renderer_->BuildCollisionMask(map, map->GetObstacles());
}

void GameEngine::UnloadMap() {
    Map* map = map_;
    if (!map) return;
    // Nothing of the old match may go on burning or smoking over the next one.
    if (particles_) particles_->Clear();
    if (Sprite* background = map->GetBackground()) {
        RemoveObject(background);
        map->SetBackground(nullptr);
    }
    for (std::vector<Sprite*>* list : {&map->GetObstacles(), &map->GetFgAnims(), &map->GetBgAnims(),
                                       &map->GetPowerUps()}) {
        for (Sprite* sprite : *list) RemoveObject(sprite);
        list->clear();
    }
    map->GetPowerUpSpawns().clear();
    map->GetShipSpawns().clear();
    RemoveObject(map);
    map_ = nullptr;
}

void GameEngine::ForgetMapSprite(Sprite* sprite) {
    Map* map = map_;
    if (!map || !sprite) return;
    if (sprite == map) {
        map_ = nullptr;
        return;
    }
    if (map->GetBackground() == sprite) map->SetBackground(nullptr);
    map->RemoveObstacle(sprite);
    map->RemoveFgAnim(sprite);
    map->RemoveBgAnim(sprite);
    map->RemovePowerUp(sprite);
}
