#pragma once
// The short-lived effects of a match: exhaust behind thrusting ships, smoke from damaged ones,
// dust and sparks where a ship crashes, a ship's explosion, bursts where a power-up goes, a
// flying bomb's trail and the confetti of the end screens. It hears seven event kinds and spawns
// particles for them from the templates of "./data/particles/particles.xml", keeps at most 300
// live particles newest first, ages them once per frame and lets the renderer draw each with the
// template picture of its type. One per engine, made at start-up.
//
// Randomness: every random value is its own draw from the random source (the process's one
// generator, rand(), unless a test scripts it), drawn in the order the effects below name them:
// a script of draws reproduces a burst exactly.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "common/MathUtils.h"
#include "gameplay/Particle.h"
#include "gameplay/ParticleTemplate.h"
#include "gameplay/ParticleType.h"
#include "interfaces/EventListener.h"

class HostInterface;
class ParticleWorld;
class Ship;
class Sprite;

class ParticleSystem : public EventListener {
public:
    static constexpr int kCapacity = 300;

    // Keeps the host (ships, objects, players, the physics constants) and the world (the
    // template file and the pictures) and joins the event dispatcher. Either may be null: then
    // the events that need it spawn nothing and no template loads.
    ParticleSystem(HostInterface* host, ParticleWorld* world);
    // Drops the particles and the templates and leaves the dispatcher.
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // At start-up: reads the template file, builds one template per known type (the first record
    // of a type wins; templates built before are let go first) and stamps both clocks, so the
    // first update measures from here.
    void LoadTemplates();
    // The template sprite of the record's type, unless the type is unknown or has one already.
    void BuildTemplate(const ParticleTemplate& record);

    // SHIP_CRASH, SHIP_THRUSTING, SHIP_SMOKING, PLAYER_DIED, OBJECT_REMOVED, BOMB_TRAIL and
    // CONFETTI_BURST spawn their effect; every other kind is ignored, and so is an event whose
    // ship, player or object is not (or no longer) in the game.
    void OnEvent(const GameEvent& event) override;

    // count particles of the type at (x, y), each added at the front of the list until count
    // have been added or the list is full: a burst near the limit is cut short. Nothing for a
    // type without a template. Each starts with the colour as its base, frame 0 and an angle by
    // type: a random whole degree for dust, explosions, debris and confetti, -180..179 for
    // smoke, 0 for the rest; a spark also gets a random velocity of -30..29 each way in place of
    // the one given (angle, then x, then y).
    void Spawn(std::int32_t type, std::int32_t count, std::int32_t x, std::int32_t y, float vx, float vy,
               float life, float scale, std::uint32_t colour);

    // Once per frame: running (a match runs) moves and ages every particle on game time; not
    // running moves and ages only the confetti, on the raw clock, and the others wait as they
    // are. Either way every particle whose life is 0 or less goes, and each mode measures its
    // time step from its own last update.
    void Update(bool running);

    // Every live particle goes (the map is unloaded).
    void Clear() { particles_.clear(); }

    std::int32_t GetLiveCount() const { return static_cast<std::int32_t>(particles_.size()); }
    std::int32_t GetCapacity() const { return kCapacity; }
    // Newest first: the order they are drawn in.
    const std::deque<Particle>& GetParticles() const { return particles_; }
    // The template sprite of the type (not in the engine's object list), or null.
    Sprite* GetTemplate(std::int32_t type) const;
    // The records the last LoadTemplates read, in file order.
    const std::vector<ParticleTemplate>& GetTemplateRecords() const { return records_; }

    // Where the random draws come from; the process's rand() unless a test scripts them. An
    // empty function puts rand() back.
    void SetRandomSource(std::function<int()> source);

private:
    // r(n): one draw from the random source, modulo n.
    int R(int n);

    void Crash(const GameEvent& event);
    void Thrust(const GameEvent& event);
    void Smoke(const GameEvent& event);
    void Explode(std::int32_t player);
    void PowerUpBurst(std::int32_t objectId);
    void BombTrail(std::int32_t objectId);
    void Confetti(const GameEvent& event);
    // The ship an event carries, when it is one of the host's ships.
    Ship* ShipOf(const GameEvent& event);
    // The object of the host's object list with the id, or null.
    Sprite* FindObject(std::int32_t objectId);
    // Moves and ages one particle by dt; G and the damping factor from the physics constants.
    void Age(Particle& p, float dt, float gravity, float damping);

    HostInterface* host_;
    ParticleWorld* world_;
    std::array<std::unique_ptr<Sprite>, kParticleTypeCount> templates_;
    std::deque<Particle> particles_;
    std::int64_t lastGameTime_ = 0;  // ms of game time of the last running update
    std::int64_t lastRawTime_ = 0;   // ms of the raw clock of the last update that was not running
    std::vector<ParticleTemplate> records_;
    std::function<int()> random_;
};
