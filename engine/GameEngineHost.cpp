// The host operations on objects and sprites, the engine's lists, time and events. Everything a
// plug-in hands in is checked here: an id of no object reads as zero and is ignored on writing,
// and so is a selector outside its list.
#include <algorithm>

#include "core/EventDispatcher.h"
#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "gameplay/Map.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "engine/media/Renderer.h"
#include "gameplay/PhysicsEngine.h"
#include "interfaces/BonusType.h"
#include "interfaces/HostSelectors.h"

// Linear search of objects_ by id that returns the first match or nullptr. Every by-id host
// operation here goes through it, so an unknown id lands on that operation's null branch.
Sprite* GameEngine::FindObject(int objectId) {
    for (Sprite* sprite : objects_) {
        if (sprite->GetId() == objectId) return sprite;
    }
    return nullptr;
}

// Answers -1 when there is no renderer, the same value SetUpSprite treats as no texture; otherwise
// it answers whatever the renderer's LoadTexture returns.
int GameEngine::LoadSpriteTexture(const std::string& image, int textureWidth, int textureHeight,
                                  std::uint32_t colourKey) {
    return renderer_ ? renderer_->LoadTexture(image, textureWidth, textureHeight, colourKey) : -1;
}

// Shared setup behind every create and init path. Frame height, layer and visibility are set after
// Init, so these values win over anything Init leaves. The frame height is set only when the
// definition carries one.
void GameEngine::SetUpSprite(Sprite& sprite, const SpriteDef& def) {
    int texture = LoadSpriteTexture(def.image, def.textureWidth, def.textureHeight, def.colourKey);
    // One more try without a name gives no texture either: the sprite is drawn without an image
    // but is otherwise as asked.
    if (texture == -1) texture = LoadSpriteTexture("", def.textureWidth, def.textureHeight, def.colourKey);
    // The definition's image name is passed to Init even when the texture came from the nameless
    // retry.
    sprite.Init(def.image, texture, def.textureWidth, def.textureHeight, def.frameWidth, def.fps, def.position.x,
                def.position.y, def.pivot.x, def.pivot.y, def.scale.x, def.scale.y, def.colourKey);
    if (def.frameHeight) sprite.SetFrameHeight(*def.frameHeight);
    sprite.SetLayer(def.layer);
    sprite.SetVisible(def.visible);
}

// Re-initialises an existing sprite in place. Its current layer and visibility are read before the
// call and passed back in, so they come through the re-init unchanged.
void GameEngine::InitSprite(Sprite* sprite, const std::string& image, int textureWidth, int textureHeight,
                            int frameWidth, int fps, int x, int y, int pivotX, int pivotY, float scaleX, float scaleY,
                            std::uint32_t colourKey) {
    if (!sprite) return;
    SetUpSprite(*sprite, {.image = image,
                          .textureWidth = textureWidth,
                          .textureHeight = textureHeight,
                          .frameWidth = frameWidth,
                          .fps = fps,
                          .position = {x, y},
                          .pivot = {pivotX, pivotY},
                          .scale = {scaleX, scaleY},
                          .colourKey = colourKey,
                          .layer = sprite->GetLayer(),
                          .visible = sprite->IsVisible()});
}

void GameEngine::InitSpriteGrid(Sprite* sprite, const std::string& image, int textureWidth, int textureHeight,
                                int frameWidth, int frameHeight, int fps, int x, int y, int pivotX, int pivotY,
                                float scaleX, float scaleY, std::uint32_t colourKey) {
    // A null sprite is checked here as well as in InitSprite, because the SetFrameHeight below
    // would dereference it.
    if (!sprite) return;
    InitSprite(sprite, image, textureWidth, textureHeight, frameWidth, fps, x, y, pivotX, pivotY, scaleX, scaleY,
               colourKey);
    // The definition InitSprite builds has no frame height, so the grid's row height has to be
    // applied afterwards.
    sprite->SetFrameHeight(frameHeight);
}

// Differs from CreateSprite only in passing a frame height. It answers the new object's id, not an
// index into any list.
int GameEngine::CreateSpriteGrid(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight,
                                 int frameWidth, int frameHeight, int fps, int x, int y, int pivotX, int pivotY,
                                 float scaleX, float scaleY, std::uint32_t colourKey) {
    return CreateObject({.image = image,
                         .textureWidth = textureWidth,
                         .textureHeight = textureHeight,
                         .frameWidth = frameWidth,
                         .frameHeight = frameHeight,
                         .fps = fps,
                         .position = {x, y},
                         .pivot = {pivotX, pivotY},
                         .scale = {scaleX, scaleY},
                         .colourKey = colourKey,
                         .layer = layer})
        ->GetId();
}

int GameEngine::CreateSprite(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight,
                             int frameWidth, int fps, int x, int y, int pivotX, int pivotY, float scaleX, float scaleY,
                             std::uint32_t colourKey) {
    return CreateObject({.image = image,
                         .textureWidth = textureWidth,
                         .textureHeight = textureHeight,
                         .frameWidth = frameWidth,
                         .fps = fps,
                         .position = {x, y},
                         .pivot = {pivotX, pivotY},
                         .scale = {scaleX, scaleY},
                         .colourKey = colourKey,
                         .layer = layer})
        ->GetId();
}

// Answers the index in ships_ of the ship whose object id matches, or -1. For example, with ships
// of ids 7 and 9, an objectId of 9 answers 1.
int GameEngine::GetPlayerOfObject(int objectId) {
    for (std::size_t s = 0; s < ships_.size(); ++s) {
        if (ships_[s]->GetId() == objectId) return static_cast<int>(s);
    }
    return -1;
}

void GameEngine::DestroyObject(int objectId) {
    Sprite* object = FindObject(objectId);
    if (!object) return;
    // Only a power-up has a spawn point to free and lists of power-ups in play to leave; any
    // other object is only removed.
    auto* powerUp = dynamic_cast<PowerUp*>(object);
    // A spawn id of -1 marks a power-up that belongs to no spawn point, such as one the engine
    // keeps itself.
    const int spawnId = powerUp ? powerUp->GetSpawnId() : -1;
    if (spawnId != -1 && map_) {
        std::vector<PowerUpSpawn>& spawns = map_->GetPowerUpSpawns();
        // The spawn id is bounds-checked before indexing, so a stale or foreign id frees nothing.
        if (spawnId >= 0 && static_cast<std::size_t>(spawnId) < spawns.size()) {
            spawns[static_cast<std::size_t>(spawnId)].occupied = 0;
        }
    }
    // The broadcast goes out before RemoveObject, while the object is still in objects_, so a
    // listener can still look it up by id.
    Broadcast(GameEvent(OBJECT_REMOVED, static_cast<std::intptr_t>(objectId)));
    if (powerUp) {
        // Only a spawn-point power-up is handed to the map. The erase from powerUps_ always runs
        // and does nothing if the pointer is not there.
        if (spawnId != -1 && map_) map_->RemovePowerUp(powerUp);
        powerUps_.erase(std::remove(powerUps_.begin(), powerUps_.end(), powerUp), powerUps_.end());
    }
    RemoveObject(object);
}

// Answers (0, 0) for an unknown id or selector. The pivot is stored as integers and is widened to
// floats.
Vec2 GameEngine::GetObjectVector(int selector, int objectId) {
    Sprite* object = FindObject(objectId);
    if (!object) return {};
    switch (selector) {
        case OBJECT_VECTOR_VELOCITY: return object->GetVelocity();
        case OBJECT_VECTOR_EXTRA: return object->GetExtraVector();
        case OBJECT_VECTOR_POSITION: return object->GetPosition();
        case OBJECT_VECTOR_PIVOT: {
            const Vec2i pivot = object->GetPivot();
            return {static_cast<float>(pivot.x), static_cast<float>(pivot.y)};
        }
        default: return {};
    }
}

// An unknown id or any other selector, the pivot included, changes nothing.
void GameEngine::SetObjectVector(int selector, int objectId, float x, float y) {
    Sprite* object = FindObject(objectId);
    if (!object) return;
    switch (selector) {
        case OBJECT_VECTOR_VELOCITY: object->SetVelocity(x, y); break;
        case OBJECT_VECTOR_EXTRA: object->SetExtraVector(x, y); break;
        case OBJECT_VECTOR_POSITION: object->SetPosition(x, y); break;
        default: break;  // the pivot is read only
    }
}

int GameEngine::GetObjectFrame(int selector, int objectId) {
    Sprite* object = FindObject(objectId);
    // Answers 0 for an unknown id or for any selector other than the current frame.
    if (!object || selector != OBJECT_FRAME_CURRENT) return 0;
    return object->GetFrame();
}

void GameEngine::SetObjectFrame(int selector, int objectId, int frame) {
    Sprite* object = FindObject(objectId);
    if (object && selector == OBJECT_FRAME_CURRENT) object->SetFrame(frame);
}

// The integer value is turned into a float for both settings. For any other selector this does
// nothing.
void GameEngine::SetObjectValue(int selector, int objectId, int value) {
    Sprite* object = FindObject(objectId);
    if (!object) return;
    if (selector == OBJECT_VALUE_ROTATION) object->SetRotation(static_cast<float>(value));
    // The layer check comes first, so a sprite on another layer is never cast at all.
    if (selector == OBJECT_VALUE_FADE_IN_TIME && object->GetLayer() == LAYER_POWERUP) {
        // A sprite put on the power-up layer by other means is no power-up: nothing to set.
        if (auto* powerUp = dynamic_cast<PowerUp*>(object)) powerUp->SetFadeInTime(static_cast<float>(value));
    }
}

void GameEngine::SetObjectVisible(int selector, int objectId, bool visible) {
    Sprite* object = FindObject(objectId);
    if (object && selector == OBJECT_VISIBLE) object->SetVisible(visible);
}

int GameEngine::GetPowerUpType(int objectId) {
    // A missing object or one that is no power-up answers HEALTH_BONUS.
    Sprite* object = FindObject(objectId);
    // The layer is checked first, then the dynamic type; both must hold.
    if (!object || object->GetLayer() != LAYER_POWERUP) return HEALTH_BONUS;
    auto* powerUp = dynamic_cast<PowerUp*>(object);
    return powerUp ? powerUp->GetBonusType() : HEALTH_BONUS;
}

// frontEnd_ is dereferenced without a check.
GuiManager* GameEngine::GetGuiManager() { return frontEnd_->GetGuiManager(); }
PhysicsEngine* GameEngine::GetPhysicsEngine() { return physics_.get(); }

// Copies the whole structure; a null destination is ignored.
void GameEngine::CopyPhysicDefines(PhysicDefines* destination) {
    if (destination) *destination = physicDefines_;
}

// When the id is unknown, RemoveObject is handed nullptr.
void GameEngine::RemoveObject(int objectId) { RemoveObject(FindObject(objectId)); }

std::vector<PowerUpSpawn>& GameEngine::GetPowerUpSpawnList() {
    if (map_) return map_->GetPowerUpSpawns();
    // Outside a match there is no map: the caller gets an empty list, whatever it did with the
    // list it got last time.
    noPowerUpSpawns_.clear();
    return noPowerUpSpawns_;
}

std::vector<Vec2i>& GameEngine::GetShipSpawnList() {
    if (map_) return map_->GetShipSpawns();
    // Same rule as the power-up spawn list: with no map, the kept vector is emptied before it is
    // returned.
    noShipSpawns_.clear();
    return noShipSpawns_;
}


// Only records the path; LoadMap reads it when StartMatch runs.
void GameEngine::SetMapFile(const std::string& mapFile) { selectedMap_ = mapFile; }

void GameEngine::PauseWithScreen(const std::string& menuScreenFile) {
    // The engine is paused before the pause screen is shown.
    Pause();
    frontEnd_->ShowPauseScreen(menuScreenFile);
}

// Listeners are registered with the process-wide EventDispatcher, not with this engine.
void GameEngine::AddListener(EventListener* listener) { EventDispatcher::Instance().AddListener(listener); }

EventListener* GameEngine::RemoveListener(EventListener* listener) {
    return EventDispatcher::Instance().RemoveListener(listener);
}

void GameEngine::Broadcast(const GameEvent* event) {
    // A null event is ignored; otherwise this forwards to the reference overload.
    if (event) Broadcast(*event);
}

void GameEngine::Broadcast(const GameEvent& event) { EventDispatcher::Instance().Broadcast(event); }

// The whole-degree tables are the physics engine's; any whole number of degrees reads the entry of
// its direction.
float GameEngine::CosDeg(int degrees) { return physics_ ? physics_->CosDeg(degrees) : 0.0f; }
// Like CosDeg, this answers 0 when there is no physics engine.
float GameEngine::SinDeg(int degrees) { return physics_ ? physics_->SinDeg(degrees) : 0.0f; }
