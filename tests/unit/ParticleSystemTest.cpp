// ParticleSystem on its own: a host of real ships and power-ups, templates made in memory, a
// manual clock and scripted random draws, so that every particle of a burst is known.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "core/Sprite.h"
#include "gameplay/ParticleSystem.h"
#include "gameplay/ParticleWorld.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "interfaces/EventRecords.h"
#include "interfaces/PlayerAttr.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/PhysicsFakes.h"

namespace {

// Templates from records the test gives; every picture "loads" as the next texture id.
class MemoryWorld final : public ParticleWorld {
public:
    // Appends the test's records after whatever the list already holds, in the order the test gave
    // them. Duplicates, unknown names and wrongly cased names pass through untouched, so the
    // system's own load decides which of them count.
    void LoadParticles(std::vector<ParticleTemplate>& templates) override {
        templates.insert(templates.end(), records.begin(), records.end());
    }
    void SetUpSprite(Sprite& sprite, const SpriteDef& def) override {
        // Each call takes the next id, counting up from 0, so after a load nextTexture equals the
        // number of sprites set up; the first test reads it to count which templates took a
        // picture.
        sprite.Init(def.image, nextTexture++, def.textureWidth, def.textureHeight, def.frameWidth, def.fps, 0, 0,
                    def.pivot.x, def.pivot.y, def.scale.x, def.scale.y, def.colourKey);
        // The frame height is set only when the definition carries one; otherwise whatever Init
        // chose stands.
        if (def.frameHeight) sprite.SetFrameHeight(*def.frameHeight);
    }
    // Ids are kept in the order the system lets go of them, which the reload check compares
    // against.
    void ReleaseTexture(int textureId) override { released.push_back(textureId); }

    std::vector<ParticleTemplate> records;
    std::vector<int> released;
    int nextTexture = 0;
};

// Ships and power-ups as the game makes them, with each player's health.
class ParticleHost final : public fakes::SpriteHost {
public:
    // Gives a value only for ATTR_HEALTH of a player with an entry in health. Any other attribute,
    // or a player never entered, reads 0, and the smoke test shows that 0 health gives the
    // thickest smoke.
    float GetPlayerAttr(int attribute, int player) override {
        auto found = health.find(player);
        return attribute == ATTR_HEALTH && found != health.end() ? found->second : 0.0f;
    }
    std::map<int, float> health;
};

// A record for the type with a 16 x 16 picture, or a sheet of frames of that size.
ParticleTemplate Record(const std::string& type, int frames = 1) {
    // Every sheet has 16 x 16 frames laid side by side, with the pivot at the middle of one frame:
    // Record("X", 13) gives width 208, height 16, frame 16 x 16, pivot (8, 8) and picture
    // "./X.png".
    ParticleTemplate record;
    record.type = type;
    record.image = "./" + type + ".png";
    record.width = 16 * frames;
    record.height = 16;
    record.framewidth = 16;
    record.frameheight = 16;
    record.centerx = 8;
    record.centery = 8;
    return record;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        // The clock source is set and read at 10000 ms before LoadTemplates, so the load is
        // stamped ten seconds in; TheFirstUpdatesMeasureFromTheTemplateLoad counts the first
        // updates from that moment.
        GameClock::Instance().SetSource(clock);
        clock.now = 10000;
        GameClock::Instance().Update();
        // The shipped physics defines go in before any ship or update reads them;
        // ExhaustDampingIsHeldToTheWholeSpeed changes two of them per case.
        host.defines = fakes::ShippedPhysicDefines();
        for (int type = 0; type < kParticleTypeCount; ++type) {
            // Thirteen frames for the big explosion and four for the bubble pop are the counts the
            // frame test expects to see shown; every other type gets a single frame.
            const int frames = type == PARTICLE_BIG_EXPLOSION ? 13 : (type == PARTICLE_BUBBLE_POP ? 4 : 1);
            // THRUST2 and ROCKET_THRUST are left without a record, so they have no template;
            // ATypeWithoutATemplateSpawnsNothing relies on THRUST2 being one of them.
            if (type != PARTICLE_THRUST2 && type != PARTICLE_ROCKET_THRUST)
                world.records.push_back(Record(NameOf(type), frames));
        }
        particles.LoadTemplates();
        // The random source is swapped in after the load, so every draw the tests see comes from
        // the script through Draw.
        particles.SetRandomSource([this] { return Draw(); });
    }

    // The table is built once, on the first call, as "PARTICLE_" plus the entry at the type's
    // index: 0 gives "PARTICLE_DUST", 6 "PARTICLE_KITTY_EXPLODE1", 44 "PARTICLE_CONFETTI". The
    // array order has to match the type numbering, which the name round trip in
    // TypeNamesReadBothWays checks. A type with no entry makes at() throw std::out_of_range.
    static std::string NameOf(int type) {
        // The names are the system's own; find them back through the table.
        static const std::map<int, std::string> names = [] {
            std::map<int, std::string> table;
            const char* const all[] = {
                "DUST", "SMOKE1", "SPARK", "THRUST", "THRUST2", "EXPLOSION", "KITTY_EXPLODE1", "KITTY_EXPLODE2",
                "KITTY_EXPLODE3", "KITTY_EXPLODE4", "ROBOT_EXPLODE1", "ROBOT_EXPLODE2", "ROBOT_EXPLODE3",
                "ROBOT_EXPLODE4", "THRUST_NITRO", "BIG_EXPLOSION", "BUBBLE_THRUST", "SLUGGY_EXPLODE1",
                "SLUGGY_EXPLODE2", "SLUGGY_EXPLODE3", "SLUGGY_EXPLODE4", "SPRINGY_EXPLODE1", "SPRINGY_EXPLODE2",
                "SPRINGY_EXPLODE3", "SPRINGY_EXPLODE4", "BRAINY_EXPLODE1", "BRAINY_EXPLODE2", "BRAINY_EXPLODE3",
                "BRAINY_EXPLODE4", "SPEEDY_EXPLODE1", "SPEEDY_EXPLODE2", "SPEEDY_EXPLODE3", "SPEEDY_EXPLODE4",
                "ICEY_EXPLODE1", "ICEY_EXPLODE2", "ICEY_EXPLODE3", "ICEY_EXPLODE4", "NINJA_EXPLODE1",
                "NINJA_EXPLODE2", "NINJA_EXPLODE3", "NINJA_EXPLODE4", "BASE_POWERUP", "BUBBLE_POP",
                "ROCKET_THRUST", "CONFETTI"};
            for (int t = 0; t < kParticleTypeCount; ++t) table[t] = std::string("PARTICLE_") + all[t];
            return table;
        }();
        return names.at(type);
    }

    // The scripted draws: each call takes the next; running out is a fault of the test's script.
    int Draw() {
        // drawn counts every call, including those past the end of the script. An empty script
        // answers 0 and counts an overrun, so a test can tell too many draws (overrun above 0)
        // from too few (script not empty). Several tests leave the script short on purpose and
        // live with the zeros.
        ++drawn;
        if (script.empty()) {
            ++overrun;
            return 0;
        }
        const int value = script.front();
        script.pop_front();
        return value;
    }
    // Appends, so several calls build one script that is read front to back; script.assign
    // replaces it instead.
    void Script(std::initializer_list<int> values) { script.insert(script.end(), values); }

    // ms on the raw clock; game time goes with it unless the clock is paused.
    void Tick(std::int64_t ms) {
        // GameClock is brought up to date right after each advance, so the next update measures
        // this tick; while the game clock is paused only the raw time moves.
        clock.Advance(ms);
        GameClock::Instance().Update();
    }

    // The live particles oldest first: the order they were spawned in.
    std::vector<Particle> Spawned() const {
        // GetParticles holds the newest particle at the front, as the cap test shows, so the
        // reverse is spawn order: Spawned()[0] is the first spawned and GetParticles().front() the
        // last.
        const std::deque<Particle>& list = particles.GetParticles();
        return {list.rbegin(), list.rend()};
    }
    // Filters Spawned, so the matches keep spawn order and index 0 is the first of the type.
    std::vector<Particle> OfType(int type) const {
        std::vector<Particle> found;
        for (const Particle& p : Spawned())
            if (p.type == type) found.push_back(p);
        return found;
    }
    // The pointer form carries records such as a ship, a WallHit or a ConfettiRequest; the integer
    // form carries a player index or an object id. Every test checks particles straight after
    // Post, so each relies on the system being reached before Broadcast returns.
    void Post(int kind, const void* record) { EventDispatcher::Instance().Broadcast(GameEvent(kind, record)); }
    void Post(int kind, std::intptr_t value) { EventDispatcher::Instance().Broadcast(GameEvent(kind, value)); }

    fakes::ManualClock clock;
    ParticleHost host;
    MemoryWorld world;
    // Declared after host and world, so both exist when the system is built with their addresses
    // and the constructor body can load templates through them.
    ParticleSystem particles{&host, &world};
    std::deque<int> script;
    int drawn = 0;
    int overrun = 0;
};

// Channels of an ARGB colour, one byte each from the top: 0x80FF0000 reads alpha 128, red 255,
// green 0 and blue 0.
std::uint8_t Alpha(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }
std::uint8_t Red(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 16); }
std::uint8_t Green(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 8); }
std::uint8_t Blue(std::uint32_t argb) { return static_cast<std::uint8_t>(argb); }

}  // namespace

// --- templates ---

TEST_F(ParticleSystemTest, TheFirstTemplateOfATypeWinsAndUnknownTypesAreSkipped) {
    // A world of its own, so the fixture's templates play no part; only this system reads other's
    // records.
    MemoryWorld other;
    ParticleTemplate first = Record("PARTICLE_DUST");
    ParticleTemplate second = Record("PARTICLE_DUST");
    second.image = "./second.png";
    // In order: a name no type has, the first dust, a second dust with its own picture, and a
    // spark name in lower case.
    other.records = {Record("PARTICLE_NOTHING"), first, second, Record("particle_spark")};
    ParticleSystem system(&host, &other);
    system.LoadTemplates();
    ASSERT_NE(system.GetTemplate(PARTICLE_DUST), nullptr);
    EXPECT_EQ(system.GetTemplate(PARTICLE_DUST)->GetName(), "./PARTICLE_DUST.png");
    EXPECT_EQ(system.GetTemplate(PARTICLE_SPARK), nullptr) << "names are compared exactly";
    // Only the first dust reached SetUpSprite; the unknown name, the second dust and the
    // lower-case spark took no texture id.
    EXPECT_EQ(other.nextTexture, 1) << "only the one template took a picture";
    EXPECT_EQ(system.GetTemplate(-1), nullptr);
    EXPECT_EQ(system.GetTemplate(kParticleTypeCount), nullptr);

    // Loading again lets go of the pictures of the templates before.
    system.LoadTemplates();
    // The second load lets go of texture 0, and the dust gets the next id, 1, because the counter
    // in other carries on from the first load.
    EXPECT_EQ(other.released, std::vector<int>{0});
    EXPECT_EQ(system.GetTemplate(PARTICLE_DUST)->GetTexture(), 1);
}

TEST_F(ParticleSystemTest, TypeNamesReadBothWaysAndTheDebrisSetsFollowTheirTable) {
    // Every name NameOf builds reads back to its own index, while an empty name or one with a
    // trailing space reads -1.
    for (int type = 0; type < kParticleTypeCount; ++type) EXPECT_EQ(ParticleTypeFromName(NameOf(type)), type);
    EXPECT_EQ(ParticleTypeFromName(""), -1);
    EXPECT_EQ(ParticleTypeFromName("PARTICLE_DUST "), -1);
    // Each first debris type opens a run of four: KITTY's 6 to 9 are the KITTY_EXPLODE types,
    // PETE's 10 to 13 the ROBOT_EXPLODE types, and so on up to RAID's 37 to 40.
    const std::map<int, int> sets = {{KITTY, 6},   {PETE, 10},   {GASTRO, 17}, {BLARF, 21},
                                     {PROF, 25},   {STRIKE, 29}, {SAMUI, 33},  {RAID, 37}};
    for (const auto& [character, first] : sets) EXPECT_EQ(DebrisSetOf(character), first) << character;
    EXPECT_EQ(DebrisSetOf(8), -1) << "the robot ship";
    EXPECT_EQ(DebrisSetOf(-1), -1);
    int debris = 0;
    for (int type = 0; type < kParticleTypeCount; ++type) debris += IsDebrisType(type);
    // Eight characters with four pieces each make 32 debris types; exhaust and the big explosion
    // are not among them.
    EXPECT_EQ(debris, 32);
    EXPECT_FALSE(IsDebrisType(PARTICLE_THRUST_NITRO));
    EXPECT_FALSE(IsDebrisType(PARTICLE_BIG_EXPLOSION));
}

// --- spawning ---

TEST_F(ParticleSystemTest, ABurstNearTheCapIsCutShortAndTheNewestComeFirst) {
    // 295 exhaust particles leave room for five more under the cap of 300.
    particles.Spawn(PARTICLE_THRUST, 295, 1, 1, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    ASSERT_EQ(particles.GetLiveCount(), 295);
    // Of the thirty power-up sparkles asked for, only five fit, and they sit at the front, ahead
    // of all 295 older particles.
    particles.Spawn(PARTICLE_BASE_POWERUP, 30, 2, 2, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    EXPECT_EQ(particles.GetLiveCount(), 300);
    EXPECT_EQ(particles.GetCapacity(), 300);
    const std::deque<Particle>& list = particles.GetParticles();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)].type, PARTICLE_BASE_POWERUP) << i;
    for (std::size_t i = 5; i < list.size(); ++i) ASSERT_EQ(list[i].type, PARTICLE_THRUST) << i;
    // Dust takes one draw for its angle when it is added, as the angle cases show, so drawn
    // staying 0 means the refused dust was turned away before any draw. Exhaust and power-up
    // sparkles draw nothing in Spawn.
    particles.Spawn(PARTICLE_DUST, 1, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    EXPECT_EQ(particles.GetLiveCount(), 300) << "a full list takes nothing";
    EXPECT_EQ(drawn, 0) << "and draws nothing for what it does not add";
}

TEST_F(ParticleSystemTest, ATypeWithoutATemplateSpawnsNothing) {
    // THRUST2 is a real type whose record the fixture left out; -1 and kParticleTypeCount lie just
    // outside the range of types.
    particles.Spawn(PARTICLE_THRUST2, 3, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    particles.Spawn(-1, 3, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    particles.Spawn(kParticleTypeCount, 3, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    EXPECT_EQ(particles.GetLiveCount(), 0);
}

TEST_F(ParticleSystemTest, EachTypeStartsAtItsOwnAngleAndASparkFliesItsOwnWay) {
    struct Case {
        int type;
        std::vector<int> draws;
        float angle;
        Vec2 velocity;
    };
    // The expected angles trace the draws: dust and the debris piece keep theirs (359, 45);
    // explosion and confetti wrap at 360 (720 gives 0, 361 gives 1); smoke subtracts 180 (0 gives
    // -180). A spark takes its angle, then swaps the given velocity for two draws less 30 each (0
    // gives -30, 59 gives 29). Exhaust and the big explosion draw nothing and start at 0.
    const Case cases[] = {
        {PARTICLE_DUST, {359}, 359.0f, {3, 4}},
        {PARTICLE_EXPLOSION, {720}, 0.0f, {3, 4}},
        {PARTICLE_NINJA_EXPLODE4, {45}, 45.0f, {3, 4}},
        {PARTICLE_CONFETTI, {361}, 1.0f, {3, 4}},
        {PARTICLE_SMOKE1, {0}, -180.0f, {3, 4}},
        {PARTICLE_SMOKE1, {359}, 179.0f, {3, 4}},
        {PARTICLE_SPARK, {90, 0, 59}, 90.0f, {-30, 29}},
        {PARTICLE_THRUST, {}, 0.0f, {3, 4}},
        {PARTICLE_BIG_EXPLOSION, {}, 0.0f, {3, 4}},
    };
    for (const Case& c : cases) {
        // A clear list, a fresh script and a zeroed count per case, so each spawn makes the only
        // particle and every draw counted is its own.
        particles.Clear();
        script.assign(c.draws.begin(), c.draws.end());
        drawn = 0;
        // Every field apart from angle and velocity is copied from the arguments as given, which
        // the checks below confirm for each type.
        particles.Spawn(c.type, 1, 10, 20, 3.0f, 4.0f, 0.5f, 0.7f, 0x80FF0000);
        ASSERT_EQ(particles.GetLiveCount(), 1) << c.type;
        const Particle& p = particles.GetParticles().front();
        EXPECT_EQ(drawn, static_cast<int>(c.draws.size())) << c.type;
        EXPECT_EQ(p.angle, c.angle) << c.type;
        EXPECT_EQ(p.velocity.x, c.velocity.x) << c.type;
        EXPECT_EQ(p.velocity.y, c.velocity.y) << c.type;
        EXPECT_EQ(p.position.x, 10.0f);
        EXPECT_EQ(p.position.y, 20.0f);
        EXPECT_EQ(p.life, 0.5f);
        EXPECT_EQ(p.initialLife, 0.5f);
        EXPECT_EQ(p.scale, 0.7f);
        EXPECT_EQ(p.baseColour, 0x80FF0000u);
        EXPECT_EQ(p.colour, 0x80FF0000u);
        EXPECT_EQ(p.frame, 0);
    }
}

// --- the effects of the events, draw by draw ---

TEST_F(ParticleSystemTest, AnExplosionIsDrawnInItsOrderFromTheScript) {
    Ship* ship = host.AddShip(KITTY, 100.7f, 200.2f);  // pivot (26, 15): centre (126, 215)
    // The pieces trace as velocity draw less 50 and life draw times 0.2: the first piece's 0, 99,
    // 5 give (-50, 49) and 1.0, the second's 50, 50, 9 give (0, 0) and 1.8. The spark velocities
    // trace as draw less 30: 0 and 59 give (-30, 29), 30 and 1 give (0, -29).
    Script({2, 3, 4,                      // 2 sparks, life 0.3, scale 0.8
            10, 0, 59, 20, 30, 1,         // each spark: angle, then its own velocity
            0, 99, 5, 100,                // four pieces: velocity, life, then the angle
            50, 50, 9, 101, 1, 2, 3, 102, 3, 4, 5, 103});
    for (int round = 0; round < 6; ++round) {
        // offset, fireball life and scale, its angle, then the flame's life and scale; the
        // third offset's y is drawn from 10
        Script({round, round == 2 ? 0 : 19, 10, 5, 200 + round, 7, 3});
    }
    Script({3, 0});                       // the smoke's offset (1, -2)
    // Each puff draws 14 for life 1.4, then 4, then an angle of 180 + puff that lands as puff
    // under the smoke rule of subtracting 180.
    for (int puff = 0; puff < 6; ++puff) Script({14, 4, 180 + puff});
    // Player 0 is the KITTY ship, the only ship this test adds.
    Post(PLAYER_DIED, std::intptr_t{0});

    // Together the two checks prove the death took exactly the 87 draws scripted: 3 + 6 for the
    // sparks, 16 for the pieces, 42 for the rounds, 2 + 18 for the smoke.
    EXPECT_EQ(overrun, 0) << "more draws than the script";
    EXPECT_TRUE(script.empty()) << "fewer draws than the script";
    const std::vector<Particle> all = Spawned();
    // 2 sparks, 4 pieces, 6 fireballs with 6 flames, 6 smoke puffs and 1 big explosion make 25.
    ASSERT_EQ(all.size(), 2u + 4u + 12u + 6u + 1u);

    const std::vector<Particle> sparks = OfType(PARTICLE_SPARK);
    ASSERT_EQ(sparks.size(), 2u);
    EXPECT_EQ(sparks[0].position.x, 126.0f);
    EXPECT_EQ(sparks[0].position.y, 215.0f);
    EXPECT_EQ(sparks[0].angle, 10.0f);
    EXPECT_EQ(sparks[0].velocity.x, -30.0f);
    EXPECT_EQ(sparks[0].velocity.y, 29.0f);
    EXPECT_FLOAT_EQ(sparks[0].life, 0.3f);
    EXPECT_FLOAT_EQ(sparks[0].scale, 0.8f);
    EXPECT_EQ(sparks[1].velocity.y, -29.0f);

    // The piece offsets from the centre (126, 215) are fixed rather than drawn: (-10, -10), (2,
    // -10), (5, 5) and (0, 10).
    const Vec2 pieces[4] = {{116, 205}, {128, 205}, {131, 220}, {126, 225}};
    const Vec2 speeds[4] = {{-50, 49}, {0, 0}, {-49, -48}, {-47, -46}};
    const float lives[4] = {1.0f, 1.8f, 0.6f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        const std::vector<Particle> piece = OfType(PARTICLE_KITTY_EXPLODE1 + i);
        ASSERT_EQ(piece.size(), 1u) << i;
        EXPECT_EQ(piece[0].position.x, pieces[i].x) << i;
        EXPECT_EQ(piece[0].position.y, pieces[i].y) << i;
        EXPECT_EQ(piece[0].velocity.x, speeds[i].x) << i;
        EXPECT_EQ(piece[0].velocity.y, speeds[i].y) << i;
        EXPECT_FLOAT_EQ(piece[0].life, lives[i]) << i;
        EXPECT_EQ(piece[0].angle, 100.0f + i) << i;
    }

    const std::vector<Particle> fire = OfType(PARTICLE_EXPLOSION);
    const std::vector<Particle> flames = OfType(PARTICLE_THRUST);
    ASSERT_EQ(fire.size(), 6u);
    ASSERT_EQ(flames.size(), 6u);
    for (int round = 0; round < 6; ++round) {
        const float ox = static_cast<float>(round - 10);
        // Round 2 drew 0 for y, so its y offset is 0 - 10 = -10; every other round drew 19, giving
        // 9.
        const float oy = round == 2 ? -10.0f : 9.0f;
        const Particle& ball = fire[static_cast<std::size_t>(round)];
        EXPECT_EQ(ball.position.x, 126.0f + ox) << round;
        EXPECT_EQ(ball.position.y, 215.0f + oy) << round;
        EXPECT_EQ(ball.velocity.y, oy) << round;
        EXPECT_FLOAT_EQ(ball.life, 1.0f);
        EXPECT_FLOAT_EQ(ball.scale, 0.5f);
        EXPECT_EQ(ball.angle, 200.0f + round);
        const Particle& flame = flames[static_cast<std::size_t>(round)];
        EXPECT_EQ(flame.position.x, 126.0f) << "flames start at the centre";
        EXPECT_EQ(flame.velocity.x, ox);
        EXPECT_FLOAT_EQ(flame.life, 0.7f);
        EXPECT_FLOAT_EQ(flame.scale, 0.3f);
    }

    const std::vector<Particle> smoke = OfType(PARTICLE_SMOKE1);
    ASSERT_EQ(smoke.size(), 6u);
    for (int puff = 0; puff < 6; ++puff) {
        EXPECT_EQ(smoke[static_cast<std::size_t>(puff)].position.x, 127.0f);
        EXPECT_EQ(smoke[static_cast<std::size_t>(puff)].position.y, 213.0f);
        EXPECT_EQ(smoke[static_cast<std::size_t>(puff)].angle, static_cast<float>(puff));
        EXPECT_FLOAT_EQ(smoke[static_cast<std::size_t>(puff)].life, 1.4f);
    }
    const Particle& big = particles.GetParticles().front();
    EXPECT_EQ(big.type, PARTICLE_BIG_EXPLOSION) << "the big explosion comes last, so it is drawn first";
    // It sits at the smoke offset (1, -2) from the centre and carries that same offset as its
    // velocity.
    EXPECT_EQ(big.position.x, 127.0f);
    EXPECT_EQ(big.position.y, 213.0f);
    EXPECT_EQ(big.velocity.x, 1.0f);
    EXPECT_EQ(big.velocity.y, -2.0f);
    EXPECT_FLOAT_EQ(big.life, 0.8f);
    EXPECT_EQ(ship->GetCharacter(), KITTY);
}

TEST_F(ParticleSystemTest, EachCharacterLeavesItsOwnDebrisAndTheRobotShipNone) {
    // Ships are added without removing the earlier ones, so the ship for character c is the c-th
    // one added, which the test takes to be player c. With the script empty every draw is 0, so
    // the robot's total is what a death spawns with no sparks and no debris.
    for (int character = 0; character <= 8; ++character) {
        host.AddShip(character, 300.0f, 300.0f);
        particles.Clear();
        Post(PLAYER_DIED, static_cast<std::intptr_t>(character));  // every draw 0: no sparks
        std::set<int> debris;
        for (const Particle& p : Spawned())
            if (IsDebrisType(p.type)) debris.insert(p.type);
        const int first = DebrisSetOf(character);
        if (first < 0) {
            EXPECT_TRUE(debris.empty()) << "the robot ship";
            EXPECT_EQ(particles.GetLiveCount(), 12 + 6 + 1);
        } else {
            EXPECT_EQ(debris, (std::set<int>{first, first + 1, first + 2, first + 3})) << character;
        }
    }
}

TEST_F(ParticleSystemTest, ExhaustFollowsTheShipsEffectsAndTurnsWithIt) {
    struct Case {
        const char* what;
        bool boosted;
        bool bouncy;
        bool effects;
        int heading;
        std::vector<int> types;
        std::vector<Vec2> at;
    };
    // Ship at (100, 200), pivot (26, 15): the nozzle b is (127, 240), the turning point (125, 217);
    // the draws are 5, 0 and 9 (p1 from 30 when boosted or bouncy: 15 + 5).
    const Case cases[] = {
        {"plain", false, false, true, 0, {PARTICLE_THRUST, PARTICLE_THRUST}, {{122, 240}, {131, 240}}},
        // Nose down the exhaust rises above the ship, mirrored about the turning point; the
        // tables' sine of 180 degrees is a hair below 0, so the first point is cut a pixel short.
        {"plain, nose down", false, false, true, 180, {PARTICLE_THRUST, PARTICLE_THRUST}, {{127, 194}, {119, 194}}},
        {"boosted", true, false, true, 0, {PARTICLE_THRUST_NITRO}, {{132, 240}}},
        {"bouncy", false, true, true, 0, {PARTICLE_BUBBLE_THRUST}, {{132, 245}}},
        {"bouncy, effects hidden", false, true, false, 0, {PARTICLE_THRUST, PARTICLE_THRUST}, {{122, 240}, {131, 240}}},
        {"boosted and bouncy", true, true, true, 0, {PARTICLE_THRUST_NITRO}, {{132, 245}}},
    };
    for (const Case& c : cases) {
        // A fresh ship per case keeps one case's boost or bouncy state out of the next.
        host.RemoveAllShips();
        Ship* ship = host.AddShip(STRIKE, 100.0f, 200.0f);
        ship->SetHeading(c.heading);
        ship->SetVelocity(7.0f, -8.0f);
        if (c.boosted) ship->StartBoost(10.0f);
        if (c.bouncy) ship->StartBouncy(10.0f);
        // With effects hidden the bouncy ship falls back to the plain pair of exhaust puffs at the
        // plain spots.
        ship->SetShowEffects(c.effects);
        particles.Clear();
        // The first draw is 20 when boosted or bouncy and 10 otherwise; all three draws are used
        // in every case.
        script.assign({(c.boosted || c.bouncy) ? 20 : 10, 0, 9});
        Post(SHIP_THRUSTING, static_cast<const void*>(ship));
        EXPECT_TRUE(script.empty()) << c.what << ": three draws whatever the exhaust";
        const std::vector<Particle> all = Spawned();
        ASSERT_EQ(all.size(), c.types.size()) << c.what;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].type, c.types[i]) << c.what;
            EXPECT_EQ(all[i].position.x, c.at[i].x) << c.what;
            EXPECT_EQ(all[i].position.y, c.at[i].y) << c.what;
            EXPECT_EQ(all[i].velocity.x, 7.0f) << c.what << ": the ship's own velocity";
            EXPECT_EQ(all[i].velocity.y, -8.0f) << c.what;
        }
    }
}

TEST_F(ParticleSystemTest, SmokeIsDenserTheLowerTheHealthAndNeedsASmokePointAndAPlayer) {
    Ship* ship = host.AddShip(GASTRO, 100.0f, 200.0f);
    // Smoke point (20, 10) on a ship at (100, 200) lands at (120, 210) on the screen.
    ship->AddSmokePoint(20, 10);
    // The expected alpha follows (30 - health) / 30 × 255 cut to a whole number, and 0 from 30 up:
    // health 15 gives 127.5, read as 127; health 29 gives 8.5, read as 8.
    const std::map<float, std::uint8_t> alphaOfHealth = {{0.0f, 255}, {15.0f, 127}, {29.0f, 8}, {30.0f, 0},
                                                         {45.0f, 0},  {100.0f, 0}};
    for (const auto& [health, alpha] : alphaOfHealth) {
        // Player 0 is the GASTRO ship, the first ship this test adds.
        host.health[0] = health;
        particles.Clear();
        script.assign({3, 0, 0, 3,       // two points round the smoke point (120, 210)
                       29, 9, 4, 359,    // first puff: vx 14, life 1.7, scale 0.6, angle 179
                       0, 0, 0, 359});   // second puff: vx -15, life 0.8, scale 0.2, angle 179
        Post(SHIP_SMOKING, static_cast<const void*>(ship));
        const std::vector<Particle> puffs = Spawned();
        ASSERT_EQ(puffs.size(), 2u) << health;
        EXPECT_TRUE(script.empty()) << health;
        for (const Particle& p : puffs) {
            EXPECT_EQ(Alpha(p.colour), alpha) << "health " << health;
            EXPECT_EQ(p.colour & 0xFFFFFFu, 0xFFFFFFu);
            EXPECT_EQ(p.velocity.y, -70.0f);
        }
        // The point draws, less 2, give the offsets: 3, 0 put the first point at (121, 208), and
        // 0, 3 put the second at (118, 211).
        EXPECT_EQ(puffs[0].position.x, 121.0f);
        EXPECT_EQ(puffs[0].position.y, 208.0f);
        EXPECT_EQ(puffs[1].position.x, 118.0f);
        EXPECT_EQ(puffs[1].position.y, 211.0f);
        EXPECT_EQ(puffs[0].velocity.x, 14.0f);
        EXPECT_FLOAT_EQ(puffs[0].life, 1.7f);
        EXPECT_FLOAT_EQ(puffs[0].scale, 0.6f);
        EXPECT_EQ(puffs[0].angle, 179.0f);
        EXPECT_EQ(puffs[1].angle, 179.0f);
    }

    // A ship without a smoke point (its picture did not load) and a ship nobody flies smoke not.
    particles.Clear();
    // Added while the first ship remains, so it belongs to another player, and it has no smoke
    // point at all.
    Ship* bare = host.AddShip(GASTRO, 300.0f, 200.0f);
    Post(SHIP_SMOKING, static_cast<const void*>(bare));
    EXPECT_EQ(particles.GetLiveCount(), 0);
    // Built here and never added to the host; neither smoking nor thrusting it spawns anything,
    // and a null ship spawns nothing either.
    Ship stray;
    stray.AddSmokePoint(1, 1);
    Post(SHIP_SMOKING, static_cast<const void*>(&stray));
    Post(SHIP_THRUSTING, static_cast<const void*>(&stray));
    Post(SHIP_SMOKING, static_cast<const void*>(nullptr));
    EXPECT_EQ(particles.GetLiveCount(), 0);
}

TEST_F(ParticleSystemTest, ACrashThrowsDustRoundTheContactPointAndThreeSparks) {
    Ship* ship = host.AddShip(BLARF, 100.0f, 200.0f);
    ship->SetContactPoint(26, 30);  // the tail, nose up: (126, 230) on the screen
    Script({1,                          // two puffs of dust
            5, 5, 0, 0, 7,              // at (126, 230), life 0.5, scale 0.2, angle 7
            9, 0, 9, 2, 8,              // at (130, 225), life 1.4, scale 0.4
            1, 0, 0, 2, 59, 59, 3, 30, 30});
    // The hit names the ship by its id. The sparks trace as angle, then velocity draws less 30:
    // the second spark's 59, 59 give (29, 29), the third's 30, 30 give (0, 0).
    const WallHit hit{ship->GetId(), 0, 1};
    Post(SHIP_CRASH, &hit);
    EXPECT_TRUE(script.empty());
    const std::vector<Particle> dust = OfType(PARTICLE_DUST);
    ASSERT_EQ(dust.size(), 2u);
    // Dust offsets trace as draw less 5: 5, 5 keep the first puff on the contact point, and 9, 0
    // move the second by (4, -5) to (130, 225).
    EXPECT_EQ(dust[0].position.x, 126.0f);
    EXPECT_EQ(dust[0].position.y, 230.0f);
    EXPECT_FLOAT_EQ(dust[0].life, 0.5f);
    EXPECT_FLOAT_EQ(dust[0].scale, 0.2f);
    EXPECT_EQ(dust[0].angle, 7.0f);
    EXPECT_EQ(dust[1].position.x, 130.0f);
    EXPECT_EQ(dust[1].position.y, 225.0f);
    EXPECT_FLOAT_EQ(dust[1].life, 1.4f);
    EXPECT_FLOAT_EQ(dust[1].scale, 0.4f);
    const std::vector<Particle> sparks = OfType(PARTICLE_SPARK);
    ASSERT_EQ(sparks.size(), 3u);
    for (const Particle& spark : sparks) {
        EXPECT_EQ(spark.position.x, 126.0f);
        EXPECT_EQ(spark.position.y, 230.0f);
        EXPECT_FLOAT_EQ(spark.life, 0.2f);
    }
    EXPECT_EQ(sparks[1].velocity.x, 29.0f);
    EXPECT_EQ(sparks[2].velocity.y, 0.0f);

    // Turned nose down the tail is above the ship.
    particles.Clear();
    // Turned 180 degrees, the contact point 15 below the pivot (26, 15) comes out 15 above it, at
    // (126, 200).
    ship->SetHeading(180);
    // One dust puff, from a count draw of 0, with no offset; the sparks after it read past the
    // script and get zeros, which goes unchecked here.
    script.assign({0, 5, 5, 0, 0, 0});
    Post(SHIP_CRASH, &hit);
    ASSERT_EQ(OfType(PARTICLE_DUST).size(), 1u);
    EXPECT_EQ(OfType(PARTICLE_DUST)[0].position.x, 126.0f);
    EXPECT_EQ(OfType(PARTICLE_DUST)[0].position.y, 200.0f);

    // A crash of a ship that is gone throws nothing.
    particles.Clear();
    // No ship carries this id. The null record, player 7 (this test adds a single ship) and player
    // -1 that follow spawn nothing either.
    const WallHit gone{ship->GetId() + 1000, 0, 1};
    Post(SHIP_CRASH, &gone);
    Post(SHIP_CRASH, static_cast<const void*>(nullptr));
    Post(PLAYER_DIED, std::intptr_t{7});
    Post(PLAYER_DIED, std::intptr_t{-1});
    EXPECT_EQ(particles.GetLiveCount(), 0);
}

TEST_F(ParticleSystemTest, APowerUpThatGoesBurstsByItsBonusType) {
    host.definitions[DEATHBALL_LARGE_BONUS] = {"big.png", 64, 64, 64, 0, 0};
    host.definitions[DEATHBALL_SMALL_BONUS] = {"small.png", 28, 28, 28, 0, 0};
    host.definitions[BUBBLE_LARGE_BONUS] = {"bubble.png", 56, 56, 56, 0, 0};
    host.definitions[BUBBLE_MED_BONUS] = {"bubble.png", 40, 40, 40, 0, 0};
    host.definitions[BUBBLE_SMALL_BONUS] = {"bubble.png", 26, 26, 26, 0, 0};
    struct Blast {
        int bonus;
        int type;
        float life;
        float scale;
    };
    // Deathballs and the bomb become a big explosion with life 0.8, scaled by size: large 0.8,
    // bomb and medium 0.6, small 0.3. Bubbles pop at scale 1.0, 0.7 and 0.4, the smallest living
    // 0.4 instead of 0.3.
    const Blast blasts[] = {
        {DEATHBALL_LARGE_BONUS, PARTICLE_BIG_EXPLOSION, 0.8f, 0.8f}, {BOMB_BONUS, PARTICLE_BIG_EXPLOSION, 0.8f, 0.6f},
        {DEATHBALL_MED_BONUS, PARTICLE_BIG_EXPLOSION, 0.8f, 0.6f},  {DEATHBALL_SMALL_BONUS, PARTICLE_BIG_EXPLOSION, 0.8f, 0.3f},
        {BUBBLE_LARGE_BONUS, PARTICLE_BUBBLE_POP, 0.3f, 1.0f},       {BUBBLE_MED_BONUS, PARTICLE_BUBBLE_POP, 0.3f, 0.7f},
        {BUBBLE_SMALL_BONUS, PARTICLE_BUBBLE_POP, 0.4f, 0.4f},
    };
    for (const Blast& b : blasts) {
        particles.Clear();
        // The x of 200.6 is cut to 200 before the pivot is added, as the expected position shows.
        PowerUp* p = host.AddPowerUp(b.bonus, 200.6f, 300.0f);
        ASSERT_NE(p, nullptr);
        Post(OBJECT_REMOVED, static_cast<std::intptr_t>(p->GetId()));
        ASSERT_EQ(particles.GetLiveCount(), 1) << b.bonus;
        const Particle& blast = particles.GetParticles().front();
        EXPECT_EQ(blast.type, b.type) << b.bonus;
        EXPECT_EQ(blast.position.x, 200.0f + static_cast<float>(p->GetPivot().x)) << b.bonus;
        EXPECT_EQ(blast.position.y, 300.0f + static_cast<float>(p->GetPivot().y)) << b.bonus;
        EXPECT_FLOAT_EQ(blast.life, b.life) << b.bonus;
        EXPECT_FLOAT_EQ(blast.scale, b.scale) << b.bonus;
        // drawn is not reset in the loop, so 0 here shows that none of the seven blasts drew.
        EXPECT_EQ(drawn, 0) << b.bonus;
    }

    // Thirty sparkles for the others, in the colours of the power-up: every draw is counted up
    // from 100, so each channel that is drawn shows its draw.
    int counter = 100;
    // The lambda holds counter by reference, so resetting counter before each kind restarts the
    // draws at 100.
    particles.SetRandomSource([&counter] { return counter++; });
    struct Sparkles {
        int bonus;
        bool redDrawn, greenDrawn, blueDrawn;
        std::uint8_t red, green, blue;  // the channels not drawn
    };
    const Sparkles kinds[] = {{FREEZE_BONUS, true, true, false, 0, 0, 255},
                              {CALTROP_BONUS, false, true, true, 255, 0, 0},
                              {CALTROP1_BONUS, false, true, true, 255, 0, 0},
                              {HEALTH_BONUS, false, false, true, 255, 255, 0}};
    for (const Sparkles& k : kinds) {
        particles.Clear();
        counter = 100;
        PowerUp* p = host.AddPowerUp(k.bonus, 50.0f, 60.0f);
        Post(OBJECT_REMOVED, static_cast<std::intptr_t>(p->GetId()));
        const std::vector<Particle> burst = Spawned();
        ASSERT_EQ(burst.size(), 30u) << k.bonus;
        // Each sparkle takes vx, vy and life, then one draw for each drawn channel. Freeze draws
        // red and green, so 5 per particle and 150 in all; its first sparkle reads vx 100 % 200 -
        // 100 = 0, vy 1, life 102 % 5 / 10 = 0.2, red 103 % 170 = 103 and green 104.
        const int perParticle = 3 + k.redDrawn + k.greenDrawn + k.blueDrawn;
        EXPECT_EQ(counter, 100 + 30 * perParticle) << k.bonus;
        for (std::size_t i = 0; i < burst.size(); ++i) {
            const Particle& s = burst[i];
            int draw = 100 + static_cast<int>(i) * perParticle;
            EXPECT_EQ(s.type, PARTICLE_BASE_POWERUP);
            EXPECT_EQ(s.velocity.x, static_cast<float>(draw++ % 200 - 100));
            EXPECT_EQ(s.velocity.y, static_cast<float>(draw++ % 200 - 100));
            EXPECT_FLOAT_EQ(s.life, static_cast<float>(draw++ % 5) / 10.0f);
            EXPECT_FLOAT_EQ(s.scale, 0.5f);
            EXPECT_EQ(Alpha(s.colour), 255);
            // Health channels are drawn up to 255, the others up to 170.
            const int limit = k.bonus == HEALTH_BONUS ? 255 : 170;
            EXPECT_EQ(Red(s.colour), k.redDrawn ? draw++ % limit : k.red) << k.bonus;
            EXPECT_EQ(Green(s.colour), k.greenDrawn ? draw++ % limit : k.green) << k.bonus;
            EXPECT_EQ(Blue(s.colour), k.blueDrawn ? draw++ % limit : k.blue) << k.bonus;
        }
    }

    // Only power-ups burst; a ship or an id of nothing does not.
    particles.Clear();
    Ship* ship = host.AddShip(RAID, 10.0f, 10.0f);
    Post(OBJECT_REMOVED, static_cast<std::intptr_t>(ship->GetId()));
    Post(OBJECT_REMOVED, std::intptr_t{-1});
    EXPECT_EQ(particles.GetLiveCount(), 0);
}

TEST_F(ParticleSystemTest, ABombLeavesItsTrailAtItsFuseTurnedWithIt) {
    PowerUp* bomb = host.AddPowerUp(BOMB_BONUS, 200.0f, 300.0f);  // pivot (13, 21)
    Post(BOMB_TRAIL, static_cast<std::intptr_t>(bomb->GetId()));
    bomb->SetRotation(180.0f);
    Post(BOMB_TRAIL, static_cast<std::intptr_t>(bomb->GetId()));
    const std::vector<Particle> puffs = Spawned();
    ASSERT_EQ(puffs.size(), 2u);
    EXPECT_EQ(puffs[0].type, PARTICLE_THRUST);
    // At heading 0 the puff is at (213, 340), 19 below the pivot at (213, 321); turned 180 it
    // mirrors to 19 above, (213, 302).
    EXPECT_EQ(puffs[0].position.x, 213.0f);
    EXPECT_EQ(puffs[0].position.y, 340.0f);
    EXPECT_EQ(puffs[1].position.x, 213.0f);
    EXPECT_EQ(puffs[1].position.y, 302.0f);
    EXPECT_FLOAT_EQ(puffs[0].life, 0.3f);
    EXPECT_FLOAT_EQ(puffs[0].scale, 0.8f);

    // A power-up that is not a bomb, and an id of nothing, leave no trail, so the count stays at
    // the two puffs.
    PowerUp* other = host.AddPowerUp(FREEZE_BONUS, 10.0f, 10.0f);
    Post(BOMB_TRAIL, static_cast<std::intptr_t>(other->GetId()));
    Post(BOMB_TRAIL, std::intptr_t{-5});
    EXPECT_EQ(particles.GetLiveCount(), 2);
}

// --- ageing ---

TEST_F(ParticleSystemTest, EachTypeAgesByItsOwnRule) {
    const std::uint32_t base = 0xC8FFC864;  // alpha 200, red 255, green 200, blue 100
    struct Case {
        int type;
        float scale, angle, vx, vy, x, y;     // after two updates of 0.25 s, born with life 1 at
        std::uint8_t alpha, red, green, blue;  // (100, 100) moving (40, -20), the angle drawn 10
    };
    // Gravity -150, damping a tenth of the velocity per update. The colour of an update fades by
    // the life left before it: the second update's by three quarters.
    const Case cases[] = {
        {PARTICLE_DUST, 1.3f, 35.0f, 40.0f, -20.0f, 120.0f, 90.0f, 150, 255, 200, 100},
        {PARTICLE_SMOKE1, 1.75f, -180.0f, 40.0f, -20.0f, 120.0f, 90.0f, 150, 255, 200, 100},
        {PARTICLE_THRUST, 1.0f, 0.0f, 32.4f, -16.2f, 117.1f, 91.45f, 150, 255, 170, 85},
        {PARTICLE_THRUST_NITRO, 1.0f, 0.0f, 32.4f, -16.2f, 117.1f, 91.45f, 150, 255, 200, 100},
        {PARTICLE_BUBBLE_THRUST, 1.265625f, 0.0f, 32.4f, -16.2f, 117.1f, 91.45f, 150, 255, 200, 100},
        {PARTICLE_EXPLOSION, 1.0f, 60.0f, 40.0f, 55.0f, 120.0f, 118.125f, 150, 255, 200, 75},
        {PARTICLE_SPRINGY_EXPLODE2, 1.0f, 60.0f, 40.0f, 55.0f, 120.0f, 118.125f, 150, 255, 200, 100},
        {PARTICLE_BASE_POWERUP, 1.0f, 0.0f, 40.0f, -20.0f, 120.0f, 90.0f, 200, 255, 200, 100},
    };
    for (const Case& c : cases) {
        particles.Clear();
        script.assign({10});
        // The single draw, 10, is the angle for the types that draw one; dust and the explosion
        // then turn from 10 to 35 and to 60 over the half second.
        particles.Spawn(c.type, 1, 100, 100, 40.0f, -20.0f, 1.0f, 1.0f, base);
        for (int update = 0; update < 2; ++update) {
            // Traced for the explosion: the first update raises vy from -20 by 150 × 0.25 to 17.5
            // and moves y by 17.5 × 0.25 to 104.375; the second raises vy to 55 and adds 13.75 to
            // reach 118.125. Exhaust is damped before it moves too: vx 40 becomes 36 with x at
            // 109, then 32.4 with x at 117.1.
            Tick(250);
            particles.Update(true);
        }
        ASSERT_EQ(particles.GetLiveCount(), 1);
        const Particle& p = particles.GetParticles().front();
        // In the table, alpha falls from 200 to 150 for every type except the power-up sparkle.
        // Plain exhaust also cools green from 200 to 170 and blue from 100 to 85, and the
        // explosion only blue, to 75. Bubble scale 1.265625 is 1.125 squared.
        EXPECT_NEAR(p.scale, c.scale, 1e-5f) << c.type;
        EXPECT_NEAR(p.angle, c.angle, 1e-4f) << c.type;
        EXPECT_NEAR(p.velocity.x, c.vx, 1e-4f) << c.type;
        EXPECT_NEAR(p.velocity.y, c.vy, 1e-4f) << c.type;
        EXPECT_NEAR(p.position.x, c.x, 1e-3f) << c.type;
        EXPECT_NEAR(p.position.y, c.y, 1e-3f) << c.type;
        EXPECT_FLOAT_EQ(p.life, 0.5f) << c.type;
        EXPECT_EQ(Alpha(p.colour), c.alpha) << c.type;
        EXPECT_EQ(Red(p.colour), c.red) << c.type;
        EXPECT_EQ(Green(p.colour), c.green) << c.type;
        EXPECT_EQ(Blue(p.colour), c.blue) << c.type;
        EXPECT_EQ(p.baseColour, base) << c.type << ": the colour at birth stays";
    }

    // A spark shrinks and cools: green and alpha fade with its life, red and blue stay.
    particles.Clear();
    // An angle draw of 0, then 30 and 30, make a spark that stands still, so only its scale and
    // colour change.
    script.assign({0, 30, 30});
    particles.Spawn(PARTICLE_SPARK, 1, 100, 100, 0.0f, 0.0f, 1.0f, 1.0f, base);
    for (int update = 0; update < 2; ++update) {
        Tick(250);
        particles.Update(true);
    }
    const Particle& spark = particles.GetParticles().front();
    EXPECT_FLOAT_EQ(spark.scale, 0.9f);
    // 0x96FF9664 reads alpha 150 and green 150, both 200 × 0.75, with red 255 and blue 100 as at
    // birth; the scale falls from 1 to 0.9.
    EXPECT_EQ(spark.colour, 0x96FF9664u);
}

TEST_F(ParticleSystemTest, ExhaustDampingIsHeldToTheWholeSpeed) {
    struct Case {
        float damping, mass, vx;
    };
    // Damping over mass above 1 would turn the puff round, and above 2 speed it up; no mass
    // damps nothing.
    const Case cases[] = {{1.0f, 10.0f, 90.0f}, {25.0f, 10.0f, 0.0f}, {15.0f, 10.0f, 0.0f},
                          {1.0f, 0.0f, 100.0f}, {-5.0f, 10.0f, 100.0f}};
    // Traced: 1 / 10 takes a tenth off, so 100 becomes 90; 25 / 10 and 15 / 10 are held to the
    // whole speed and stop the puff at 0; a mass of 0 or a negative damping leaves 100.
    for (const Case& c : cases) {
        host.defines.DAMPING_CONSTANT = c.damping;
        host.defines.SHIP_MASS = c.mass;
        particles.Clear();
        particles.Spawn(PARTICLE_THRUST, 1, 0, 0, 100.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
        Tick(16);
        particles.Update(true);
        EXPECT_FLOAT_EQ(particles.GetParticles().front().velocity.x, c.vx) << c.damping << " / " << c.mass;
    }
}

TEST_F(ParticleSystemTest, OutsideAMatchOnlyConfettiMovesButEveryDeadParticleGoes) {
    particles.Spawn(PARTICLE_THRUST, 1, 100, 100, 50.0f, 0.0f, 0.5f, 1.0f, 0xFFFFFFFF);
    particles.Spawn(PARTICLE_BASE_POWERUP, 1, 100, 100, 0.0f, 0.0f, 0.0f, 0.5f, 0xFFFFFFFF);  // born dead
    // Four draws, all 0, for the single confetti piece the request makes.
    script.assign({0, 0, 0, 0});
    // At (500, 100) and thrown with velocity (10, -80), which is why it rises.
    const ConfettiRequest request{500, 100, 10.0f, -80.0f};
    Post(CONFETTI_BURST, &request);
    ASSERT_EQ(particles.GetLiveCount(), 3);

    // Pausing before the tick keeps game time at 10000 ms while the raw clock goes on to 10500.
    GameClock::Instance().Pause();
    Tick(500);  // half a second on the raw clock, none of game time
    particles.Update(false);
    // The confetti is at the front as the newest particle and the exhaust at the back as the
    // oldest.
    ASSERT_EQ(particles.GetLiveCount(), 2) << "the dead one went all the same";
    const Particle& confetti = particles.GetParticles().front();
    const Particle& exhaust = particles.GetParticles().back();
    EXPECT_EQ(confetti.type, PARTICLE_CONFETTI);
    // The confetti starts with life 5, and 0.5 s on the raw clock leaves 4.5.
    EXPECT_FLOAT_EQ(confetti.life, 4.5f);
    EXPECT_LT(confetti.position.y, 100.0f) << "thrown up";
    EXPECT_EQ(exhaust.position.x, 100.0f) << "the exhaust waits";
    EXPECT_EQ(exhaust.life, 0.5f);
    EXPECT_EQ(exhaust.velocity.x, 50.0f);

    // The match goes on: game time counts from the last running update, the pause left out.
    particles.Update(true);
    EXPECT_EQ(particles.GetParticles().back().life, 0.5f) << "no game time has passed";
    GameClock::Instance().Resume();
    Tick(100);
    particles.Update(true);
    // After the resume, 100 ms of game time reach both: the exhaust goes from 0.5 to 0.4 and the
    // confetti from 4.5 to 4.4.
    EXPECT_FLOAT_EQ(particles.GetParticles().back().life, 0.4f);
    EXPECT_FLOAT_EQ(particles.GetParticles().front().life, 4.4f) << "confetti ages with the match too";

    // Out of the match again: the raw clock counts from the last update out of it.
    Tick(200);
    // The raw clock read 10500 at the last update out of the match and now reads 10800, so 0.3 s
    // comes off the confetti: 4.4 to 4.1.
    particles.Update(false);
    EXPECT_FLOAT_EQ(particles.GetParticles().front().life, 4.1f) << "300 ms since the last update out of the match";
    EXPECT_FLOAT_EQ(particles.GetParticles().back().life, 0.4f);
}

TEST_F(ParticleSystemTest, ConfettiLeavesThroughTheSidesAndTheBottomButNotTheTop) {
    struct Case {
        int x, y;
        bool stays;
    };
    // A piece stays while x is within -20 to 1024 and y is at most 768; nothing bounds the top, so
    // y -500 stays.
    const Case cases[] = {{-21, 300, false}, {-20, 300, true},  {1024, 300, true}, {1025, 300, false},
                          {500, 768, true},  {500, 769, false}, {500, -500, true}};
    for (const Case& c : cases) {
        particles.Clear();
        // The first three draws, 200, 100 and 50, become red, green and blue: 0xFFC86432.
        script.assign({200, 100, 50, 0});
        const ConfettiRequest request{c.x, c.y, 0.0f, 0.0f};
        Post(CONFETTI_BURST, &request);
        ASSERT_EQ(particles.GetLiveCount(), 1);
        EXPECT_EQ(particles.GetParticles().front().colour, 0xFFC86432u) << "a colour of its own";
        particles.Update(false);  // no time: only the bounds count
        EXPECT_EQ(particles.GetLiveCount(), c.stays ? 1 : 0) << c.x << ", " << c.y;
    }

    // It falls toward 100 px/s and sways no faster than 70 px/s.
    particles.Clear();
    script.assign({0, 0, 0, 0});
    // Thrown at 200 px/s across and 0 down. After one update of a whole second the velocity reads
    // (70, 100), and the position moved by that velocity for the full second, to (570, 200).
    const ConfettiRequest fast{500, 100, 200.0f, 0.0f};
    Post(CONFETTI_BURST, &fast);
    Tick(1000);
    particles.Update(false);
    const Particle& p = particles.GetParticles().front();
    EXPECT_EQ(p.velocity.x, 70.0f);
    EXPECT_EQ(p.velocity.y, 100.0f);
    EXPECT_FLOAT_EQ(p.position.x, 570.0f);
    EXPECT_FLOAT_EQ(p.position.y, 200.0f);
    EXPECT_EQ(Alpha(p.colour), 255) << "full while more than a second is left";
}

TEST_F(ParticleSystemTest, ConfettiSwingsBackUprightAndFadesInItsLastSecond) {
    // The fourth draw, 90, is the starting angle; the first 50 ms bring it to 86.25, 3.75 degrees
    // back toward 0.
    script.assign({0, 0, 0, 90});
    const ConfettiRequest request{500, 100, 0.0f, 0.0f};
    Post(CONFETTI_BURST, &request);
    std::vector<float> angles;
    // Up to 90 updates of 50 ms, 4.5 s in all; the break keeps front() off an empty list should
    // the piece go early.
    for (int i = 0; i < 90; ++i) {
        Tick(50);
        particles.Update(false);
        if (particles.GetLiveCount() == 0) break;
        angles.push_back(particles.GetParticles().front().angle);
    }
    // At least 80 updates means the piece lived 4 s and reached its last second, where alpha drops
    // below 255.
    ASSERT_GE(angles.size(), 80u);
    EXPECT_FLOAT_EQ(angles[0], 86.25f);
    EXPECT_LE(angles.back(), 10.0f) << "upright after its swing";
    EXPECT_GE(angles.back(), 0.0f);
    EXPECT_LT(Alpha(particles.GetParticles().front().colour), 255) << "fading in the last second";
}

TEST_F(ParticleSystemTest, TheAnimatedTypesRunThroughTheirFramesOverTheirLife) {
    struct Case {
        int type;
        float life;
        std::vector<int> frames;  // every frame shown, in order
    };
    const Case cases[] = {
        {PARTICLE_BIG_EXPLOSION, 0.8f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {PARTICLE_BUBBLE_POP, 0.4f, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        particles.Clear();
        // Spawned with the script empty; neither type draws.
        particles.Spawn(c.type, 1, 0, 0, 0.0f, 0.0f, c.life, 1.0f, 0xFFFFFFFF);
        std::vector<int> shown;
        // The clock still reads the load time, so this update measures 0 and leaves frame 0.
        particles.Update(true);  // no time yet: the first frame
        while (particles.GetLiveCount() > 0) {
            const int frame = particles.GetParticles().front().frame;
            if (shown.empty() || shown.back() != frame) shown.push_back(frame);
            // Steps of 5 ms are short enough that no frame is skipped: 0.8 s over 13 frames is
            // about 62 ms each, and 0.4 s over 4 frames is 100 ms each.
            Tick(5);
            particles.Update(true);
        }
        EXPECT_EQ(shown, c.frames) << c.type << " with life " << c.life;
    }

    // Confetti turns over through its six frames every 0.2 s for as long as it falls.
    particles.Clear();
    const ConfettiRequest request{500, 100, 0.0f, 0.0f};
    // The script is empty, so all four draws are 0. The 75 updates of 5 ms make 375 ms, almost two
    // cycles of 0.2 s, enough to show frames 0 to 5 twice.
    Post(CONFETTI_BURST, &request);
    std::vector<int> shown;
    for (int i = 0; i < 75; ++i) {
        Tick(5);
        particles.Update(false);
        const int frame = particles.GetParticles().front().frame;
        if (shown.empty() || shown.back() != frame) shown.push_back(frame);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
}

TEST_F(ParticleSystemTest, TheFirstUpdatesMeasureFromTheTemplateLoad) {
    // Loaded ten seconds into the process: the first update of either kind counts from there.
    particles.Spawn(PARTICLE_THRUST, 1, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    script.assign({0, 0, 0, 0});
    const ConfettiRequest request{500, 100, 0.0f, 0.0f};
    Post(CONFETTI_BURST, &request);
    Tick(100);
    // This running update measures from the load, 100 ms: the exhaust goes from 1.0 to 0.9 and the
    // confetti from 5 to 4.9.
    particles.Update(true);
    EXPECT_FLOAT_EQ(particles.GetParticles().back().life, 0.9f);
    Tick(100);
    // The first update out of the match also measures from the load, raw 10000 to 10200, so 0.2 s
    // more comes off the confetti.
    particles.Update(false);
    EXPECT_FLOAT_EQ(particles.GetParticles().front().life, 4.7f) << "0.1 s of the match, then 0.2 s out of it";
}
