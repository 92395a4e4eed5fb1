#pragma once
// A bonus object in play: a pick-up, a bomb, a caltrop, a star, a deathball, a coin or a bubble,
// told apart by its BonusType. Its creator puts it on LAYER_POWERUP and decides whether it fades
// in; the physics fades it in, moves it and ages it out, the game modes decide what a pick-up
// does. The map editor uses the same class for its power-up spawn markers.
//
// Times are game time in ms (the clock stands still while the game is paused); the durations are
// seconds.
#include <cstdint>

#include "core/Sprite.h"
#include "interfaces/PowerUpInterface.h"

class PowerUp : public Sprite, public PowerUpInterface {
public:
    // Bonus type 0, spawn id 0, no lifetime, not fading in, a fade-in of 1.5 s, no trail yet;
    // both the lifetime and the fade-in are timed from now.
    PowerUp();
    ~PowerUp() override;
    PowerUp(const PowerUp&) = delete;
    PowerUp& operator=(const PowerUp&) = delete;

    void SetBonusType(std::int32_t bonusType) override { bonusType_ = bonusType; }
    std::int32_t GetBonusType() override { return bonusType_; }
    std::int32_t GetObjectId() override { return GetId(); }
    std::int32_t GetSpawnId() override { return spawnId_; }
    void SetSpawnId(std::int32_t spawnId) override { spawnId_ = spawnId; }

    // The power-up now ends after seconds; both the lifetime and the fade-in start again from now.
    void SetLifetime(float seconds);
    bool HasLifetime() const { return hasLifetime_; }
    // True while less than the lifetime has passed since it was set (or since construction).
    bool HasTimeLeft() const;

    float GetFadeInTime() const { return fadeInTime_; }
    void SetFadeInTime(float seconds) { fadeInTime_ = seconds; }
    // While fading in the power-up rests where it is and cannot be picked up.
    bool IsFadingIn() const { return fadingIn_; }
    void SetFadingIn(bool fadingIn) { fadingIn_ = fadingIn; }

    // The origin of the lifetime and of the fade-in.
    std::int32_t GetStartTime() const { return startTime_; }
    // When the last trail of a bomb was left; StampTrail makes that now.
    std::int32_t GetTrailTime() const { return trailTime_; }
    void StampTrail();

private:
    std::int32_t bonusType_ = 0;
    std::int32_t spawnId_ = 0;
    bool hasLifetime_ = false;
    float lifetime_ = 0.0f;
    std::int32_t startTime_;
    bool fadingIn_ = false;
    float fadeInTime_ = 1.5f;
    std::int32_t trailTime_ = 0;
};
