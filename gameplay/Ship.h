#pragma once
// A player's craft: a sprite of the layer LAYER_SHIP carrying the control flags set by input and
// the game modes, the timers of the game rules, the last pose the physics found free of walls,
// the picture of its last wall contact, the eight status effects and a few display marks.
// The plain Ship is the robot ship; the character ships derive from it and bring their own
// special move. Every time here is game time in milliseconds, read when a call is made.
#include <array>
#include <cstdint>
#include <vector>

#include "common/MathUtils.h"
#include "core/Sprite.h"
#include "gameplay/StatusEffect.h"
#include "interfaces/ContactGrid.h"

class Ship : public Sprite {
public:
    // The robot ship on LAYER_SHIP: character 8, effects shown, every effect off, no input since
    // spawn; its safe pose is its pose now (the origin, at rest).
    Ship();
    ~Ship() override;
    Ship(const Ship&) = delete;
    Ship& operator=(const Ship&) = delete;

    // The ship's special move; true when one was made. The robot ship has none: it only marks
    // that the ship had input, and answers false.
    virtual bool SpecialMove();

    // --- control and rules ---
    // On: stamps the thrust time and marks input; off: the thrust time becomes 0 and the input
    // mark stays as it was.
    void SetThrust(bool on);
    // A true value also marks input.
    void SetRotateLeft(bool on);
    void SetRotateRight(bool on);
    // Stamps the it time on setting and on clearing alike.
    void SetIt(bool on);
    void SetProtected(bool on) { protected_ = on; }
    bool IsProtected() const { return protected_; }
    bool IsIt() const { return it_; }
    bool IsThrusting() const { return thrust_; }
    bool IsRotatingLeft() const { return rotateLeft_; }
    bool IsRotatingRight() const { return rotateRight_; }

    void StampHit();
    void StampRespawn();
    void StampSpecial();
    void StampThrust();
    void StampSmoke();
    // Seconds from the stamp to now.
    float SecondsSinceIt() const;
    float SecondsSinceHit() const;
    float SecondsSinceSpecial() const;
    std::int32_t MsSinceRespawn() const;
    std::int32_t GetThrustTime() const { return thrustTime_; }
    std::int32_t GetSmokeTime() const { return smokeTime_; }

    // --- pose and display ---
    // Whole degrees 0..359, the rotation cut toward zero.
    std::int32_t GetHeading() const;
    void SetHeading(std::int32_t degrees) { SetRotation(static_cast<float>(degrees)); }
    float GetSpin() const { return spin_; }
    void SetSpin(float spin) { spin_ = spin; }
    float GetExtraFloat() const { return extraFloat_; }
    void SetExtraFloat(float value) { extraFloat_ = value; }
    // Out of play: neither alive nor drawn. Show is the inverse.
    void Hide();
    void Show();
    bool IsAlive() const { return alive_; }
    void SetAlive(bool alive) { alive_ = alive; }
    bool IsLowHealth() const { return lowHealth_; }
    void SetLowHealth(bool on) { lowHealth_ = on; }
    bool IsLowFuel() const { return lowFuel_; }
    void SetLowFuel(bool on) { lowFuel_ = on; }
    bool ShowsEffects() const { return showEffects_; }
    void SetShowEffects(bool on) { showEffects_ = on; }
    std::int32_t GetCharacter() const { return character_; }
    void SetCharacter(std::int32_t character) { character_ = character; }
    std::int32_t GetObjectId() const { return GetId(); }
    // Whether the ship had any thrust, turn or special request since it was made.
    bool HasInput() const { return inputSinceSpawn_; }

    // --- physics support ---
    // The outline point (ship coordinates, unturned) of the last wall contact and the mask
    // around it, both written by the mask test.
    void SetContactPoint(std::int32_t x, std::int32_t y) { contactPoint_ = {x, y}; }
    Vec2i GetContactPoint() const { return contactPoint_; }
    void SetContactGrid(const ContactGrid& grid) { contactGrid_ = grid; }
    ContactGrid CopyContactGrid() const { return contactGrid_; }
    // Keeps the contact point and its grid: each contact replaces the one before.
    void OnWallContact(Vec2i point, const ContactGrid& grid) override;

    // The pose after the last sub-step free of walls: where the physics puts the ship back when
    // no step fits.
    Vec2 GetSafePosition() const { return safePosition_; }
    void SetSafePosition(Vec2 position) { safePosition_ = position; }
    Vec2 GetSafeVelocity() const { return safeVelocity_; }
    void SetSafeVelocity(Vec2 velocity) { safeVelocity_ = velocity; }
    float GetSafeSpin() const { return safeSpin_; }
    void SetSafeSpin(float spin) { safeSpin_ = spin; }
    float GetSafeRotation() const { return safeRotation_; }
    void SetSafeRotation(float rotation) { safeRotation_ = rotation; }
    // The safe pose becomes the ship's pose now. Whoever places a ship (made, moved to a spawn
    // point) calls it, so that a ship whose first step lands in a wall falls back to where it
    // was put rather than to where it was before. A ship placed anew rests on nothing yet.
    void ResetSafePose();
    // How the ship lies on the walls, kept and cleared by the physics: not at all (it flies), at
    // rest on a floor, which holds it until something other than gravity moves it, or sliding
    // along the walls, down a slope too steep to hold it or to a stop.
    enum class Lying : std::uint8_t { kNot, kResting, kSliding };
    void SetLying(Lying lying) { lying_ = lying; }
    bool IsLying() const { return lying_ != Lying::kNot; }
    bool IsResting() const { return lying_ == Lying::kResting; }
    // The collision mask's count of changes (CollisionMask::Revision) when what bears the ship was
    // last read: that reading holds only while the walls have not changed since, whether or not
    // the ship was moved in between.
    std::uint32_t GetFootingRevision() const { return footingRevision_; }
    void SetFootingRevision(std::uint32_t revision) { footingRevision_ = revision; }

    void SetCloakEndCheck(bool on) { cloakEndCheck_ = on; }
    bool HasCloakEndCheck() const { return cloakEndCheck_; }
    void SetBlockedCount(std::int32_t count) { blockedCount_ = count; }
    std::int32_t GetBlockedCount() const { return blockedCount_; }

    // Health changes are ignored while set; the bouncy shield, the boost and the cloak share it.
    bool IsInvulnerable() const { return invulnerable_; }

    // Points (ship coordinates) smoke rises from once the ship is damaged.
    const std::vector<Vec2i>& GetSmokePoints() const { return smokePoints_; }
    void AddSmokePoint(std::int32_t x, std::int32_t y) { smokePoints_.push_back({x, y}); }

    // --- status effects ---
    // Each start switches its effect on for the seconds from now (restarting a running one);
    // each stop switches it off and does its extras even when it was off.
    void StartFrozen(float seconds);          // also stops the ship and its turning at once
    void StopFrozen();
    bool IsFrozen() const { return effects_[STATUS_FROZEN].active; }
    void StartBouncy(float seconds);          // elasticity 0.5, invulnerable
    void StopBouncy();                        // elasticity 0, vulnerable
    bool IsBouncy() const { return effects_[STATUS_BOUNCY].active; }
    void StartKnockback(float seconds);       // knock-back speed 1000
    void StopKnockback();                     // speed 0
    bool IsKnockback() const { return effects_[STATUS_KNOCKBACK].active; }
    void StartField(float seconds);
    void StopField();
    bool IsFieldOn() const { return effects_[STATUS_FIELD].active; }
    void StartDrag(float seconds);
    void StopDrag();
    bool IsDragOn() const { return effects_[STATUS_DRAG].active; }
    void StartZeroGravity(float seconds);
    void StopZeroGravity();
    bool IsZeroGravity() const { return effects_[STATUS_ZERO_GRAVITY].active; }
    void StartBoost(float seconds);           // invulnerable
    void StopBoost();                         // vulnerable
    bool IsBoosted() const { return effects_[STATUS_BOOST].active; }
    // Invulnerable, half-transparent (alpha 127, colour kept) and marked for the physics' check
    // of where it ends.
    void StartCloak(float seconds);
    // Vulnerable, alpha 255; the end check mark stays for the physics.
    void StopCloak();
    bool IsCloaked() const { return effects_[STATUS_CLOAK].active; }

    // Ends, in the order of the effects, every running effect whose whole seconds since its
    // start exceed its duration: a 3.0 s effect ends at the first update at or after 4000 ms.
    void UpdateEffects();

    const StatusEffect& GetEffect(StatusEffectKind kind) const { return effects_[kind]; }
    float GetBouncyElasticity() const { return bouncyElasticity_; }
    float GetKnockbackSpeed() const { return knockbackSpeed_; }
    // Set once by a character's constructor: positive pulls, negative pushes.
    float GetFieldStrength() const { return fieldStrength_; }
    float GetBoostFactor() const { return boostFactor_; }

protected:
    void SetFieldStrength(float strength) { fieldStrength_ = strength; }
    void SetBoostFactor(float factor) { boostFactor_ = factor; }
    void MarkInput() { inputSinceSpawn_ = true; }

private:
    void StartEffect(StatusEffectKind kind, float seconds);
    void StopEffect(StatusEffectKind kind);

    float extraFloat_ = 0.0f;
    float spin_ = 0.0f;
    bool thrust_ = false;
    bool rotateLeft_ = false;
    bool rotateRight_ = false;
    bool protected_ = false;
    std::int32_t thrustTime_ = 0;
    std::int32_t smokeTime_ = 0;
    std::int32_t respawnTime_ = 0;
    bool it_ = false;
    std::int32_t lastHitTime_ = 0;
    std::int32_t itTime_ = 0;
    std::int32_t specialTime_ = 0;
    Vec2i contactPoint_;
    ContactGrid contactGrid_;
    Vec2 safePosition_;
    Vec2 safeVelocity_;
    float safeSpin_ = 0.0f;
    float safeRotation_ = 0.0f;
    bool invulnerable_ = false;
    std::array<StatusEffect, STATUS_COUNT> effects_{};
    float bouncyElasticity_ = 0.0f;
    float knockbackSpeed_ = 0.0f;
    float fieldStrength_ = 0.0f;
    float boostFactor_ = 0.0f;
    bool showEffects_ = true;
    bool lowHealth_ = false;
    bool lowFuel_ = false;
    std::int32_t character_ = 8;
    bool cloakEndCheck_ = false;
    Lying lying_ = Lying::kNot;
    std::uint32_t footingRevision_ = 0;
    std::int32_t blockedCount_ = 0;
    std::vector<Vec2i> smokePoints_;
    bool inputSinceSpawn_ = false;
};
