#pragma once
// Moves everything that moves by itself during a match. Once per frame while a match runs the
// engine calls Step: every ship has its status effects expired and is integrated over the game
// time since the last step, in sub-steps against the collision mask; every visible power-up is
// faded in, moved, wrapped or destroyed at the screen edge and tested against the walls. Contacts
// are told to the game mode as events, broadcast synchronously from inside the step: listeners
// may change objects but only mark them removed, never delete them. One per engine.
#include <cstdint>
#include <vector>

#include "common/MathUtils.h"
#include "core/DegreeTable.h"
#include "gameplay/Ship.h"
#include "interfaces/ArenaGeometry.h"
#include "interfaces/PhysicDefines.h"

class HostInterface;
class PhysicsWorld;
class PowerUp;
class Sprite;

// What the physics met, each told to the game mode as its own event (ReportCollision).
enum CollisionCode : int {
    CONTACT_SHIPS = 0,        // the moving ship touched another ship: SHIPS_COLLIDE
    CONTACT_SHIP_OBJECT = 1,  // a ship touched a power-up: SHIP_HITS_OBJECT
    CONTACT_WALL_BOUNCE = 2,  // a ship touched a wall without sinking in: WALL_BOUNCE
    CONTACT_WALL_STUCK = 3,   // no step fitted; the ship was put back where it was last free: WALL_CONTACT
    CONTACT_SHIP_CRASH = 4,   // a ship met walls over 0.8 s after its last crash: SHIP_CRASH
    CONTACT_OBJECT_WALL = 5,  // a flying object touched a wall: OBJECT_HIT_WALL
};

class PhysicsEngine {
public:
    // Screen size the edges and wraps are measured against.
    static constexpr int kScreenWidth = kArenaWidth;
    static constexpr int kScreenHeight = kArenaHeight;
    // Ships leave through the bottom earlier than power-ups do.
    static constexpr int kShipWrapHeight = ::kShipWrapHeight;
    // Longest flying-object step, seconds.
    static constexpr float kMaxObjectStep = 0.05f;
    // Consecutive integration calls with wall hits after which a ship counts as stuck.
    static constexpr int kBlockedLimit = 150;

    // Keeps the host and the world.
    PhysicsEngine(HostInterface* host, PhysicsWorld* world);
    ~PhysicsEngine();
    PhysicsEngine(const PhysicsEngine&) = delete;
    PhysicsEngine& operator=(const PhysicsEngine&) = delete;

    // At every match start, after the map is loaded: the object list, the last step's time, and
    // a copy of the physics constants (a changed file counts from the next match).
    // A ship mass or moment of inertia that is not positive is reported in the game log; the
    // steps that would divide by it leave the ship as it is.
    void Reset();
    // One frame of physics; see the class comment.
    void Step();

    // --- flying objects ---
    // Lifetime, fade-in, move by the capped step, screen edge, wall test and bomb trail of one
    // visible power-up.
    void MoveObject(PowerUp* p);

    // --- ships ---
    // One ship over the interval from the last step to now, in sub-steps that halve while the
    // ship would sink into a wall; then hit accounting and the screen wrap.
    void IntegrateShip(Ship* ship);
    // Ship-to-ship and ship-to-power-up contact at the ship's pose; the first contact found in
    // the object list ends the search.
    void CollideShip(Ship* ship);
    // The cheap circle test before a pixel test: the sum of the squared radii against the
    // squared distance of the centres.
    bool NearEnough(Sprite* a, Sprite* b) const;
    // Throws ship a away from ship b at b's knock-back speed; nothing unless both are ships.
    void KnockBack(Sprite* a, Sprite* b);
    // The acceleration the force fields of the other ships put on this ship.
    Vec2 ApplyFields(Ship* ship);
    // Posts the event of the collision code (see CollisionCode): the ships or the ship and the
    // power-up as a pair, a wall event with the first-contact mark, or the flying object's id;
    // any other code posts nothing.
    void ReportCollision(CollisionCode code, Sprite* a, Sprite* b);

    // The shared whole-degree table's entries (DegreeTable); any whole number of degrees is
    // brought into 0..359 first.
    float CosDeg(int degrees) const { return DegreeTable::Shared().Cos(degrees); }
    float SinDeg(int degrees) const { return DegreeTable::Shared().Sin(degrees); }
    const PhysicDefines& GetDefines() const { return defines_; }
    std::int32_t GetNow() const { return now_; }
    std::int32_t GetLast() const { return last_; }
    float GetDt() const { return dt_; }

private:
    // The turn rate w of one sub-step of dt seconds: the turn keys at the rotation acceleration,
    // or with the inertia switch the spin driven by the torque and damped (the spin is set to w).
    float AngularSpeed(Ship* ship, float torque, float dt);
    // The gravity a ship feels: none under zero gravity, nor in the grace after the match start
    // while it has had no input.
    Vec2 GravityOn(const Ship* ship, float sinceStart) const;
    // What pulls the ship, an acceleration on the screen (y down): gravity as it feels it (a
    // ship's weight, none without a mass) and the fields of the other ships (ApplyFields).
    Vec2 PullOn(Ship* ship, float sinceStart, Vec2 fields) const;
    // The one rule for whether the walls beneath may bear the ship, when it meets them and at
    // every later call: nothing steers or cloaks it, and its pull presses it down onto them.
    // Whether it then rests or moves along them is its pull's to say (SlideAlong).
    bool CanLie(const Ship* ship, Vec2 pull) const;

    // What lies beneath a ship, read from where its hull meets the walls, so that where inside a
    // pixel the ship stands plays no part: nothing within reach, a floor (the walls fall no more
    // than kSlideSpan over kSlideSpan across to either side, 45 degrees: their grip holds a ship
    // there), or a slope (steeper, or an edge the hull would slide off).
    struct Footing {
        enum Kind { kNothing, kFloor, kSlope } kind = kNothing;
        Vec2 lying;            // where the ship lies on it, as turned now: a sliver above where
                               // its hull meets it
        float fall[2] = {};    // how far the walls fall over kSlideSpan to the left and the right
                               // (or four times their fall over a quarter of it, where steeper);
                               // less than 0 where they rise, by as much
    };
    // The footing of a ship at its pose, with what lies within probe pixels beneath it. The ship
    // keeps the walls' revision it was read on (Ship::SetFootingRevision).
    Footing FootingOf(Ship* ship, float probe);
    // The footing of a ship that met the walls moving at arrival, slower than a ship settles, and
    // that the walls may bear (CanLie); nothing for any other ship.
    Footing FootingBeneath(Ship* ship, float sinceStart, Vec2 arrival);
    // One way along a footing, to the left (-1) or the right (+1): its direction (up where the
    // walls rise), how far they rise over the span (0 for a wall), how hard the pull presses the
    // ship into the walls there, and what drives it that way once the walls' grip has taken its
    // share of that press: nothing drives a ship up a rise steeper than its pull climbs, nor into
    // a wall.
    struct Way {
        Vec2 direction;
        float rise = 0.0f;
        float press = 0.0f;
        float drive = 0.0f;
    };
    static Way WayAlong(const Footing& footing, int way, Vec2 pull);
    // Whether the ship, moved a pixel the way its pull draws it, is free of the walls.
    bool PullsFree(Ship* ship, Vec2 pull);
    // The ship has met the walls moving at arrival; footing is what bears it where it was last
    // free of them (FootingBeneath). A ship with a footing lies down on it; the meeting is
    // reported either way, unless the ship lay on the walls already this call. Any other ship
    // leaves as the report (the game mode's bounce) and the rebound send it, but an unpowered one
    // that they send off no faster than its elasticity gives back of its arrival. True when it
    // lay down.
    bool MeetWall(Ship* ship, CollisionCode code, Vec2 arrival, const Footing& footing, bool wasLying);
    // An unpowered ship leaves the walls with at most its elasticity's share (the shield's
    // included, at most all) of the speed it arrived with, whichever way it goes.
    void LimitRebound(Ship* ship, Vec2 arrival);
    // Lays the ship on its footing, still: at rest, or about to slide.
    void LieDown(Ship* ship, const Footing& footing, Ship::Lying lying);
    // Whether the ship's free pose meets the walls: placed or pushed into them, it has no free pose.
    bool IsWedged(Ship* ship);
    // One call of a ship lying on the walls: true while the walls still bear it (CanLie) and
    // nobody gave it a velocity, at rest or moving along them (turned in place where it turns);
    // false leaves it to the sub-steps, flying as it now moves. A ship at rest where it was laid,
    // unturned, with nothing but gravity on it, on walls unchanged since they were read for it,
    // is not looked at again.
    bool KeepsLying(Ship* ship, float torque, float sinceStart, float dt);
    // Moves a lying ship along the walls for dt: its pull (gravity, and any field) drives it along
    // what it lies on, and the walls' grip slows it as much as the pull presses it onto them, so
    // gravity alone stops it on a floor and slides it down anything steeper, and a field draws it
    // along a floor harder than the grip holds, up the rises it can climb, over bumps of a pixel
    // or two, never faster than a ship flies. It stops where the walls rise steeper, and one that
    // passed what draws it stops and sets off back. False when the walls fall away beneath it or
    // the pull lifts it off them: it flies on.
    bool SlideAlong(Ship* ship, const Footing& footing, Vec2 pull, float dt);
    // Turns a resting ship to the rotation, lifted out of the floor or let down onto it as far as
    // its turned hull needs to stand there; that pose becomes its safe pose. Wedged where no pose
    // within reach is free, it does not turn.
    void TurnInPlace(Ship* ship, float rotation);
    // The screen's wraps: out at one edge, in at the other.
    static void Wrap(Ship* ship);
    // After a call: a hit of a ship that is steered, or wedged where its free pose meets the walls,
    // counts towards being stuck (more than the limit ends it; a ship nobody steers is never
    // ended, whatever it met before) and any hit reports a crash at most every 0.8 s; a call
    // without one clears the count long after a crash.
    void CountHits(Ship* ship, bool hit, Sprite* map);
    // The health of the ship's player becomes 0: the game mode then explodes the ship.
    void KillPlayerOf(Ship* ship);
    void PostSound(std::uint8_t play, std::uint8_t loop, float seconds, std::int32_t soundId);

    Vec2 gravity_;
    float thrust_ = 0.0f;
    PhysicDefines defines_;
    HostInterface* host_;
    PhysicsWorld* world_;
    std::vector<Sprite*>* objects_ = nullptr;
    std::int32_t now_ = 0;
    std::int32_t last_ = 0;
    float dt_ = 0.0f;
    std::uint8_t firstContact_ = 0;
    bool massValid_ = false;
    bool inertiaValid_ = false;
};
