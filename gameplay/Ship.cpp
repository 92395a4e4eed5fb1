/*
 * Stamps each rules timer with the game clock in whole ms and measures from it; a stamp never set
 * stays 0, so its time counts from game time 0. Status effects sit in an array indexed by kind,
 * each holding a start, a duration and an on flag. The Start methods go through StartEffect and
 * add their side effects. UpdateEffects polls the array and ends expired effects through
 * StopEffect, which calls the matching Stop method so that its extras are undone too.
 */
#include "gameplay/Ship.h"

#include "core/GameClock.h"

namespace {
std::int32_t Now() { return static_cast<std::int32_t>(GameClock::Instance().GetGameTime()); }

// With now at 5500 and the stamp at 3000, this gives 2.5 s.
float SecondsSince(std::int32_t stamp) { return static_cast<float>(Now() - stamp) / 1000.0f; }
}  // namespace

Ship::Ship() {
    SetLayer(LAYER_SHIP);
    ResetSafePose();
}

Ship::~Ship() = default;

bool Ship::SpecialMove() {
    MarkInput();
    return false;
}

void Ship::SetThrust(bool on) {
    thrust_ = on;
    if (on) {
        thrustTime_ = Now();
        inputSinceSpawn_ = true;
    } else {
        thrustTime_ = 0;
    }
}

void Ship::SetRotateLeft(bool on) {
    rotateLeft_ = on;
    if (on) inputSinceSpawn_ = true;
}

void Ship::SetRotateRight(bool on) {
    rotateRight_ = on;
    if (on) inputSinceSpawn_ = true;
}

void Ship::SetIt(bool on) {
    it_ = on;
    itTime_ = Now();
}

void Ship::OnWallContact(Vec2i point, const ContactGrid& grid) {
    SetContactPoint(point.x, point.y);
    SetContactGrid(grid);
}

void Ship::StampHit() { lastHitTime_ = Now(); }
void Ship::StampRespawn() { respawnTime_ = Now(); }
void Ship::StampSpecial() { specialTime_ = Now(); }
void Ship::StampThrust() { thrustTime_ = Now(); }
void Ship::StampSmoke() { smokeTime_ = Now(); }

float Ship::SecondsSinceIt() const { return SecondsSince(itTime_); }
float Ship::SecondsSinceHit() const { return SecondsSince(lastHitTime_); }
float Ship::SecondsSinceSpecial() const { return SecondsSince(specialTime_); }
std::int32_t Ship::MsSinceRespawn() const { return Now() - respawnTime_; }

std::int32_t Ship::GetHeading() const {
    // The rotation is always finite and within (-1, 360) (Sprite::SetRotation), so the cut
    // value is -0 .. 359; the second modulo keeps any other value in range all the same.
    const std::int32_t whole = static_cast<std::int32_t>(GetRotation());
    // Worked: 359.9 gives 359, -0.5 cuts to 0 and stays 0, and -30 would give (-30 + 360) % 360 =
    // 330.
    return ((whole % 360) + 360) % 360;
}

void Ship::Hide() {
    alive_ = false;
    SetDrawImage(false);
}

void Ship::Show() {
    alive_ = true;
    SetDrawImage(true);
}

void Ship::ResetSafePose() {
    safePosition_ = GetPosition();
    safeVelocity_ = GetVelocity();
    safeSpin_ = spin_;
    safeRotation_ = GetRotation();
    lying_ = Lying::kNot;
}

// Overwrites the start even for a running effect: a 3 s effect restarted 2 s in runs a full 3 s
// from the restart.
void Ship::StartEffect(StatusEffectKind kind, float seconds) {
    StatusEffect& effect = effects_[kind];
    effect.active = true;
    effect.start = Now();
    effect.duration = seconds;
}

void Ship::StopEffect(StatusEffectKind kind) {
    // Kinds without a case fall to default, and nothing happens.
    switch (kind) {
        case STATUS_FROZEN: StopFrozen(); break;
        case STATUS_BOUNCY: StopBouncy(); break;
        case STATUS_KNOCKBACK: StopKnockback(); break;
        case STATUS_FIELD: StopField(); break;
        case STATUS_DRAG: StopDrag(); break;
        case STATUS_ZERO_GRAVITY: StopZeroGravity(); break;
        case STATUS_BOOST: StopBoost(); break;
        case STATUS_CLOAK: StopCloak(); break;
        default: break;
    }
}

// Velocity and spin are zeroed once here; nothing in this class holds them at zero afterwards.
void Ship::StartFrozen(float seconds) {
    StartEffect(STATUS_FROZEN, seconds);
    SetVelocity(0.0f, 0.0f);
    spin_ = 0.0f;
}

void Ship::StopFrozen() { effects_[STATUS_FROZEN].active = false; }

void Ship::StartBouncy(float seconds) {
    StartEffect(STATUS_BOUNCY, seconds);
    bouncyElasticity_ = 0.5f;
    invulnerable_ = true;
}

void Ship::StopBouncy() {
    effects_[STATUS_BOUNCY].active = false;
    bouncyElasticity_ = 0.0f;
    invulnerable_ = false;
}

void Ship::StartKnockback(float seconds) {
    StartEffect(STATUS_KNOCKBACK, seconds);
    knockbackSpeed_ = 1000.0f;
}

void Ship::StopKnockback() {
    effects_[STATUS_KNOCKBACK].active = false;
    knockbackSpeed_ = 0.0f;
}

void Ship::StartField(float seconds) { StartEffect(STATUS_FIELD, seconds); }
void Ship::StopField() { effects_[STATUS_FIELD].active = false; }
void Ship::StartDrag(float seconds) { StartEffect(STATUS_DRAG, seconds); }
void Ship::StopDrag() { effects_[STATUS_DRAG].active = false; }
void Ship::StartZeroGravity(float seconds) { StartEffect(STATUS_ZERO_GRAVITY, seconds); }
void Ship::StopZeroGravity() { effects_[STATUS_ZERO_GRAVITY].active = false; }

void Ship::StartBoost(float seconds) {
    StartEffect(STATUS_BOOST, seconds);
    invulnerable_ = true;
}

void Ship::StopBoost() {
    effects_[STATUS_BOOST].active = false;
    invulnerable_ = false;
}

void Ship::StartCloak(float seconds) {
    StartEffect(STATUS_CLOAK, seconds);
    invulnerable_ = true;
    cloakEndCheck_ = true;
    // Alpha is the top byte: the mask keeps the colour bits and sets alpha to 127, so 0xFF3366AA
    // becomes 0x7F3366AA.
    SetColour((GetColour() & 0x00FFFFFFu) | (127u << 24));
}

void Ship::StopCloak() {
    effects_[STATUS_CLOAK].active = false;
    invulnerable_ = false;
    // Setting the top byte restores alpha 255 and keeps the colour bits.
    SetColour(GetColour() | 0xFF000000u);
}

void Ship::UpdateEffects() {
    // Read once, so that every effect is judged against the same instant.
    const std::int32_t now = Now();
    for (int k = 0; k < STATUS_COUNT; ++k) {
        const StatusEffect& effect = effects_[k];
        if (!effect.active) continue;
        // Whole seconds: the effect outlasts its duration until the next whole second above it.
        const std::int32_t wholeSeconds = (now - effect.start) / 1000;
        // A 2.5 s effect at 2999 ms has 2 whole seconds, which is not above 2.5; at 3000 ms it has
        // 3, so it ends then. A 0 s effect lasts until 1000 ms.
        if (static_cast<float>(wholeSeconds) > effect.duration) StopEffect(static_cast<StatusEffectKind>(k));
    }
}
