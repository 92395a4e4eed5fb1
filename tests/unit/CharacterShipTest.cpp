// The eight characters' ships: their constants, each special move's effect, objects and sounds,
// and every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/CharacterShips.h"
#include "gameplay/KittyShip.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/PhysicsScene.h"

namespace {

// Fixture for every test in the file: a fake physics scene whose host builds ships and power-ups
// and whose log records events, plus helpers that turn the log's sound events into records the
// tests can compare.
class CharacterShipTest : public ::testing::Test {
protected:
    // One PLAY_SOUND event cut down to the four fields compared; in the expectations below, a
    // looping sound carries its effect's length in seconds and a one-shot sound carries -1.
    struct Sound {
        int play, loop;
        float seconds;
        int id;
    };
    // Keeps the log's order, so ExpectSounds checks the order in which sounds were started as well
    // as their content.
    std::vector<Sound> Sounds() const {
        std::vector<Sound> out;
        for (const auto& e : scene.log.Of(PLAY_SOUND))
            out.push_back({e.sound.play, e.sound.loop, e.sound.seconds, e.sound.soundId});
        return out;
    }
    // ASSERT_EQ on the sizes ends the test before the loop could index past either vector; each
    // field mismatch is tagged with its index, and seconds are compared exactly, so a 3.0 effect
    // must report 3.0.
    void ExpectSounds(const std::vector<Sound>& expected) const {
        const std::vector<Sound> got = Sounds();
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].play, expected[i].play) << i;
            EXPECT_EQ(got[i].loop, expected[i].loop) << i;
            EXPECT_EQ(got[i].seconds, expected[i].seconds) << i;
            EXPECT_EQ(got[i].id, expected[i].id) << i;
        }
    }

    // gtest builds a fresh fixture for each test, so no ship, power-up, definition change or log
    // entry carries over between tests.
    fakes::PhysicsScene scene{20000};
};

// Absolute tolerance for velocities built from sines and cosines, where exact equality would be
// too strict.
constexpr float kTolerance = 1e-3f;

}  // namespace

// Walks character ids 0 to 8, nine values, through the factory: only KITTY pulls (400) and GASTRO
// pushes (-400), only STRIKE has a boost factor (2), and id 8 behaves as the robot.
TEST_F(CharacterShipTest, EachCharacterGetsItsOwnClassAndConstants) {
    for (int c = 0; c <= 8; ++c) {
        Ship* ship = NewShipOfCharacter(c, &scene.host);
        const float field = c == KITTY ? 400.0f : (c == GASTRO ? -400.0f : 0.0f);
        EXPECT_EQ(ship->GetFieldStrength(), field) << c;
        EXPECT_EQ(ship->GetBoostFactor(), c == STRIKE ? 2.0f : 0.0f) << c;
        // Every character's special fires on a fresh ship; the robot ship's answers false and only
        // marks input.
        EXPECT_EQ(ship->SpecialMove(), c != 8) << c;
        EXPECT_EQ(ship->HasInput(), c == 8) << c;
        // Ships from NewShipOfCharacter are deleted by the test, unlike those made through
        // scene.host.AddShip.
        delete ship;
    }
    // A negative id still yields a ship rather than null, and its special refuses like the
    // robot's.
    Ship* robot = NewShipOfCharacter(-1, &scene.host);
    EXPECT_FALSE(robot->SpecialMove());
    delete robot;
}

// For each character from KITTY to RAID, which the loop takes as consecutive ids, and each of four
// blocking conditions, a fresh ship's special must leave no trace: no new object, no log entry, no
// effect flag and no time stamp.
TEST_F(CharacterShipTest, AFrozenProtectedHiddenOrInvisibleShipRefusesEverySpecial) {
    enum Condition { FROZEN, PROTECTED, HIDDEN, INVISIBLE };
    for (int c = KITTY; c <= RAID; ++c) {
        for (Condition condition : {FROZEN, PROTECTED, HIDDEN, INVISIBLE}) {
            Ship* ship = scene.host.AddShip(c, 200.0f, 300.0f);
            switch (condition) {
                case FROZEN: ship->StartFrozen(2.0f); break;
                case PROTECTED: ship->SetProtected(true); break;
                case HIDDEN: ship->Hide(); break;
                case INVISIBLE: ship->SetVisible(false); break;
            }
            // Counted after AddShip and the condition, so the comparison sees only objects the
            // special itself might add.
            const std::size_t objects = scene.host.objects.size();
            // Cleared for the same reason: entries written while the ship was added and put into
            // its condition do not count.
            scene.log.Clear();
            // Advancing the scene first means that a special which stamped its time would read 0,
            // which the final check tells apart from an untouched stamp above 10.
            scene.Tick(10);
            EXPECT_FALSE(ship->SpecialMove()) << c << " " << condition;
            EXPECT_EQ(scene.host.objects.size(), objects);
            EXPECT_TRUE(scene.log.entries.empty());
            EXPECT_FALSE(ship->IsFieldOn() || ship->IsBouncy() || ship->IsKnockback() || ship->IsCloaked() ||
                         ship->IsBoosted());
            EXPECT_GT(ship->SecondsSinceSpecial(), 10.0f);  // never stamped
        }
    }
}

TEST_F(CharacterShipTest, KittysFieldPullsForThreeSecondsAndCannotBeRenewedWhileOn) {
    Ship* kitty = scene.host.AddShip(KITTY, 200.0f, 300.0f);
    ASSERT_TRUE(kitty->SpecialMove());
    EXPECT_TRUE(kitty->IsFieldOn());
    EXPECT_EQ(kitty->GetEffect(STATUS_FIELD).duration, 3.0f);
    EXPECT_FLOAT_EQ(kitty->SecondsSinceSpecial(), 0.0f);
    EXPECT_FALSE(kitty->HasInput());
    ExpectSounds({{1, 1, 3.0f, SOUND_SPEC_KITTY}});

    // The test runs UpdateEffects itself after each tick; after 3999 ticks the special is still
    // refused and one more tick frees it, so renewal opens exactly 4000 ticks from the start.
    scene.Tick(3999);
    kitty->UpdateEffects();
    EXPECT_FALSE(kitty->SpecialMove());
    scene.Tick(1);
    kitty->UpdateEffects();
    EXPECT_TRUE(kitty->SpecialMove());
}

// Same shape as Kitty's field but with a 5-second duration and a negative strength; a second call
// straight away is refused because the field is still on.
TEST_F(CharacterShipTest, GastrosFieldPushesForFiveSeconds) {
    Ship* gastro = scene.host.AddShip(GASTRO, 200.0f, 300.0f);
    ASSERT_TRUE(gastro->SpecialMove());
    EXPECT_EQ(gastro->GetEffect(STATUS_FIELD).duration, 5.0f);
    EXPECT_EQ(gastro->GetFieldStrength(), -400.0f);
    ExpectSounds({{1, 1, 5.0f, SOUND_SPEC_GASTRO}});
    EXPECT_FALSE(gastro->SpecialMove());
}

// Blarf's special sets two 3-second effects at once and makes the ship invulnerable, with a
// knock-back speed of 1000 and no sound at all.
TEST_F(CharacterShipTest, BlarfGetsTheBouncyShieldAndKnockBackSilently) {
    Ship* blarf = scene.host.AddShip(BLARF, 200.0f, 300.0f);
    ASSERT_TRUE(blarf->SpecialMove());
    EXPECT_TRUE(blarf->IsBouncy());
    EXPECT_TRUE(blarf->IsKnockback());
    EXPECT_TRUE(blarf->IsInvulnerable());
    EXPECT_EQ(blarf->GetKnockbackSpeed(), 1000.0f);
    EXPECT_EQ(blarf->GetEffect(STATUS_BOUNCY).duration, 3.0f);
    EXPECT_EQ(blarf->GetEffect(STATUS_KNOCKBACK).duration, 3.0f);
    EXPECT_TRUE(Sounds().empty());
    // Refused while the knock-back runs, even with the shield stopped.
    blarf->StopBouncy();
    EXPECT_FALSE(blarf->SpecialMove());
    EXPECT_FALSE(blarf->IsBouncy());
}

// Prof cloaks: the colour's top byte drops to 127, and two sounds start in order, a 3-second loop
// and then a one-shot.
TEST_F(CharacterShipTest, ProfCloaksWithTwoSounds) {
    Ship* prof = scene.host.AddShip(PROF, 200.0f, 300.0f);
    ASSERT_TRUE(prof->SpecialMove());
    EXPECT_TRUE(prof->IsCloaked());
    EXPECT_EQ(prof->GetColour() >> 24, 127u);
    ExpectSounds({{1, 1, 3.0f, SOUND_SPEC_LOOP_ENGAGED}, {1, 0, -1.0f, SOUND_SPEC_ESTEBAN}});
    EXPECT_FALSE(prof->SpecialMove());
}

// Strike's boost lasts 5 seconds and makes the ship invulnerable; its engaged loop shares the
// boost's length and is followed by a one-shot.
TEST_F(CharacterShipTest, StrikeBoostsForFiveSecondsWithTwoSounds) {
    Ship* strike = scene.host.AddShip(STRIKE, 200.0f, 300.0f);
    ASSERT_TRUE(strike->SpecialMove());
    EXPECT_TRUE(strike->IsBoosted());
    EXPECT_TRUE(strike->IsInvulnerable());
    EXPECT_EQ(strike->GetEffect(STATUS_BOOST).duration, 5.0f);
    ExpectSounds({{1, 1, 5.0f, SOUND_SPEC_LOOP_ENGAGED}, {1, 0, -1.0f, SOUND_SPEC_RICK}});
    EXPECT_FALSE(strike->SpecialMove());
}

// Nine charges 40 degrees apart close the full 360-degree ring.
TEST_F(CharacterShipTest, SamuiThrowsARingOfNineFreezeChargesFromItsCentre) {
    Ship* samui = scene.host.AddShip(SAMUI, 200.0f, 300.0f);
    samui->SetVelocity(100.0f, 50.0f);  // not added to the charges
    ASSERT_TRUE(samui->SpecialMove());
    ASSERT_EQ(scene.host.spawned.size(), 9u);
    // For the ship at (200, 300) this centre is (214, 313).
    const Vec2 centre{200.0f + 26.0f - 12.0f, 300.0f + 15.0f - 2.0f};
    for (int i = 0; i < 9; ++i) {
        PowerUp* charge = scene.host.spawned[static_cast<std::size_t>(i)];
        EXPECT_EQ(charge->GetBonusType(), FREEZE_BONUS);
        EXPECT_EQ(charge->GetFadeInTime(), 0.0f);
        EXPECT_EQ(charge->GetSpawnId(), -1);
        EXPECT_FLOAT_EQ(charge->GetRotation(), 40.0f * static_cast<float>(i));
        // The start point (-16, -66) from the centre, turned counter-clockwise by 40 i degrees.
        const float a = static_cast<float>(40 * i) * 3.14159265f / 180.0f;
        const float px = centre.x + (-16.0f) * std::cos(a) + (-66.0f) * std::sin(a);
        const float py = centre.y - (-16.0f) * std::sin(a) + (-66.0f) * std::cos(a);
        // Positions are cast to int, truncating toward zero, before being compared exactly, so
        // fractional parts left by the rotation are dropped.
        EXPECT_EQ(charge->GetPosition().x, static_cast<float>(static_cast<int>(px))) << i;
        EXPECT_EQ(charge->GetPosition().y, static_cast<float>(static_cast<int>(py))) << i;
        const Vec2 v = charge->GetVelocity();
        // Every charge moves at speed 300, whatever its angle.
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 300.0f, kTolerance);
        const float outLength = std::sqrt((px - centre.x) * (px - centre.x) + (py - centre.y) * (py - centre.y));
        // The velocity points from the centre to the spawn point, so the ring flies straight
        // outward; Samui's own (100, 50) plays no part in it.
        EXPECT_NEAR(v.x, (px - centre.x) / outLength * 300.0f, 0.01f);
        EXPECT_NEAR(v.y, (py - centre.y) / outLength * 300.0f, 0.01f);
    }
    // The first charge needs no trigonometry: angle 0 leaves the offset as it is, giving (198,
    // 247).
    EXPECT_EQ(scene.host.spawned[0]->GetPosition().x, centre.x - 16.0f);
    EXPECT_EQ(scene.host.spawned[0]->GetPosition().y, centre.y - 66.0f);
    ExpectSounds({{1, 0, -1.0f, SOUND_SPEC_SAMUI}});
    EXPECT_FALSE(samui->HasInput());
    EXPECT_FLOAT_EQ(samui->SecondsSinceSpecial(), 0.0f);
}

// Pete's bomb spawns 60 above the nose point and leaves at 300 along the nose with the ship's
// velocity added: here (0, -300) plus (100, 0) gives (100, -300).
TEST_F(CharacterShipTest, PetesBombFliesAlongTheNosePlusTheShipsVelocity) {
    Ship* pete = scene.host.AddShip(PETE, 200.0f, 300.0f);
    pete->SetVelocity(100.0f, 0.0f);
    ASSERT_TRUE(pete->SpecialMove());
    ASSERT_EQ(scene.host.spawned.size(), 1u);
    PowerUp* bomb = scene.host.spawned[0];
    EXPECT_EQ(bomb->GetBonusType(), BOMB_BONUS);
    EXPECT_EQ(bomb->GetPosition().x, 218.0f);  // (P + Q - (8, 3)) + (0, -60)
    EXPECT_EQ(bomb->GetPosition().y, 252.0f);
    EXPECT_NEAR(bomb->GetVelocity().x, 100.0f, kTolerance);
    EXPECT_NEAR(bomb->GetVelocity().y, -300.0f, kTolerance);
    EXPECT_EQ(bomb->GetFadeInTime(), 0.0f);
    EXPECT_EQ(bomb->GetPivot().x, 13);
    ExpectSounds({{1, 0, -1.0f, SOUND_SPEC_PETE}});

    // Nose left: the bomb goes out to the left of the centre.
    Ship* second = scene.host.AddShip(PETE, 400.0f, 300.0f);
    second->SetRotation(90.0f);
    ASSERT_TRUE(second->SpecialMove());
    // spawned keeps every power-up made in the test, so the second ship's bomb sits at index 1.
    PowerUp* left = scene.host.spawned[1];
    // Turned 90 degrees, the 60-unit offset runs left, 418 - 60 = 358; y stays within 1 of 312 to
    // allow for rounding in the turn, and the ship's zero velocity leaves just (-300, 0).
    EXPECT_EQ(left->GetPosition().x, static_cast<float>(static_cast<int>(418.0f - 60.0f)));
    EXPECT_NEAR(left->GetPosition().y, 312.0f, 1.0f);
    EXPECT_NEAR(left->GetVelocity().x, -300.0f, kTolerance);
    EXPECT_NEAR(left->GetVelocity().y, 0.0f, kTolerance);
    EXPECT_FLOAT_EQ(left->GetRotation(), 90.0f);
}

// Raid's four caltrops alternate between two bonus types and come down at fixed offsets below the
// ship at (200, 300).
TEST_F(CharacterShipTest, RaidDropsFourCaltropsBehindTheTailThatRestAndLastThirtySeconds) {
    Ship* raid = scene.host.AddShip(RAID, 200.0f, 300.0f);
    ASSERT_TRUE(raid->SpecialMove());
    ASSERT_EQ(scene.host.spawned.size(), 4u);
    const struct {
        int type;
        float x, y;
    } expected[4] = {{CALTROP1_BONUS, 198.0f, 367.0f},
                     {CALTROP_BONUS, 228.0f, 367.0f},
                     {CALTROP1_BONUS, 183.0f, 377.0f},
                     {CALTROP_BONUS, 168.0f, 367.0f}};
    for (int i = 0; i < 4; ++i) {
        PowerUp* caltrop = scene.host.spawned[static_cast<std::size_t>(i)];
        EXPECT_EQ(caltrop->GetBonusType(), expected[i].type) << i;
        EXPECT_EQ(caltrop->GetPosition().x, expected[i].x) << i;
        EXPECT_EQ(caltrop->GetPosition().y, expected[i].y) << i;
        // Each caltrop carries the same small velocity of 0.01 on both axes, compared exactly.
        EXPECT_EQ(caltrop->GetVelocity().x, 0.01f);
        EXPECT_EQ(caltrop->GetVelocity().y, 0.01f);
        EXPECT_TRUE(caltrop->HasLifetime());
        EXPECT_EQ(caltrop->GetFadeInTime(), 0.0f);
    }
    ExpectSounds({{1, 0, -1.0f, SOUND_SPEC_RAID}});
    // Thirty seconds from the drop.
    scene.Tick(29999);
    // The lifetime boundary: time is still left after 29999 ticks and gone after the 30000th.
    for (PowerUp* caltrop : scene.host.spawned) EXPECT_TRUE(caltrop->HasTimeLeft());
    scene.Tick(1);
    for (PowerUp* caltrop : scene.host.spawned) EXPECT_FALSE(caltrop->HasTimeLeft());
}

// With no power-up definitions, Pete, Samui and Raid all refuse, stamp no time and write nothing
// to the log, which is checked once after all three.
TEST_F(CharacterShipTest, AnObjectSpecialWithoutItsPowerUpDefinitionIsRefused) {
    scene.host.definitions.clear();
    for (int c : {PETE, SAMUI, RAID}) {
        Ship* ship = scene.host.AddShip(c, 200.0f, 300.0f);
        scene.Tick(10);
        EXPECT_FALSE(ship->SpecialMove()) << c;
        EXPECT_GT(ship->SecondsSinceSpecial(), 10.0f);
    }
    EXPECT_TRUE(scene.log.entries.empty());
    // A host-less character ship cannot throw anything either.
    Ship* orphan = NewShipOfCharacter(PETE, nullptr);
    EXPECT_FALSE(orphan->SpecialMove());
    delete orphan;
}

// Removing one caltrop definition drops that type's slots instead of filling them: only the two
// CALTROP1_BONUS slots, first and third in the full drop, remain.
TEST_F(CharacterShipTest, RaidWithOnlyOneOfItsTwoCaltropsDefinedDropsThatOne) {
    scene.host.definitions.erase(CALTROP_BONUS);
    Ship* raid = scene.host.AddShip(RAID, 200.0f, 300.0f);
    ASSERT_TRUE(raid->SpecialMove());
    ASSERT_EQ(scene.host.spawned.size(), 2u);
    EXPECT_EQ(scene.host.spawned[0]->GetBonusType(), CALTROP1_BONUS);
    EXPECT_EQ(scene.host.spawned[1]->GetBonusType(), CALTROP1_BONUS);
}
