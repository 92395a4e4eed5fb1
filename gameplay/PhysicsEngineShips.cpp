// How a ship turns, thrusts, falls, slows down and meets walls, other ships and power-ups.
// Angles: degrees, 0 = nose up, growing counter-clockwise on screen. Gravity is subtracted, so
// the constants file gives it negative to pull down.
#include <cmath>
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
// Slower than this, in pixels a second, a ship that gravity brings down onto the walls lies down
// on them rather than rebounds: more than gravity adds in a few frames, far less than any flight
// into a wall. A flat hull settling on a flat floor goes from free to overlapping in a hundredth of
// a pixel, so without it a ship left on its pad would fall back and rebound every frame.
constexpr float kRestingSpeed = 20.0f;
// How far below a ship the walls that hold it up are looked for: a lying hull stands a sliver
// above them, while a ceiling or a side wall is not met a pixel lower. A ship that met them looks
// as much further as it fell since it was last free.
constexpr float kFloorProbe = 1.0f;
// A lying ship is let down to this little above the walls: free of them, wherever in a pixel.
constexpr float kLyingGap = 1.0f / 64.0f;
// The most a hull that touches the walls is lifted off them to read what bears it: touching on
// at most three points, a hull sinks in by a few pixels.
constexpr float kMostLift = 4.0f;
// How far to either side the fall of the walls under a ship is read: far enough that the pixel
// steps of a slope can make neither 40 degrees read as steeper than 45 nor 50 as gentler, near
// enough to stay under a hull.
constexpr float kSlideSpan = 12.0f;
// The fall is read over a quarter of the span too: at the foot of a steep slope the floor beyond
// cuts the fall over the whole span short.
constexpr float kShortSpans = 4.0f;
// Falls are read down to this: 72 degrees over the span, steep enough that a ship slides down it
// as down a wall; a deeper fall, or none at all (an edge), reads as this. Rises are read up to 45
// degrees (no pull climbs more against the grip); a steeper rise, or a wall, reads as a rise of
// this, so the same balance of forces that stops a ship on a floor stops it against a wall.
constexpr float kSteepestFall = 3.0f * kSlideSpan;
// A sliding ship steps over bumps this high on its way, beside the rise it reads over the span:
// painted floors are rough by a pixel or two.
constexpr float kRoughness = 2.0f;
// The walls' grip: a ship held onto them by gravity is held still by up to this share of its
// weight along them (45 degrees of slope), and slowed as much while it slides.
constexpr float kGrip = 1.0f;
// A resting ship that turns is lifted out of the floor a probe's length at a time, at most this
// many times, or let down exactly onto it from at most as far, so that its turned hull stands on
// the floor: it turns on its pad rather than sticks.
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

    // A ship lying on the walls costs a look at what bears it, not a fall through halved steps.
    if (ship->IsLying() && KeepsLying(ship, torque, sinceStart, static_cast<float>(step) / 1000.0f)) {
        CollideShip(ship);
        CountHits(ship, false, map);
        Wrap(ship);
        return;
    }
    // A ship that lay on the walls and lies down again within this call is still on them: only
    // the first call of a contact is heard. One struck faster than a ship settles (a blow, a
    // knock-back, a mode's throw) has left them, and what it meets is heard as by any ship.
    const bool wasLying = ship->IsLying() && Length(ship->GetVelocity()) < kRestingSpeed;
    ship->SetLying(Ship::Lying::kNot);

    const float damping = defines_.DAMPING_CONSTANT;
    const float mass = defines_.SHIP_MASS;
    const bool inertia = defines_.SET_ROTATION_INERTIA;

    bool touched = false;
    bool overlapped = false;
    bool liesDown = false;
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
                // No step fits: back to the last free pose, rebounding; the rest of the interval
                // is dropped.
                const Vec2 arrival = ship->GetSafeVelocity();
                ship->SetPosition(ship->GetSafePosition());
                ship->SetRotation(ship->GetSafeRotation());
                ship->SetVelocity(ScaleVec2(arrival, -(ship->GetBouncyElasticity() + defines_.SHIP_ELASTICITY)));
                ship->SetSpin(ship->GetSafeSpin());
                const Footing footing = FootingBeneath(ship, sinceStart, arrival);
                liesDown = MeetWall(ship, CONTACT_WALL_STUCK, arrival, footing, wasLying);
                break;
            }
            continue;
        }
        if (result == MASK_TOUCH) {
            // A keel that is not flat meets the walls on a few points before it sinks in: what
            // bears it is read from where this sub-step began, free of them, and it lies down
            // there; a ship that does not goes on from the touch.
            const Vec2 touchPosition = ship->GetPosition();
            const float touchRotation = ship->GetRotation();
            ship->SetPosition(savedPosition);
            ship->SetRotation(savedRotation);
            const Footing footing = FootingBeneath(ship, sinceStart, velocity);
            if (footing.kind == Footing::kNothing) {
                ship->SetPosition(touchPosition);
                ship->SetRotation(touchRotation);
            }
            liesDown = MeetWall(ship, CONTACT_WALL_BOUNCE, velocity, footing, wasLying);
            touched = touched || !(liesDown && wasLying);
            if (liesDown) break;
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

    // Lying down again on the walls it lay on is no hit; a touch on the way there still is.
    CountHits(ship, touched || (overlapped && !(liesDown && wasLying)), map);
    Wrap(ship);
}

void PhysicsEngine::Wrap(Ship* ship) {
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

Vec2 PhysicsEngine::PullOn(Ship* ship, float sinceStart, Vec2 fields) const {
    // Gravity is subtracted from the acceleration: a negative constant pulls down.
    Vec2 pull = fields;
    if (massValid_) pull.y -= GravityOn(ship, sinceStart).y;
    return pull;
}

bool PhysicsEngine::CanLie(const Ship* ship, Vec2 pull) const {
    return world_ && !ship->IsThrusting() && !ship->IsCloaked() && !ship->HasCloakEndCheck() && pull.y > 0.0f;
}

PhysicsEngine::Footing PhysicsEngine::FootingOf(Ship* ship, float probe) {
    Footing footing;
    const Vec2 position = ship->GetPosition();
    ship->SetFootingRevision(world_->MaskRevision());
    // A hull that touches the walls on a few points, as a keel or a corner that sank into them
    // does, is read from the least lift that frees it; one that no small lift frees is wedged.
    const float lift = world_->LiftRoom(*ship, kMostLift);
    if (lift > kMostLift) return footing;
    ship->SetPosition(position.x, position.y - lift);
    const float drop = world_->DropRoom(*ship, probe + lift);
    if (drop > probe + lift) {
        ship->SetPosition(position);
        return footing;  // nothing within reach beneath
    }
    // From just above where the hull meets the walls, moved a span to each side: the walls there
    // either lie some way lower, or meet the hull, and then they rise by as much as lifts it free
    // of them (up to the span; more, or walls that no lift within it clears, reads as a wall).
    // The moves are whole pixels, so each point of the outline keeps its place in its pixel and
    // the answer is the same wherever inside a pixel the ship stands. A short span beside the long
    // one finds the foot of a steep slope, whose fall over the long span the floor beyond cuts
    // short, and a notch's side that the hull leans on, its other side a span away.
    footing.lying = Vec2{position.x, position.y - lift + drop - kLyingGap};
    auto fallOver = [&](float across) {
        ship->SetPosition(position.x + across, footing.lying.y);
        const float most = std::fabs(across);
        const float rise = world_->LiftRoom(*ship, most);
        if (rise > most) return -kSteepestFall;
        if (rise > 0.0f) return -rise;
        const float fall = world_->DropRoom(*ship, kSteepestFall);
        return fall < kSteepestFall ? fall : kSteepestFall;
    };
    for (int side = 0; side < 2; ++side) {
        const float way = side == 0 ? -1.0f : 1.0f;
        float fall = fallOver(way * kSlideSpan);
        if (fall <= kSlideSpan + 0.5f) {
            const float near = fallOver(way * kSlideSpan / kShortSpans);
            if (near > 0.0f && near * kShortSpans > fall) fall = near * kShortSpans;
        }
        footing.fall[side] = fall;
    }
    ship->SetPosition(position);
    // Half a pixel over the span: the pixel steps of a 45 degree slope fall by the span exactly.
    const float steepest = kSlideSpan + 0.5f;
    if (footing.fall[0] <= steepest && footing.fall[1] <= steepest) {
        footing.kind = Footing::kFloor;
    } else {
        footing.kind = Footing::kSlope;
    }
    return footing;
}

PhysicsEngine::Footing PhysicsEngine::FootingBeneath(Ship* ship, float sinceStart, Vec2 arrival) {
    // Only a ship that could lie down is worth the look: a faster one rebounds whatever it met.
    if (Length(arrival) >= kRestingSpeed || !CanLie(ship, PullOn(ship, sinceStart, ApplyFields(ship)))) {
        return Footing{};
    }
    // Slow, it fell no further in the call since it was last free than its speed carries it in a
    // call: so much further beneath it, and a probe, are the walls that bear it looked for.
    const float callSeconds = static_cast<float>(now_ - last_) / 1000.0f;
    return FootingOf(ship, kFloorProbe + Length(arrival) * callSeconds);
}

bool PhysicsEngine::MeetWall(Ship* ship, CollisionCode code, Vec2 arrival, const Footing& footing, bool wasLying) {
    const bool liesDown = footing.kind != Footing::kNothing;
    const Vec2 before = ship->GetVelocity();
    if (!(liesDown && wasLying)) {
        ReportCollision(code, ship, world_ ? world_->GetMap() : nullptr);
        firstContact_ = 0;
    }
    if (liesDown) {
        // Stopped once the report has been made, so the touch-down is heard at the speed it came.
        LieDown(ship, footing, footing.kind == Footing::kFloor ? Ship::Lying::kResting : Ship::Lying::kSliding);
        return true;
    }
    // A touch that nothing answered (the ship grazes the walls, or moves off them) sends the
    // ship nowhere; what an answer or the rebound sends it off at is limited.
    const Vec2 after = ship->GetVelocity();
    const bool answered = code == CONTACT_WALL_STUCK || after.x != before.x || after.y != before.y;
    if (answered && !ship->IsThrusting()) LimitRebound(ship, arrival);
    return false;
}

void PhysicsEngine::LimitRebound(Ship* ship, Vec2 arrival) {
    // Under the shield a ship may go on bouncing, never higher.
    float share = defines_.SHIP_ELASTICITY + ship->GetBouncyElasticity();
    if (share > 1.0f) share = 1.0f;
    if (share < 0.0f) share = 0.0f;
    const float most = share * Length(arrival);
    const Vec2 velocity = ship->GetVelocity();
    const float speed = Length(velocity);
    if (speed <= most) return;
    ship->SetVelocity(ScaleVec2(velocity, most / speed));
}

void PhysicsEngine::LieDown(Ship* ship, const Footing& footing, Ship::Lying lying) {
    ship->SetPosition(footing.lying);
    ship->SetVelocity(Vec2{});
    ship->SetSpin(0.0f);
    ship->ResetSafePose();  // a later fall-back returns to where it lies
    ship->SetLying(lying);
}

bool PhysicsEngine::IsWedged(Ship* ship) {
    if (!world_) return false;
    const Vec2 position = ship->GetPosition();
    const float rotation = ship->GetRotation();
    ship->SetPosition(ship->GetSafePosition());
    ship->SetRotation(ship->GetSafeRotation());
    const bool wedged = world_->TouchesMask(*ship);
    ship->SetPosition(position);
    ship->SetRotation(rotation);
    return wedged;
}

bool PhysicsEngine::KeepsLying(Ship* ship, float torque, float sinceStart, float dt) {
    // Thrust, the cloak (walls do not hold a cloaked ship), zero gravity or a field that lifts it
    // off the walls, and a velocity someone gave it move it as any ship; a field's pull along the
    // walls moves it along them.
    const Vec2 fields = ApplyFields(ship);
    const Vec2 pull = PullOn(ship, sinceStart, fields);
    if (!CanLie(ship, pull)) return false;
    const Vec2 velocity = ship->GetVelocity();
    const Vec2 slid = ship->GetSafeVelocity();
    if (velocity.x != slid.x || velocity.y != slid.y) return false;
    const float w = AngularSpeed(ship, torque, dt);
    ship->SetSpin(0.0f);
    // Where it was laid at rest, unturned, with nothing but gravity on it, on walls as they were
    // when it was laid: what bears it is what bore it.
    if (ship->IsResting() && w == 0.0f && IsZero(fields) && ship->GetFootingRevision() == world_->MaskRevision() &&
        ship->GetPosition().x == ship->GetSafePosition().x && ship->GetPosition().y == ship->GetSafePosition().y &&
        ship->GetRotation() == ship->GetSafeRotation()) {
        return true;
    }
    if (w != 0.0f) TurnInPlace(ship, ship->GetRotation() + w * dt);
    const Footing footing = FootingOf(ship, kFloorProbe);
    if (footing.kind == Footing::kNothing) return false;  // what bore it is gone: it falls
    return SlideAlong(ship, footing, pull, dt);
}

PhysicsEngine::Way PhysicsEngine::WayAlong(const Footing& footing, int way, Vec2 pull) {
    Way along;
    float fall = footing.fall[way < 0 ? 0 : 1];
    // A floor holds a ship that gravity alone presses onto it: the pixel steps of 45 degrees may
    // fall a little more than the span.
    if (footing.kind == Footing::kFloor && fall > kSlideSpan) fall = kSlideSpan;
    // What it may climb on its way: the rise over the span, nothing of a wall.
    along.rise = fall < 0.0f && fall >= -kSlideSpan ? -fall : 0.0f;
    const float length = std::sqrt(kSlideSpan * kSlideSpan + fall * fall);
    along.direction = Vec2{static_cast<float>(way) * kSlideSpan / length, fall / length};
    // Into the walls, square to the way along them.
    const Vec2 into{-static_cast<float>(way) * fall / length, kSlideSpan / length};
    along.press = Dot2(pull, into);
    along.drive = Dot2(pull, along.direction) - kGrip * (along.press > 0.0f ? along.press : 0.0f);
    return along;
}

bool PhysicsEngine::PullsFree(Ship* ship, Vec2 pull) {
    const Vec2 position = ship->GetPosition();
    Vec2 step = pull;
    Normalise(step);
    ship->SetPosition(AddVec2(position, step));
    const bool free = !world_->TouchesMask(*ship);
    ship->SetPosition(position);
    return free;
}

bool PhysicsEngine::SlideAlong(Ship* ship, const Footing& footing, Vec2 pull, float dt) {
    const Vec2 position = ship->GetPosition();
    const Vec2 velocity = ship->GetVelocity();
    // Still, on a floor it rests and on a slope it is held at the next call, unless its pull
    // overcomes the grip.
    const Ship::Lying still = footing.kind == Footing::kFloor ? Ship::Lying::kResting : Ship::Lying::kSliding;
    // On the way it goes; a still ship sets off the way the pull drives it hardest (down a slope,
    // up a rise its pull can climb, or along a floor toward a field that draws it), unless the
    // grip holds it there.
    int way = 0;
    Way along;
    if (velocity.x != 0.0f) {
        way = velocity.x < 0.0f ? -1 : 1;
        along = WayAlong(footing, way, pull);
    } else {
        for (const int side : {-1, 1}) {
            const Way that = WayAlong(footing, side, pull);
            if (that.drive > 0.0f && (way == 0 || that.drive >= along.drive)) {
                way = side;
                along = that;
            }
        }
        if (way == 0) {
            LieDown(ship, footing, still);
            return true;
        }
    }
    // A pull away from the walls lifts it off them, and it flies on as it moves; but not where the
    // pull points into the walls it stands on (at a floor's edge, what lies beyond falls away
    // while the ship still stands on the floor).
    if (along.press <= 0.0f && PullsFree(ship, pull)) {
        ship->SetLying(Ship::Lying::kNot);
        return false;
    }
    // What it keeps of its speed as the walls turn under it, then the pull along them less their
    // grip, and never faster than a ship flies.
    float speed = Dot2(velocity, along.direction);
    if (speed < 0.0f) speed = 0.0f;
    float accel = along.drive;
    if (massValid_) accel -= defines_.DAMPING_CONSTANT / defines_.SHIP_MASS * speed;
    speed += accel * dt;
    if (speed > defines_.TERMINALVELOCITY) speed = defines_.TERMINALVELOCITY;
    if (speed <= 0.0f) {
        // Stopped: at rest on a floor; on a slope it sets off down it at the next call, and one
        // that passed what pulls it sets off back.
        LieDown(ship, footing, still);
        return true;
    }
    const Vec2 moved = ScaleVec2(along.direction, speed);
    // Across first: up over what rises in the way as far as the walls rise over the span, and
    // their roughness; then let down onto the walls as far as they fall over that way, and a probe.
    const float across = moved.x * dt;
    ship->SetPosition(position.x + across, position.y);
    const float climb = along.rise + kRoughness;
    const float lift = world_->LiftRoom(*ship, climb);
    if (lift > climb) {
        // The walls rise steeper than it climbs: it stops against them.
        ship->SetPosition(position);
        LieDown(ship, footing, Ship::Lying::kResting);
        return true;
    }
    if (lift > 0.0f) {
        ship->SetPosition(position.x + across, position.y - lift - kLyingGap);
    } else {
        // Followed down walls as steep as a span's fall for every pixel across (85 degrees), and a
        // pixel's step beyond: slopes turn under it and fall in whole-pixel steps; only where they
        // fall away faster, over an edge, does it leave them.
        const float reach = (std::fabs(across) + 1.0f) * kSlideSpan + kFloorProbe;
        const float drop = world_->DropRoom(*ship, reach);
        if (drop > reach) {
            // The walls fall away faster than it slides: it flies on from where it was.
            ship->SetPosition(position);
            ship->SetVelocity(moved);
            ship->SetLying(Ship::Lying::kNot);
            return false;
        }
        if (drop > kLyingGap) ship->SetPosition(position.x + across, position.y + drop - kLyingGap);
    }
    ship->SetVelocity(moved);
    ship->SetSafePosition(ship->GetPosition());
    ship->SetSafeVelocity(moved);
    ship->SetSafeRotation(ship->GetRotation());
    ship->SetSafeSpin(0.0f);
    ship->SetLying(Ship::Lying::kSliding);
    return true;
}

void PhysicsEngine::TurnInPlace(Ship* ship, float rotation) {
    const Vec2 position = ship->GetPosition();
    const float before = ship->GetRotation();
    ship->SetRotation(rotation);
    // A turned hull that sinks into the floor is lifted out of it, a probe's length at a time; one
    // that rises off the floor is let down onto it: a hull turning on its pad keeps standing on it.
    bool stands = false;
    if (world_->TouchesMask(*ship)) {
        for (int lifted = 1; lifted <= kMostTurnSteps && !stands; ++lifted) {
            ship->SetPosition(position.x, position.y - kFloorProbe * static_cast<float>(lifted));
            stands = !world_->TouchesMask(*ship);
        }
        if (!stands) {
            // Wedged, the ship does not turn.
            ship->SetPosition(position);
            ship->SetRotation(before);
            return;
        }
    } else {
        const float reach = kFloorProbe * static_cast<float>(kMostTurnSteps);
        const float drop = world_->DropRoom(*ship, reach);
        // Turned off the edge of its floor, it turns and falls.
        if (drop <= reach && drop > kLyingGap) ship->SetPosition(position.x, position.y + drop - kLyingGap);
    }
    ship->SetSafePosition(ship->GetPosition());
    ship->SetSafeRotation(ship->GetRotation());
    ship->SetSafeVelocity(Vec2{});
    ship->SetSafeSpin(0.0f);
}

void PhysicsEngine::CountHits(Ship* ship, bool hit, Sprite* map) {
    if (hit) {
        // A ship nobody steers that meets the walls from where it is free lies on them, or is on
        // its way there, or is held against them by a field: only calls that steer a ship into
        // the walls, or find it wedged in them, count toward ending it.
        if (ship->IsThrusting() || ship->IsRotatingLeft() || ship->IsRotatingRight() || IsWedged(ship)) {
            ship->SetBlockedCount(ship->GetBlockedCount() + 1);
            if (ship->GetBlockedCount() > kBlockedLimit) {
                KillPlayerOf(ship);
                return;
            }
        }
        if (ship->SecondsSinceHit() > 0.2f && ship->IsBouncy()) {
            PostSound(1, 0, -1.0f, SOUND_SPEC_BLARF);
            ship->StampHit();
        }
        // A bouncy ship has just re-stamped the time above, so it never reports a crash.
        if (ship->SecondsSinceHit() > 0.8f) {
            ReportCollision(CONTACT_SHIP_CRASH, ship, map);
            ship->StampHit();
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
