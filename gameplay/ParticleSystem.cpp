/*
 * Turns game events into particles and ages them. OnEvent routes each handled kind to one effect
 * routine, which finds its ship or object through the host, works out world points (turning
 * image-relative points by the heading) and calls Spawn. Spawn refuses types without a template,
 * and templates are built by LoadTemplates from the records the world reads. Update picks a time
 * step from the game clock or the raw clock, takes gravity and damping from the host's physics
 * constants, ages each particle with Age and drops the dead. Every random value goes through R, so
 * the order of draws in each routine fixes what a scripted source reproduces.
 */
#include "gameplay/ParticleSystem.h"

#include <algorithm>
#include <cstdlib>

#include "core/DegreeTable.h"
#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "core/Sprite.h"
#include "gameplay/ParticleWorld.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostInterface.h"
#include "interfaces/PhysicDefines.h"
#include "interfaces/PlayerAttr.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The screen confetti falls across: it goes once it is past a side or the bottom.
constexpr float kConfettiLeft = -20.0f;
// Only the top is not checked, so confetti above the screen lives on until its life runs out.
constexpr float kConfettiRight = 1024.0f;
constexpr float kConfettiBottom = 768.0f;

// Frames of the animated types.
constexpr int kBigExplosionFrames = 13;
// Explode and the large power-up blasts give exactly this life, so the 13 frames play through
// once: frame 0 at birth, frame 12 just before the end.
constexpr float kBigExplosionLife = 0.8f;
constexpr int kBubblePopFrames = 4;
// Bubble pops are born with 0.3 s or 0.4 s; with 0.3 s the first aged frame is int(0.1 / 0.4 * 4)
// = 1, so that pop starts one frame in.
constexpr float kBubblePopLife = 0.4f;
constexpr int kConfettiFrames = 6;

// A smoke puff is fully transparent at this health and grows denser below it.
constexpr float kSmokeHealth = 30.0f;

// Each int is cut to a byte before packing, so callers pass 0..255 per channel.
std::uint32_t Argb(int a, int r, int g, int b) {
    std::uint32_t colour = 0;
    PackARGB(colour, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
             static_cast<std::uint8_t>(b));
    return colour;
}

// The whole-number point turned about the centre by a whole degree, as the ships' images turn.
Vec2i Turned(Vec2i point, Vec2i centre, int degree) {
    // The point is a by-value copy turned in place by the shared table's cosine and sine, so the
    // caller's point is untouched.
    const DegreeTable& table = DegreeTable::Shared();
    RotatePointi(point, centre.x, centre.y, table.Cos(degree), table.Sin(degree));
    return point;
}

// A sprite's position cut toward zero plus its pivot: where its image turns about.
Vec2i PivotPoint(const Sprite& sprite) {
    const Vec2i at = sprite.GetPositionInt();
    const Vec2i pivot = sprite.GetPivot();
    return {at.x + pivot.x, at.y + pivot.y};
}

}  // namespace

ParticleSystem::ParticleSystem(HostInterface* host, ParticleWorld* world) : host_(host), world_(world) {
    // From here until the destructor removes it, every dispatched event reaches OnEvent; host and
    // world are borrowed, not owned.
    EventDispatcher::Instance().AddListener(this);
}

ParticleSystem::~ParticleSystem() {
    // Templates are freed by their owning pointers when the members are destroyed, after this body
    // runs.
    particles_.clear();
    EventDispatcher::Instance().RemoveListener(this);
}

// An empty function makes R fall back to rand(), since R tests it before each call.
void ParticleSystem::SetRandomSource(std::function<int()> source) { random_ = std::move(source); }

// With rand() the answer is 0..n-1, and n must be positive. Example: a draw of 1234 with n = 360
// gives 154.
int ParticleSystem::R(int n) { return (random_ ? random_() : std::rand()) % n; }

// --- templates ---

void ParticleSystem::LoadTemplates() {
    for (std::unique_ptr<Sprite>& sprite : templates_) {
        // Each built template's texture goes back to the world before its sprite is dropped; with
        // no world the sprites are only dropped.
        if (sprite && world_) world_->ReleaseTexture(sprite->GetTexture());
        sprite.reset();
    }
    // Records are replaced, not appended, and stay empty with no world, so then no template is
    // built.
    records_.clear();
    if (world_) world_->LoadParticles(records_);
    // All slots were emptied above, so the "has one already" check in BuildTemplate makes the
    // first record of each type in this read win.
    for (const ParticleTemplate& record : records_) BuildTemplate(record);
    const GameClock& clock = GameClock::Instance();
    // Stamping both clocks makes the first Update in either mode measure from this load, not from
    // zero, which would give one step the length of the whole run.
    lastGameTime_ = clock.GetGameTime();
    lastRawTime_ = clock.GetNow();
}

void ParticleSystem::BuildTemplate(const ParticleTemplate& record) {
    const std::int32_t type = ParticleTypeFromName(record.type);
    // A negative type from the name is skipped, as is a second record of a type already built.
    if (type < 0 || templates_[static_cast<std::size_t>(type)]) return;
    auto sprite = std::make_unique<Sprite>();
    if (world_) {
        world_->SetUpSprite(*sprite, {.image = record.image,
                                      .textureWidth = record.width,
                                      .textureHeight = record.height,
                                      .frameWidth = record.framewidth,
                                      .frameHeight = record.frameheight,
                                      .fps = record.fps,
                                      .pivot = {record.centerx, record.centery},
                                      .scale = {record.scalex, record.scaley},
                                      .colourKey = record.alpha});
    }
    // Stored even without a world, with nothing set up; it still counts as a template, so Spawn
    // accepts its type.
    templates_[static_cast<std::size_t>(type)] = std::move(sprite);
}

Sprite* ParticleSystem::GetTemplate(std::int32_t type) const {
    // Any int may be asked, a particle's type included; a known type whose record never loaded
    // answers null too.
    if (type < 0 || type >= kParticleTypeCount) return nullptr;
    return templates_[static_cast<std::size_t>(type)].get();
}

// --- spawning ---

void ParticleSystem::Spawn(std::int32_t type, std::int32_t count, std::int32_t x, std::int32_t y, float vx,
                           float vy, float life, float scale, std::uint32_t colour) {
    // No template means nothing to draw, so no particle is made and no random value is drawn.
    if (!GetTemplate(type)) return;
    // Capacity is checked before each particle: with 298 live and count 5, two are added and three
    // dropped.
    for (std::int32_t added = 0; added < count && GetLiveCount() < kCapacity; ++added) {
        Particle p;
        p.type = type;
        p.position = {static_cast<float>(x), static_cast<float>(y)};
        p.velocity = {vx, vy};
        p.life = life;
        p.initialLife = life;
        p.scale = scale;
        p.baseColour = colour;
        p.colour = colour;
        p.frame = 0;
        // Per particle the draws are the angle first, then for a spark its two velocity parts;
        // other types draw nothing here.
        if (type == PARTICLE_DUST || type == PARTICLE_EXPLOSION || IsDebrisType(type) || type == PARTICLE_CONFETTI) {
            p.angle = static_cast<float>(R(360));
        } else if (type == PARTICLE_SMOKE1) {
            // The sign is kept: Age spins a positive smoke angle one way and a zero or negative
            // one the other.
            p.angle = static_cast<float>(R(360) - 180);
        } else if (type == PARTICLE_SPARK) {
            p.angle = static_cast<float>(R(360));
            const int sparkX = R(60) - 30;
            const int sparkY = R(60) - 30;
            // The given velocity is replaced for sparks; the callers here pass zeros.
            p.velocity = {static_cast<float>(sparkX), static_cast<float>(sparkY)};
        }
        // Front insertion keeps the newest first, the order GetParticles hands to the renderer.
        particles_.push_front(p);
    }
}

void ParticleSystem::OnEvent(const GameEvent& event) {
    // Ship kinds carry a record; PLAYER_DIED carries a player and OBJECT_REMOVED and BOMB_TRAIL an
    // object id, read from Value().
    switch (event.kind) {
        case SHIP_CRASH: Crash(event); break;
        case SHIP_THRUSTING: Thrust(event); break;
        case SHIP_SMOKING: Smoke(event); break;
        case PLAYER_DIED: Explode(event.Value()); break;
        case OBJECT_REMOVED: PowerUpBurst(event.Value()); break;
        case BOMB_TRAIL: BombTrail(event.Value()); break;
        case CONFETTI_BURST: Confetti(event); break;
        default: break;
    }
}

Ship* ParticleSystem::ShipOf(const GameEvent& event) {
    const Ship* carried = event.Record<Ship>();
    if (!carried || !host_) return nullptr;
    // A pointer is only trusted while the host still lists the ship.
    for (Ship* ship : host_->GetShipList()) {
        if (ship == carried) return ship;
    }
    return nullptr;
}

Sprite* ParticleSystem::FindObject(std::int32_t objectId) {
    if (!host_) return nullptr;
    for (Sprite* sprite : host_->GetObjectList()) {
        // Null entries are skipped; the first object with the id wins.
        if (sprite && sprite->GetId() == objectId) return sprite;
    }
    return nullptr;
}

void ParticleSystem::Crash(const GameEvent& event) {
    const WallHit* hit = event.Record<WallHit>();
    if (!hit || !host_) return;
    // The hit names its ship by object id, turned into a player and then the ship; a failure at
    // either step spawns nothing.
    Ship* ship = host_->GetShip(host_->GetPlayerOfObject(hit->shipId));
    if (!ship) return;
    const Vec2i pivot = ship->GetPivot();
    // The contact point is in image coordinates: turned about the pivot by the heading, then
    // shifted by the cut position. Example: contact (16,32), pivot (16,16), heading 0, ship at
    // (100.7,200.2) gives (116,232).
    const Vec2i turned = Turned(ship->GetContactPoint(), pivot, ship->GetHeading());
    const Vec2i at = ship->GetPositionInt();
    const Vec2i p{turned.x + at.x, turned.y + at.y};

    // One to three dust puffs; per puff the draws are dx, dy, life, scale, then Spawn's angle.
    const int dust = 1 + R(3);
    for (int i = 0; i < dust; ++i) {
        const int dx = R(10) - 5;
        const int dy = R(10) - 5;
        // Life 0.5..1.4 s, scale 0.2..0.4 and offsets -5..4 px.
        const float life = static_cast<float>(R(10)) / 10.0f + 0.5f;
        const float scale = static_cast<float>(R(3)) / 10.0f + 0.2f;
        Spawn(PARTICLE_DUST, 1, p.x + dx, p.y + dy, 0.0f, 0.0f, life, scale, kWhite);
    }
    // Three sparks of 0.2 s; each one's velocity comes from Spawn's own draws.
    Spawn(PARTICLE_SPARK, 3, p.x, p.y, 0.0f, 0.0f, 0.2f, 1.0f, kWhite);
}

void ParticleSystem::Thrust(const GameEvent& event) {
    Ship* ship = ShipOf(event);
    if (!ship) return;
    const Vec2 position = ship->GetPosition();
    const Vec2i pivot = ship->GetPivot();
    // The exhaust turns about a point just off the ship's pivot, cut after adding; the nozzle
    // below it is measured from the cut position.
    const Vec2i c{static_cast<int>(position.x + static_cast<float>(pivot.x)) - 1,
                  static_cast<int>(position.y + static_cast<float>(pivot.y)) + 2};
    const Vec2i at = ship->GetPositionInt();
    // Bubbles need both flags; boosting wins over them, and a bouncy ship that hides effects gets
    // the plain flame.
    const bool bubbles = ship->IsBouncy() && ship->ShowsEffects();
    // Example: ship at (100.6,200.4), pivot (16,16): c above is (115,218) from the float sum,
    // while b is (117,241), or (117,246) with bubbles.
    const Vec2i b{at.x + pivot.x + 1, at.y + pivot.y + 25 + (bubbles ? 5 : 0)};

    // All three spreads are drawn every time, though only p1 or only p2 and p3 are used, so each
    // event costs three draws whatever the ship's state; spread1 widens to -15..14.
    const int spread1 = (ship->IsBoosted() || ship->IsBouncy()) ? R(30) - 15 : R(10) - 5;
    const int spread2 = R(10) - 5;
    const int spread3 = R(10) - 5;
    const int heading = ship->GetHeading();
    const Vec2i p1 = Turned({b.x + spread1, b.y}, c, heading);
    const Vec2i p2 = Turned({b.x + spread2, b.y}, c, heading);
    const Vec2i p3 = Turned({b.x + spread3, b.y}, c, heading);

    // Puffs start with the ship's velocity; Age damps it each update so they fall behind.
    const Vec2 v = ship->GetVelocity();
    if (ship->IsBoosted()) {
        Spawn(PARTICLE_THRUST_NITRO, 1, p1.x, p1.y, v.x, v.y, 0.2f, 1.0f, kWhite);
    } else if (bubbles) {
        Spawn(PARTICLE_BUBBLE_THRUST, 1, p1.x, p1.y, v.x, v.y, 0.3f, 0.5f, kWhite);
    } else {
        // Only the plain flame emits two puffs, one at each narrow spread.
        Spawn(PARTICLE_THRUST, 1, p2.x, p2.y, v.x, v.y, 0.2f, 0.7f, kWhite);
        Spawn(PARTICLE_THRUST, 1, p3.x, p3.y, v.x, v.y, 0.2f, 0.7f, kWhite);
    }
}

void ParticleSystem::Smoke(const GameEvent& event) {
    Ship* ship = ShipOf(event);
    // A ship whose picture did not load has no smoke point, and then no smoke.
    if (!ship || ship->GetSmokePoints().empty()) return;
    const Vec2 position = ship->GetPosition();
    const Vec2i pivot = ship->GetPivot();
    // Unlike the thrust centre, no offset is applied to the pivot here.
    const Vec2i c{static_cast<int>(position.x + static_cast<float>(pivot.x)),
                  static_cast<int>(position.y + static_cast<float>(pivot.y))};
    const Vec2i at = ship->GetPositionInt();
    const Vec2i smoke = ship->GetSmokePoints().front();
    // Only the first smoke point is used, shifted by the cut position before turning about c.
    const Vec2i s = Turned({at.x + smoke.x, at.y + smoke.y}, c, ship->GetHeading());
    Vec2i points[2];
    for (Vec2i& point : points) {
        // Jitter of -2..1 px per puff; the four draws come before the player check, so an unlisted
        // player still uses them.
        const int dx = R(4) - 2;
        const int dy = R(4) - 2;
        point = {s.x + dx, s.y + dy};
    }

    // host_ is set here, since ShipOf answers a ship only when it is.
    const int player = host_->GetPlayerOfObject(ship->GetId());
    if (player < 0) return;
    const float health = host_->GetPlayerAttr(ATTR_HEALTH, player);
    // The lower the health, the denser the smoke; a health above the smoking mark would wrap
    // round to a dense puff, so the alpha is held to a byte.
    const float density = 255.0f - health / kSmokeHealth * 255.0f;
    // Example: health 15 gives 255 - 127.5, alpha 127; health 30 or more gives 0 and health 0 or
    // less gives 255.
    const int alpha = density >= 255.0f ? 255 : (density > 0.0f ? static_cast<int>(density) : 0);
    const std::uint32_t colour = Argb(alpha, 255, 255, 255);
    for (const Vec2i& point : points) {
        const float vx = static_cast<float>(R(30) - 15);
        const float life = static_cast<float>(R(10)) / 10.0f + 0.8f;
        const float scale = static_cast<float>(R(5)) / 10.0f + 0.2f;
        // Each puff rises at 70 px/s with sideways -15..14, life 0.8..1.7 s and scale 0.2..0.6;
        // Spawn then draws its angle.
        Spawn(PARTICLE_SMOKE1, 1, point.x, point.y, vx, -70.0f, life, scale, colour);
    }
}

void ParticleSystem::Explode(std::int32_t player) {
    if (!host_) return;
    Ship* ship = host_->GetShip(player);
    if (!ship) return;
    // Every piece of the explosion is placed around the ship's pivot in the world.
    const Vec2i c = PivotPoint(*ship);

    // Zero to six sparks sharing one life of 0..0.4 s and scale of 0..0.8; a life of 0 makes them
    // go at the next update.
    const int sparks = R(7);
    const float sparkLife = static_cast<float>(R(5)) / 10.0f;
    const float sparkScale = static_cast<float>(R(5)) / 5.0f;
    Spawn(PARTICLE_SPARK, sparks, c.x, c.y, 0.0f, 0.0f, sparkLife, sparkScale, kWhite);

    // The four pieces of the character's own ship; the robot ship has none.
    const std::int32_t debris = DebrisSetOf(ship->GetCharacter());
    // The set's type and the three after it are the four pieces, one per offset below.
    if (debris >= 0) {
        constexpr Vec2i kPieces[4] = {{-10, -10}, {2, -10}, {5, 5}, {0, 10}};
        for (int i = 0; i < 4; ++i) {
            const float vx = static_cast<float>(R(100) - 50);
            const float vy = static_cast<float>(R(100) - 50);
            // Velocity -50..49 each way and life 0..1.8 s; debris draws no angle in Spawn beyond
            // its own, which comes after these.
            const float life = static_cast<float>(R(10)) / 5.0f;
            Spawn(debris + i, 1, c.x + kPieces[i].x, c.y + kPieces[i].y, vx, vy, life, 1.0f, kWhite);
        }
    }

    for (int i = 0; i < 6; ++i) {
        // Each round draws ox, oy, puff life and scale, Spawn's angle for the puff, then the
        // flame's life and scale; the flame is a thrust type, so it draws no angle.
        const int ox = R(20) - 10;
        // The third puff stays above the centre.
        const int oy = i == 2 ? R(10) - 10 : R(20) - 10;
        const float life = static_cast<float>(R(15)) / 10.0f;
        const float scale = static_cast<float>(R(10)) / 10.0f;
        // The puff's velocity equals its offset, so puffs fly out from the centre at no more than
        // 10 px/s on each axis.
        Spawn(PARTICLE_EXPLOSION, 1, c.x + ox, c.y + oy, static_cast<float>(ox), static_cast<float>(oy), life,
              scale, kWhite);
        const float flameLife = static_cast<float>(R(10)) / 10.0f;
        const float flameScale = static_cast<float>(R(10)) / 10.0f;
        Spawn(PARTICLE_THRUST, 1, c.x, c.y, static_cast<float>(ox), static_cast<float>(oy), flameLife, flameScale,
              kWhite);
    }

    // One offset of -2..1, drawn once, is shared by all six smoke puffs and the big explosion, so
    // they drift together.
    const int ox = R(4) - 2;
    const int oy = R(4) - 2;
    for (int i = 0; i < 6; ++i) {
        const float life = static_cast<float>(R(15)) / 10.0f;
        const float scale = static_cast<float>(R(5)) / 5.0f;
        Spawn(PARTICLE_SMOKE1, 1, c.x + ox, c.y + oy, static_cast<float>(ox), static_cast<float>(oy), life, scale,
              kWhite);
    }
    // Its life equals kBigExplosionLife, which Age's frame formula needs to start at frame 0.
    Spawn(PARTICLE_BIG_EXPLOSION, 1, c.x + ox, c.y + oy, static_cast<float>(ox), static_cast<float>(oy),
          kBigExplosionLife, 1.0f, kWhite);
}

void ParticleSystem::PowerUpBurst(std::int32_t objectId) {
    // The cast answers null for an object that is not a PowerUp, so removing any other object
    // spawns nothing.
    auto* powerUp = dynamic_cast<PowerUp*>(FindObject(objectId));
    if (!powerUp) return;
    const Vec2i c = PivotPoint(*powerUp);
    auto blast = [&](std::int32_t type, float life, float scale) {
        Spawn(type, 1, c.x, c.y, 0.0f, 0.0f, life, scale, kWhite);
    };
    const std::int32_t bonus = powerUp->GetBonusType();
    // Each listed kind returns after one particle and draws nothing random; bomb and medium
    // deathball share the 0.6 blast.
    switch (bonus) {
        case DEATHBALL_LARGE_BONUS: blast(PARTICLE_BIG_EXPLOSION, 0.8f, 0.8f); return;
        case BOMB_BONUS:
        case DEATHBALL_MED_BONUS: blast(PARTICLE_BIG_EXPLOSION, 0.8f, 0.6f); return;
        case DEATHBALL_SMALL_BONUS: blast(PARTICLE_BIG_EXPLOSION, 0.8f, 0.3f); return;
        case BUBBLE_LARGE_BONUS: blast(PARTICLE_BUBBLE_POP, 0.3f, 1.0f); return;
        case BUBBLE_MED_BONUS: blast(PARTICLE_BUBBLE_POP, 0.3f, 0.7f); return;
        case BUBBLE_SMALL_BONUS: blast(PARTICLE_BUBBLE_POP, 0.4f, 0.4f); return;
        default: break;
    }
    // Thirty sparkles in the power-up's colours: blue ice, red caltrops, gold for the rest.
    for (int i = 0; i < 30; ++i) {
        const float vx = static_cast<float>(R(200) - 100);
        const float vy = static_cast<float>(R(200) - 100);
        const float life = static_cast<float>(R(5)) / 10.0f;
        std::uint32_t colour = 0;
        // Per sparkle the draws are vx, vy and life, then colour: two channels for ice and
        // caltrops, one for the rest; velocity -100..99, life 0..0.4 s.
        if (bonus == FREEZE_BONUS) {
            const int red = R(170);
            const int green = R(170);
            colour = Argb(255, red, green, 255);
        } else if (bonus == CALTROP_BONUS || bonus == CALTROP1_BONUS) {
            const int green = R(170);
            const int blue = R(170);
            colour = Argb(255, 255, green, blue);
        } else {
            // Blue of 0..254 ranges the gold from yellow to almost white.
            colour = Argb(255, 255, 255, R(255));
        }
        Spawn(PARTICLE_BASE_POWERUP, 1, c.x, c.y, vx, vy, life, 0.5f, colour);
    }
}

void ParticleSystem::BombTrail(std::int32_t objectId) {
    auto* bomb = dynamic_cast<PowerUp*>(FindObject(objectId));
    // Only bombs trail; any other power-up is ignored.
    if (!bomb || bomb->GetBonusType() != BOMB_BONUS) return;
    const Vec2i c = PivotPoint(*bomb);
    const Vec2i at = bomb->GetPositionInt();
    // The fuse end of the bomb picture, turned with the bomb.
    const Vec2i p = Turned({at.x + 13, at.y + 40}, c, DegreeTable::WholeDegree(bomb->GetRotation()));
    // A still flame of 0.3 s that draws nothing random.
    Spawn(PARTICLE_THRUST, 1, p.x, p.y, 0.0f, 0.0f, 0.3f, 0.8f, kWhite);
}

void ParticleSystem::Confetti(const GameEvent& event) {
    const ConfettiRequest* request = event.Record<ConfettiRequest>();
    if (!request) return;
    // Red, green and blue are drawn 0..254 each, then Spawn draws the angle; the request's
    // velocity is used as given, for 5 s of life.
    const int red = R(255);
    const int green = R(255);
    const int blue = R(255);
    Spawn(PARTICLE_CONFETTI, 1, request->x, request->y, request->vx, request->vy, 5.0f, 1.0f,
          Argb(255, red, green, blue));
}

// --- ageing ---

void ParticleSystem::Update(bool running) {
    const GameClock& clock = GameClock::Instance();
    const std::int64_t gameTime = clock.GetGameTime();
    const std::int64_t rawTime = clock.GetNow();
    // Milliseconds to seconds: game time 10500 after 10483 gives dt 0.017. Each mode measures from
    // its own stamp, which the other mode leaves as it was.
    const float dt = static_cast<float>(running ? gameTime - lastGameTime_ : rawTime - lastRawTime_) / 1000.0f;

    float gravity = 0.0f;
    float damping = 0.0f;
    // Without a host or constants, gravity and damping stay 0.
    if (const PhysicDefines* defines = host_ ? host_->GetPhysicDefines() : nullptr) {
        gravity = defines->GRAVITY_CONSTANT;
        // The share of speed an exhaust puff loses each update, held to 0..1: above 1 it would
        // turn the puff round, above 2 it would grow without end. No mass, no damping.
        if (defines->SHIP_MASS != 0.0f) damping = std::clamp(defines->DAMPING_CONSTANT / defines->SHIP_MASS, 0.0f, 1.0f);
    }

    for (Particle& p : particles_) {
        // Not running, only confetti moves; the others keep their life.
        if (!running && p.type != PARTICLE_CONFETTI) continue;
        // A particle whose type now has no template is not aged.
        if (!GetTemplate(p.type)) continue;
        Age(p, dt, gravity, damping);
    }
    // Removal runs in both modes, so a particle spawned with life 0 goes even while not running.
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0.0f; });

    if (running) {
        // Only the stamp of the mode just used moves.
        lastGameTime_ = gameTime;
    } else {
        lastRawTime_ = rawTime;
    }
}

void ParticleSystem::Age(Particle& p, float dt, float gravity, float damping) {
    // What is left of the particle's life; a particle born without life is gone this update.
    const float f = p.initialLife > 0.0f ? p.life / p.initialLife : 0.0f;
    constexpr float kKeep = -1.0f;  // a ScaleColour factor that leaves the channel as it is
    const int type = p.type;
    if (type == PARTICLE_DUST) {
        // Dust grows 0.6 per second and spins 50 degrees per second, one factor fading with f.
        p.scale += 0.6f * dt;
        p.angle += 50.0f * dt;
        ScaleColour(p.colour, p.baseColour, kKeep, kKeep, kKeep, f);
    } else if (type == PARTICLE_SMOKE1) {
        p.scale += 1.5f * dt;
        // Spins away from zero in the direction its spawn sign chose; 0 spins negative.
        p.angle += p.angle > 0.0f ? 20.0f * dt : -20.0f * dt;
        ScaleColour(p.colour, p.baseColour, kKeep, kKeep, kKeep, f);
    } else if (type == PARTICLE_SPARK) {
        p.scale -= 0.2f * dt;
        // Two factors follow f, so those channels fade to 0 as the spark dies; it also shrinks 0.2
        // per second.
        ScaleColour(p.colour, p.baseColour, kKeep, f, kKeep, f);
    } else if (type == PARTICLE_THRUST || type == PARTICLE_THRUST2) {
        // Damped once per update, not by time: the puff drops behind the ship at once.
        p.velocity.x -= damping * p.velocity.x;
        // Example: damping 0.1 turns a speed of 200 into 180, then 162, whatever dt is.
        p.velocity.y -= damping * p.velocity.y;
        // cool is f plus 0.1 capped at 1: those two channels stay full until f drops below 0.9 and
        // keep a tenth of their base at the end.
        const float cool = std::min(1.0f, f + 0.1f);
        ScaleColour(p.colour, p.baseColour, kKeep, cool, cool, f);
    } else if (type == PARTICLE_THRUST_NITRO) {
        p.velocity.x -= damping * p.velocity.x;
        p.velocity.y -= damping * p.velocity.y;
        ScaleColour(p.colour, p.baseColour, kKeep, kKeep, kKeep, f);
    } else if (type == PARTICLE_BUBBLE_THRUST) {
        p.velocity.x -= damping * p.velocity.x;
        p.velocity.y -= damping * p.velocity.y;
        // Grows by half its size per second, compounded each update: 0.5 becomes 0.5075 after a
        // 0.03 s step.
        p.scale += p.scale * 0.5f * dt;
        ScaleColour(p.colour, p.baseColour, kKeep, kKeep, kKeep, f);
    } else if (type == PARTICLE_EXPLOSION) {
        // Explosion puffs and debris both feel gravity and spin 100 degrees per second.
        p.velocity.y -= gravity * dt;
        p.angle += 100.0f * dt;
        // The last two factors follow f.
        ScaleColour(p.colour, p.baseColour, kKeep, kKeep, f, f);
    } else if (IsDebrisType(type)) {
        p.velocity.y -= gravity * dt;
        p.angle += 100.0f * dt;
        ScaleColour(p.colour, p.baseColour, kKeep, kKeep, kKeep, f);
    } else if (type == PARTICLE_BIG_EXPLOSION) {
        // Example: life 0.4 gives (0.8 - 0.4) / 0.8 * 13 = 6.5, frame 6; the frame uses the life
        // from before this update's decrease.
        p.frame = static_cast<int>((kBigExplosionLife - p.life) / kBigExplosionLife * 13.0f) % kBigExplosionFrames;
    } else if (type == PARTICLE_BUBBLE_POP) {
        p.frame = static_cast<int>((kBubblePopLife - p.life) / kBubblePopLife * 4.0f) % kBubblePopFrames;
    } else if (type == PARTICLE_CONFETTI) {
        if (p.position.x < kConfettiLeft || p.position.x > kConfettiRight || p.position.y > kConfettiBottom) {
            // Life is zeroed, but the move below still runs and the subtraction takes it below
            // zero, so Update removes it.
            p.life = 0.0f;
        }
        // Drifts down toward a steady fall, swaying no faster than 70 px/s either way.
        const float ax = -20.0f * p.velocity.x / 80.0f;
        const float ay = (80.0f * gravity - 20.0f * p.velocity.y) / 80.0f;
        p.velocity.x -= ax * dt;
        p.velocity.y -= ay * dt;
        // Falling speed is capped at 100 px/s; rising speed has no cap.
        p.velocity.y = std::min(p.velocity.y, 100.0f);
        p.velocity.x = std::clamp(p.velocity.x, -70.0f, 70.0f);
        // Full colour until the last second of life, then fading with the seconds left: life 0.5
        // gives 0.5.
        ScaleColour(p.colour, p.baseColour, kKeep, kKeep, kKeep, std::min(p.life, 1.0f));
        // Cycles the six frames at 30 per second: 0.25 s after birth gives 7.5, frame 1.
        p.frame = static_cast<int>((p.initialLife - p.life) * 30.0f) % kConfettiFrames;
        // Swings back toward upright.
        p.angle = static_cast<float>(static_cast<int>(p.angle + 360.0f) % 360);
        // The angle was folded to 0..359 and cut to whole degrees; within 10 degrees of upright it
        // rests, otherwise it turns 75 degrees per second toward 0 or 360: 90 becomes 82.5 after
        // 0.1 s, 300 becomes 307.5.
        if (p.angle > 10.0f && p.angle < 350.0f) p.angle += p.angle <= 180.0f ? -75.0f * dt : 75.0f * dt;
    }
    // Every type moves by its velocity and loses dt of life last, after its own changes.
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.life -= dt;
}
