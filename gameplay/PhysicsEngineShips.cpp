// How a ship turns, thrusts, falls, slows down and meets walls, other ships and power-ups.
// Angles: degrees, 0 = nose up, growing counter-clockwise on screen. Gravity is subtracted, so
// the constants file gives it negative to pull down.
#include <cstdint>
#include <vector>

#include "core/EventDispatcher.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PhysicsWorld.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/EventListener.h"
#include "interfaces/HostInterface.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/SoundId.h"

namespace {
// A ship that has not touched a control floats this long after the match starts.
constexpr float kGravityGrace = 5.0f;
// Damping while the drag effect holds a ship that does not thrust.
constexpr float kDragDamping = 200.0f;
// Slower than this, in pixels a second, a ship that gravity brings down onto a floor rests there
// rather than rebounds: more than gravity adds in a few frames, far less than any flight into a
// wall. A flat hull settling on a flat floor goes from free to overlapping in a hundredth of a
// pixel, so without rest a ship left on its pad would fall back and rebound every frame, and the
// blocked-ship rule would end it.
constexpr float kRestingSpeed = 20.0f;
// How far below a ship the floor that holds it up is looked for: a settled hull stands within a
// fraction of a pixel of it, while a ceiling or a side wall is not met a pixel lower. A floor is
// also met a probe lower and a probe to either side: a hull against anything steeper than 45
// degrees clears it on one side, and would slide off down that side rather than stand.
constexpr float kFloorProbe = 1.0f;
// A resting ship that turns is lifted or let down, a probe's length at a time and at most this many
// times, so that its turned hull stands on the floor: it turns on its pad rather than sticks.
constexpr int kMostTurnSteps = 16;
// Squared reach of a force field: 200 pixels.
constexpr float kFieldReachSq = 40000.0f;

bool IsZero(Vec2 v) { return v.x == 0.0f && v.y == 0.0f; }
}  // namespace

void PhysicsEngine::IntegrateShip(Ship* ship) {
    if (!ship) return;
    const std::int32_t now = now_;
    std::int32_t cursor = last_;
    std::int32_t step = now - last_;
    firstContact_ = 1;
    Sprite* map = world_ ? world_->GetMap() : nullptr;
    EventDispatcher& dispatcher = EventDispatcher::Instance();

    if (ship->IsThrusting() && static_cast<float>(now - ship->GetThrustTime()) / 1000.0f > 0.01f) {
        dispatcher.Broadcast(GameEvent(SHIP_THRUSTING, static_cast<const void*>(ship)));
        ship->StampThrust();
    }
    // Smoke rises from a smoke point; a ship whose image did not load has none, and then no smoke.
    if (ship->IsLowHealth() && !ship->GetSmokePoints().empty() &&
        static_cast<float>(now - ship->GetSmokeTime()) / 1000.0f > 0.02f) {
        dispatcher.Broadcast(GameEvent(SHIP_SMOKING, static_cast<const void*>(ship)));
        ship->StampSmoke();
    }

    const float halfWidth = static_cast<float>(defines_.SHIP_WIDTH / 2);
    float torque = 0.0f;
    if (ship->IsRotatingLeft()) torque = halfWidth;
    if (ship->IsRotatingRight()) torque = -halfWidth;
    const std::int32_t matchStart = world_ ? world_->GetMatchStartTime() : 0;
    const float sinceStart = static_cast<float>(now - matchStart) / 1000.0f;

    // A ship at rest costs one test of the floor under it, not a fall through halved steps.
    if (ship->IsResting() && StaysAtRest(ship, torque, sinceStart, static_cast<float>(step) / 1000.0f)) {
        CollideShip(ship);
        CountHits(ship, false, map);
        return;
    }
    // A ship that was resting and settles again within this call is still on the same floor:
    // only the first call of a contact is heard. One struck faster than a ship settles (a blow,
    // a knock-back, a mode's throw) has left its rest, and what it meets is heard as by any ship.
    const bool wasResting = ship->IsResting() && Length(ship->GetVelocity()) < kRestingSpeed;
    ship->SetResting(false);

    const float damping = defines_.DAMPING_CONSTANT;
    const float mass = defines_.SHIP_MASS;
    const bool inertia = defines_.SET_ROTATION_INERTIA;

    bool touched = false;
    bool overlapped = false;
    bool comesToRest = false;
    while (cursor < now) {
        const float dt = static_cast<float>(step) / 1000.0f;
        const float savedRotation = ship->GetRotation();
        const Vec2 savedPosition = ship->GetPosition();
        const Vec2 savedVelocity = ship->GetVelocity();
        const float savedSpin = ship->GetSpin();

        const float w = AngularSpeed(ship, torque, dt);

        Vec2 force;
        if (ship->IsThrusting()) {
            int a = static_cast<int>(savedRotation) - 90;
            if (a < 0) a += 360;
            const Vec2 direction = Perpendicular(savedRotation, SinDeg(a), CosDeg(a));
            float thrust = thrust_;
            if (ship->IsBoosted()) thrust *= ship->GetBoostFactor();
            force = ScaleVec2(direction, -thrust);
            if (inertia) ship->SetSpin(w - ship->GetSpin() * dt * damping);
        }

        ship->SetRotation(savedRotation + w * dt);

        const Vec2 gravity = GravityOn(ship, sinceStart);
        const float k = (ship->IsDragOn() && !ship->IsThrusting()) ? kDragDamping : damping;

        Vec2 acceleration;
        if (massValid_) {
            acceleration.x = (force.x - k * savedVelocity.x) / mass;
            acceleration.y = (force.y - gravity.y * mass - k * savedVelocity.y) / mass;
        }
        acceleration = AddVec2(acceleration, ApplyFields(ship));

        Vec2 velocity = AddVec2(savedVelocity, ScaleVec2(acceleration, dt));
        velocity = ClampLength(velocity, defines_.TERMINALVELOCITY);
        ship->SetVelocity(velocity);
        ship->SetPosition(AddVec2(savedPosition, ScaleVec2(velocity, dt)));

        CollideShip(ship);

        MaskHit result = MASK_CLEAR;
        if (!ship->IsCloaked() && world_) {
            const Vec2 position = ship->GetPosition();
            const bool onScreen = position.x + static_cast<float>(ship->GetFrameWidth()) > 0.0f &&
                                  position.x < static_cast<float>(kScreenWidth) &&
                                  position.y + static_cast<float>(ship->GetTextureSize().y) > 0.0f &&
                                  position.y < static_cast<float>(kScreenHeight);
            if (onScreen) result = world_->TestMaskCollision(*ship, map);
            if (ship->HasCloakEndCheck()) {
                // The cloak has ended: a ship left inside the walls or off the screen is lost.
                const MaskHit where = onScreen ? world_->TestMaskCollision(*ship, map) : MASK_TOUCH;
                if (where != MASK_CLEAR) KillPlayerOf(ship);
                ship->SetCloakEndCheck(false);
            }
        }

        if (result == MASK_OVERLAP) {
            overlapped = true;
            step = static_cast<std::int32_t>(static_cast<float>(step) / 2.0f);
            ship->SetRotation(savedRotation);
            ship->SetPosition(savedPosition);
            ship->SetVelocity(savedVelocity);
            ship->SetSpin(savedSpin);
            if (step < 1) {
                // No step fits: back to the last free pose; the rest of the interval is dropped.
                ship->SetPosition(ship->GetSafePosition());
                ship->SetRotation(ship->GetSafeRotation());
                // The free pose may be up to a call's fall above what the ship met.
                const Vec2 safeVelocity = ship->GetSafeVelocity();
                const float seconds = static_cast<float>(now - last_) / 1000.0f;
                const bool onFloor = HeldOnFloor(ship, sinceStart, FloorReach(safeVelocity, seconds));
                comesToRest = onFloor && Length(safeVelocity) < kRestingSpeed;
                if (comesToRest && wasResting) break;
                // The rebound and the contact as for any wall; a ship coming to rest is stopped
                // once the hit has been counted, so its touch-down is heard at the speed it came.
                const float rebound = -(ship->GetBouncyElasticity() + defines_.SHIP_ELASTICITY);
                ship->SetVelocity(ScaleVec2(ship->GetSafeVelocity(), rebound));
                if (onFloor) LimitFloorRebound(ship, safeVelocity);
                ship->SetSpin(ship->GetSafeSpin());
                ReportCollision(CONTACT_WALL_STUCK, ship, map);
                firstContact_ = 0;
                break;
            }
            continue;
        }
        if (result == MASK_TOUCH) {
            // A keel that is not flat meets the floor on a few points before it sinks in: a slow
            // ship lowered onto it settles where this sub-step began, as on a flat floor.
            const Vec2 touchPosition = ship->GetPosition();
            const float touchRotation = ship->GetRotation();
            ship->SetPosition(savedPosition);
            ship->SetRotation(savedRotation);
            const bool onFloor = HeldOnFloor(ship, sinceStart, FloorReach(velocity, dt));
            comesToRest = onFloor && Length(savedVelocity) < kRestingSpeed;
            if (!comesToRest) {
                ship->SetPosition(touchPosition);
                ship->SetRotation(touchRotation);
            }
            if (!(comesToRest && wasResting)) {
                ReportCollision(CONTACT_WALL_BOUNCE, ship, map);
                firstContact_ = 0;
                touched = true;
            }
            if (comesToRest) break;
            // The game mode's bounce pushes off every wall; a floor throws the ship off no faster
            // than it landed, so a keel that touches first hops lower each time, and settles.
            if (onFloor) LimitFloorRebound(ship, velocity);
        }

        // Redone with the velocity as it now stands: the events may have bounced the ship.
        const Vec2 velocityNow = ship->GetVelocity();
        ship->SetPosition(AddVec2(savedPosition, ScaleVec2(velocityNow, dt)));
        ship->SetRotation(savedRotation + w * dt);
        cursor += step;
        step = now - cursor;
        if (result == MASK_CLEAR && !overlapped) {
            ship->SetSafeSpin(w);
            ship->SetSafeVelocity(ship->GetVelocity());
            ship->SetSafePosition(ship->GetPosition());
            ship->SetSafeRotation(ship->GetRotation());
        }
    }

    // Settling again on the floor it rested on is no hit; a touch on the way there still is.
    CountHits(ship, touched || (overlapped && !(comesToRest && wasResting)), map);
    if (comesToRest) {
        ship->SetVelocity(Vec2{});
        ship->SetSpin(0.0f);
        ship->ResetSafePose();  // a later fall-back returns to where it rests, at rest
        ship->SetResting(true);
    }

    Vec2 position = ship->GetPosition();
    const float frameWidth = static_cast<float>(ship->GetFrameWidth());
    const float textureHeight = static_cast<float>(ship->GetTextureSize().y);
    if (position.x > static_cast<float>(kScreenWidth)) {
        position.x = -frameWidth;
    } else if (position.x + frameWidth < 0.0f) {
        position.x = static_cast<float>(kScreenWidth);
    }
    if (position.y > static_cast<float>(kShipWrapHeight)) {
        position.y = -textureHeight;
    } else if (position.y + textureHeight < 0.0f) {
        position.y = static_cast<float>(kShipWrapHeight);
    }
    ship->SetPosition(position);
}

float PhysicsEngine::AngularSpeed(Ship* ship, float torque, float dt) {
    const float ra = defines_.ROTATION_ACCELERATION;
    if (!defines_.SET_ROTATION_INERTIA) {
        const float turn = (ship->IsRotatingLeft() ? 1.0f : 0.0f) - (ship->IsRotatingRight() ? 1.0f : 0.0f);
        return turn * ra;
    }
    const float rmax = defines_.MAX_ROTATION_VELOCITY;
    const float spin = ship->GetSpin();
    float w = spin;
    if (inertiaValid_) w = spin + (torque * ra - spin * defines_.DAMPING_CONSTANT) / defines_.MOVEMENT_OF_INERTIA * dt;
    if (w > rmax) w = rmax;
    if (w < -rmax) w = -rmax;
    ship->SetSpin(w);
    return w;
}

Vec2 PhysicsEngine::GravityOn(const Ship* ship, float sinceStart) const {
    if (ship->IsZeroGravity() || (sinceStart < kGravityGrace && !ship->HasInput())) return {0.0f, 0.0f};
    return gravity_;
}

bool PhysicsEngine::PulledDown(const Ship* ship, float sinceStart) const {
    // Gravity is subtracted from the acceleration: a negative constant pulls down.
    return massValid_ && GravityOn(ship, sinceStart).y < 0.0f;
}

bool PhysicsEngine::HeldUp(Ship* ship) {
    const Vec2 position = ship->GetPosition();
    ship->SetPosition(position.x, position.y + kFloorProbe);
    const bool below = world_->TouchesMask(*ship);
    ship->SetPosition(position);
    return below;
}

float PhysicsEngine::FloorReach(Vec2 velocity, float seconds) {
    if (Length(velocity) < kRestingSpeed || velocity.y <= 0.0f) return kFloorProbe;
    return kFloorProbe + velocity.y * seconds;
}

bool PhysicsEngine::OnFloor(Ship* ship, float reach) {
    const Vec2 position = ship->GetPosition();
    bool floor = false;
    // Let down a probe's length at a time onto what lies beneath, then ask whether the ship could
    // slide off it there, a probe's length down and to one side.
    for (float lowered = 0.0f; lowered < reach; lowered += kFloorProbe) {
        const float y = position.y + lowered + kFloorProbe;
        ship->SetPosition(position.x, y);
        if (!world_->TouchesMask(*ship)) continue;
        ship->SetPosition(position.x - kFloorProbe, y);
        floor = world_->TouchesMask(*ship);
        ship->SetPosition(position.x + kFloorProbe, y);
        floor = floor && world_->TouchesMask(*ship);
        break;
    }
    ship->SetPosition(position);
    return floor;
}

bool PhysicsEngine::HeldOnFloor(Ship* ship, float sinceStart, float reach) {
    return world_ && PulledDown(ship, sinceStart) && !ship->IsThrusting() && !ship->IsCloaked() &&
           !world_->TouchesMask(*ship) && OnFloor(ship, reach);
}

void PhysicsEngine::LimitFloorRebound(Ship* ship, Vec2 landing) {
    // What the ship's elasticity gives back of its landing, the shield's included, but never more
    // than all of it: under the shield a ship may go on bouncing, never higher.
    float share = defines_.SHIP_ELASTICITY + ship->GetBouncyElasticity();
    if (share > 1.0f) share = 1.0f;
    if (share < 0.0f) share = 0.0f;
    const float most = share * Length(landing);
    const Vec2 velocity = ship->GetVelocity();
    const float speed = Length(velocity);
    if (speed <= most) return;
    ship->SetVelocity(ScaleVec2(velocity, most / speed));
}

bool PhysicsEngine::StaysAtRest(Ship* ship, float torque, float sinceStart, float dt) {
    // Anything but gravity, and the turn keys, moves it as any ship: thrust, a velocity someone
    // gave it, a force field, the cloak (walls do not hold a cloaked ship).
    if (!world_ || ship->IsThrusting() || ship->IsCloaked() || ship->HasCloakEndCheck() ||
        !PulledDown(ship, sinceStart) || !IsZero(ship->GetVelocity()) || !IsZero(ApplyFields(ship))) {
        return false;
    }
    const float w = AngularSpeed(ship, torque, dt);
    ship->SetSpin(0.0f);
    if (w != 0.0f) TurnInPlace(ship, ship->GetRotation() + w * dt);
    return HeldUp(ship);
}

void PhysicsEngine::TurnInPlace(Ship* ship, float rotation) {
    const Vec2 position = ship->GetPosition();
    const float before = ship->GetRotation();
    ship->SetRotation(rotation);
    // A turned hull that sinks into the floor is lifted out of it; one that rises off the floor is
    // let down onto it: a hull turning on its pad keeps standing on it.
    const bool free = !world_->TouchesMask(*ship);
    const float way = free ? 1.0f : -1.0f;
    bool stands = false;
    // Let down a probe's length at a time, each pose tried is free: the last was not held up.
    for (int moved = 0; moved <= kMostTurnSteps && !stands; ++moved) {
        ship->SetPosition(position.x, position.y + way * kFloorProbe * static_cast<float>(moved));
        stands = free ? HeldUp(ship) : !world_->TouchesMask(*ship);
    }
    if (!stands) {
        // Wedged, the ship does not turn; turned off the edge of its floor, it turns and falls.
        ship->SetPosition(position);
        if (!free) {
            ship->SetRotation(before);
            return;
        }
    }
    ship->SetSafePosition(ship->GetPosition());
    ship->SetSafeRotation(ship->GetRotation());
    ship->SetSafeVelocity(Vec2{});
    ship->SetSafeSpin(0.0f);
}

void PhysicsEngine::CountHits(Ship* ship, bool hit, Sprite* map) {
    if (hit) {
        ship->SetBlockedCount(ship->GetBlockedCount() + 1);
        if (ship->GetBlockedCount() > kBlockedLimit) {
            KillPlayerOf(ship);
        } else {
            if (ship->SecondsSinceHit() > 0.2f && ship->IsBouncy()) {
                PostSound(1, 0, -1.0f, SOUND_SPEC_BLARF);
                ship->StampHit();
            }
            // A bouncy ship has just re-stamped the time above, so it never reports a crash.
            if (ship->SecondsSinceHit() > 0.8f) {
                ReportCollision(CONTACT_SHIP_CRASH, ship, map);
                ship->StampHit();
            }
        }
    } else if (ship->SecondsSinceHit() > 0.8f) {
        ship->SetBlockedCount(0);
    }
}

void PhysicsEngine::CollideShip(Ship* ship) {
    if (!ship || !objects_) return;
    for (std::size_t i = 0; i < objects_->size(); ++i) {
        Sprite* other = (*objects_)[i];
        if (!other || other == ship || other->IsRemoved()) continue;
        if (other->GetLayer() == LAYER_SHIP) {
            if (other->GetId() == ship->GetId()) continue;
            Ship* otherShip = dynamic_cast<Ship*>(other);
            if (!otherShip || !otherShip->IsAlive()) continue;
            if (!NearEnough(other, ship) || !world_ || !world_->SpritesOverlap(*ship, *other)) continue;
            ReportCollision(CONTACT_SHIPS, other, ship);
            if (ship->IsKnockback()) KnockBack(other, ship);
            return;
        }
        if (other->GetLayer() == LAYER_POWERUP) {
            if (!NearEnough(other, ship)) continue;
            PowerUp* powerUp = dynamic_cast<PowerUp*>(other);
            if (!powerUp || powerUp->IsFadingIn()) continue;
            if (!world_ || !world_->SpritesOverlap(*ship, *other)) continue;
            ReportCollision(CONTACT_SHIP_OBJECT, ship, other);
            return;
        }
    }
}

bool PhysicsEngine::NearEnough(Sprite* a, Sprite* b) const {
    if (!a || !b) return false;
    const Vec2i aCentre = AddVec2i(a->GetPositionInt(), a->GetPivot());
    const Vec2i bCentre = AddVec2i(b->GetPositionInt(), b->GetPivot());
    const Vec2i aSize = a->GetTextureSize();
    const Vec2i bSize = b->GetTextureSize();
    const float aRadiusSq = static_cast<float>((aSize.x / 2) * (aSize.x / 2) + (aSize.y / 2) * (aSize.y / 2));
    const float bRadiusSq = static_cast<float>((bSize.x / 2) * (bSize.x / 2) + (bSize.y / 2) * (bSize.y / 2));
    return aRadiusSq + bRadiusSq > DistanceSqi(aCentre, bCentre);
}

void PhysicsEngine::KnockBack(Sprite* a, Sprite* b) {
    Ship* thrown = dynamic_cast<Ship*>(a);
    Ship* thrower = dynamic_cast<Ship*>(b);
    if (!thrown || !thrower) return;
    Vec2 away = SubVec2(thrown->GetPosition(), thrower->GetPosition());
    Normalise(away);
    thrown->SetVelocity(ScaleVec2(away, thrower->GetKnockbackSpeed()));
}

Vec2 PhysicsEngine::ApplyFields(Ship* ship) {
    Vec2 total;
    if (!ship || !host_) return total;
    const std::vector<Ship*>& ships = host_->GetShipList();
    for (Ship* other : ships) {
        if (!other || other->GetId() == ship->GetId() || !other->IsFieldOn()) continue;
        if (DistanceSq(other->GetPosition(), ship->GetPosition()) >= kFieldReachSq) continue;
        Vec2 toward = SubVec2(other->GetPosition(), ship->GetPosition());
        Normalise(toward);
        total = AddVec2(total, ScaleVec2(toward, other->GetFieldStrength()));
    }
    return total;
}

void PhysicsEngine::KillPlayerOf(Ship* ship) {
    if (!host_ || !ship) return;
    const int player = host_->GetPlayerOfObject(ship->GetId());
    if (player != -1) host_->SetPlayerAttr(ATTR_HEALTH, player, 0.0f);
}
