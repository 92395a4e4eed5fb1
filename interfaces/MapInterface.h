#pragma once
// What the rest of the game sees of the loaded map: its name and description, the sprites placed
// on it and its spawn points. The order of the operations is the table every module shares:
// never reorder, insert or remove one.
//
// The sprite lists refer to sprites that the engine owns; the map never deletes them, and
// taking a sprite off a list leaves it alive and on the screen. Sprites in a list are told
// apart by their object id, never by address.
#include <cstdint>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "interfaces/PowerUpSpawn.h"

class Sprite;

class MapInterface {
public:
    virtual void SetName(const std::string& name) = 0;                 // 0: the level's name
    virtual std::string GetName() = 0;                                 // 1: a copy
    virtual void SetDescription(const std::string& description) = 0;  // 2
    virtual std::string GetDescription() = 0;                          // 3: a copy

    // 4: appends the sprite unless one with its id is listed already; answers its id either
    // way, or -1 for a null sprite.
    virtual std::int32_t AddFgAnim(Sprite* sprite) = 0;
    virtual std::int32_t FindFgAnim(Sprite* sprite) = 0;               // 5: index of the first entry with its id, or -1; not null
    virtual void RemoveFgAnim(Sprite* sprite) = 0;                     // 6: the first entry with its id; null is ignored
    virtual std::vector<Sprite*>& GetFgAnims() = 0;                    // 7: foreground animations

    virtual std::int32_t AddPowerUp(Sprite* sprite) = 0;               // 8: as AddFgAnim, for the power-ups in play
    virtual std::int32_t FindPowerUp(Sprite* sprite) = 0;              // 9: as FindFgAnim
    virtual void RemovePowerUp(Sprite* sprite) = 0;                    // 10: as RemoveFgAnim
    virtual std::vector<Sprite*>& GetPowerUps() = 0;                   // 11: power-ups in play on spawn points

    // 12: appends the point with its id set to the number of points before it and occupied
    // cleared; answers that id. Ids are not renumbered when a point is removed.
    virtual std::int32_t AddPowerUpSpawn(PowerUpSpawn spawn) = 0;
    virtual std::int32_t FindPowerUpSpawn(PowerUpSpawn spawn) = 0;     // 13: index of the first point with its id, or -1
    virtual void RemovePowerUpSpawn(PowerUpSpawn spawn) = 0;           // 14: the first point with its id
    virtual std::vector<PowerUpSpawn>& GetPowerUpSpawns() = 0;         // 15

    virtual std::int32_t AddShipSpawn(std::int32_t x, std::int32_t y) = 0;  // 16: appended, duplicates too; answers its index
    virtual void RemoveShipSpawn(std::int32_t x, std::int32_t y) = 0;       // 17: the first point equal in both coordinates
    virtual std::vector<Vec2i>& GetShipSpawns() = 0;                        // 18: in insertion order

    virtual void SetBackground(Sprite* background) = 0;               // 19: the background picture's sprite
    virtual Sprite* GetBackground() = 0;                               // 20: null when there is none

protected:
    // The map is deleted as the sprite it also is. Declared after the last operation so the
    // operations keep their places in the table.
    virtual ~MapInterface() = default;
};
