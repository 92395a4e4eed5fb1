#pragma once
// What the game modes see of a power-up in play. The order of the operations is the table every
// module shares: never reorder, insert or remove one.
#include <cstdint>

class PowerUpInterface {
public:
    virtual void SetBonusType(std::int32_t bonusType) = 0;  // 0: the BonusType it gives
    virtual std::int32_t GetBonusType() = 0;                // 1
    virtual std::int32_t GetObjectId() = 0;                 // 2: its object id as a sprite
    virtual std::int32_t GetSpawnId() = 0;                  // 3: the spawn point it occupies, -1 for none
    virtual void SetSpawnId(std::int32_t spawnId) = 0;      // 4

protected:
    // The power-up is deleted as the sprite it also is. Declared after the last operation so the
    // operations keep their places in the table.
    virtual ~PowerUpInterface() = default;
};
