#pragma once
// A bonus object in play (a pick-up, a freeze charge, a bomb, a caltrop, a deathball, ...), told
// apart by its BonusType. It fades in over its fade-in time while resting in place, then moves
// with its velocity; it may have a lifetime after which the physics destroys it. Times are game
// time.
#include <cstdint>

#include "engine/Sprite.h"
#include "interfaces/PowerUpInterface.h"

class PowerUp : public Sprite, public PowerUpInterface {
public:
    // Bonus type 0, spawn id 0, no lifetime, not fading, a fade-in of 1.5 s; the start time is
    // the game time now.
    PowerUp();
    ~PowerUp() override;
    PowerUp(const PowerUp&) = delete;
    PowerUp& operator=(const PowerUp&) = delete;

    void SetBonusType(std::int32_t bonusType) override { bonusType_ = bonusType; }
    std::int32_t GetBonusType() override { return bonusType_; }
    std::int32_t GetObjectId() override { return GetId(); }
    std::int32_t GetSpawnId() override { return spawnId_; }
    void SetSpawnId(std::int32_t spawnId) override { spawnId_ = spawnId; }

    // The object ends the seconds from now; restarts the fade-in clock as well.
    void SetLifetime(float seconds);
    // While fewer seconds than its lifetime have passed since the start time.
    bool HasTimeLeft() const;
    bool HasLifetime() const { return hasLifetime_; }
    float GetFadeInTime() const { return fadeInTime_; }
    void SetFadeInTime(float seconds) { fadeInTime_ = seconds; }
    // A fading object does not move and cannot be picked up.
    bool IsFadingIn() const { return fadingIn_; }
    void SetFadingIn(bool fading) { fadingIn_ = fading; }
    std::int32_t GetStartTime() const { return startTime_; }
    std::int32_t GetTrailTime() const { return trailTime_; }
    void StampTrail();

private:
    std::int32_t bonusType_ = 0;
    std::int32_t spawnId_ = 0;
    bool hasLifetime_ = false;
    float lifetime_ = 0.0f;
    std::int32_t startTime_ = 0;
    bool fadingIn_ = false;
    float fadeInTime_ = 1.5f;
    std::int32_t trailTime_ = 0;
};
