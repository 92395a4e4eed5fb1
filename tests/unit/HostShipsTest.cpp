// The host's ship operations on the engine: ships made per character, their properties by
// selector, the it flag, effects, specials, and the low-health and low-fuel marks the player
// records keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "gameplay/BlarfShip.h"
#include "gameplay/GastroShip.h"
#include "gameplay/KittyShip.h"
#include "gameplay/PeteShip.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/ProfShip.h"
#include "gameplay/RaidShip.h"
#include "gameplay/SamuiShip.h"
#include "gameplay/Ship.h"
#include "gameplay/StrikeShip.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// Keeps only PLAY_SOUND events, each written as "<sound id> play" or "<sound id> stop" with "
// loop" added for looping sounds, so a test can compare the whole sequence as strings.
class SoundRecorder final : public EventListener {
public:
    SoundRecorder() { EventDispatcher::Instance().AddListener(this); }
    ~SoundRecorder() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind != PLAY_SOUND) return;
        // Reads the payload as a SoundRequest, which these tests expect every PLAY_SOUND event to
        // carry.
        const SoundRequest& r = *event.Record<SoundRequest>();
        lines.push_back(std::to_string(r.soundId) + (r.play ? " play" : " stop") + (r.loop ? " loop" : ""));
    }
    std::vector<std::string> lines;
};

class HostShipsTest : public ::testing::Test {
protected:
    // A ship as the tag match makes one.
    int MakeShip(int character, int x = 100, int y = 200) {
        // Frames 53 by 31 with pivot (26, 15) and colour key 0xFF000001. The texture is read back
        // one pixel larger each way, 54 by 32.
        return host.CreateShip(character, 53, 31, 53, 0, x, y, 26, 15, 1.0f, 1.0f, 0xFF000001);
    }
    // GetShip takes a ship index, which is a position in the ship list and not an object id.
    Ship* ShipOf(int s) { return host.GetShip(s); }

    fakes::EngineHarness f{{.frontEnd = false}};
    HostInterface& host = f.engine;
    SoundRecorder sounds;
};

// Characters 0 to 7 each get their own picture and Ship subclass. Character 8 and -1 both fall
// back to robotshipsmall.
TEST_F(HostShipsTest, EachCharacterFliesItsOwnShipLoadedOnePixelLarger) {
    const char* images[] = {"kittyship", "peteship", "gastroship", "blarfship", "profship",
                            "strikeship", "samuiship", "raidship", "robotshipsmall", "robotshipsmall"};
    const int characters[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
    for (int i = 0; i < 10; ++i) {
        const std::size_t objects = f.engine.GetObjects().size();
        const int s = MakeShip(characters[i], 40 * i, 300);
        // With no ships before the loop, the i-th ship made gets index i.
        EXPECT_EQ(s, i) << "the index of the new ship";
        Ship* ship = ShipOf(s);
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(f.engine.GetObjects().size(), objects + 1);
        EXPECT_EQ(f.engine.GetObjects().back(), ship);
        EXPECT_EQ(ship->GetName(), std::string("./data/game_entities/ships/") + images[i] + ".png");
        EXPECT_EQ(ship->GetCharacter(), characters[i]);
        EXPECT_NE(ship->GetTexture(), -1) << images[i] << " loads";
        EXPECT_EQ(ship->GetTextureSize().x, 54);
        EXPECT_EQ(ship->GetTextureSize().y, 32);
        EXPECT_EQ(ship->GetFrameWidth(), 53);
        EXPECT_EQ(ship->GetFrameHeight(), 31);
        EXPECT_EQ(ship->GetPivot().x, 26);
        EXPECT_EQ(ship->GetPosition().x, 40.0f * static_cast<float>(i));
        EXPECT_EQ(ship->GetColourKey(), 0xFF000001u);
        EXPECT_EQ(ship->GetLayer(), LAYER_SHIP);
        // The outline and the single smoke point are taken from the loaded picture; a picture that
        // fails to load leaves both empty.
        EXPECT_FALSE(ship->GetOutline().empty()) << images[i];
        EXPECT_EQ(ship->GetSmokePoints().size(), 1u) << images[i];
        EXPECT_EQ(ship->GetSafePosition().x, ship->GetPosition().x) << "it falls back to where it was made";
        // GetPlayerOfObject maps a ship's object id back to its ship index, and gives -1 for an id
        // that is no ship.
        EXPECT_EQ(host.GetPlayerOfObject(ship->GetId()), s);
    }
    EXPECT_NE(dynamic_cast<KittyShip*>(ShipOf(0)), nullptr);
    EXPECT_NE(dynamic_cast<PeteShip*>(ShipOf(1)), nullptr);
    EXPECT_NE(dynamic_cast<GastroShip*>(ShipOf(2)), nullptr);
    EXPECT_NE(dynamic_cast<BlarfShip*>(ShipOf(3)), nullptr);
    EXPECT_NE(dynamic_cast<ProfShip*>(ShipOf(4)), nullptr);
    EXPECT_NE(dynamic_cast<StrikeShip*>(ShipOf(5)), nullptr);
    EXPECT_NE(dynamic_cast<SamuiShip*>(ShipOf(6)), nullptr);
    EXPECT_NE(dynamic_cast<RaidShip*>(ShipOf(7)), nullptr);
    EXPECT_EQ(host.GetShipCount(), 10);
    EXPECT_EQ(host.GetPlayerOfObject(12345678), -1);

    // The list is copied first because RemoveAllShips empties it. The ship objects themselves are
    // only flagged as removed, like RemoveObject.
    std::vector<Ship*> ships = f.engine.GetShipList();
    host.RemoveAllShips();
    EXPECT_TRUE(f.engine.GetShipList().empty());
    for (Ship* ship : ships) EXPECT_TRUE(ship->IsRemoved());
}

TEST_F(HostShipsTest, AShipWhosePictureDoesNotLoadHasNoOutlineAndNoSmokePoint) {
    // Overwrites the ship picture in the harness folder with bytes that are not an image, so
    // loading fails.
    f.folder.Write("data/game_entities/ships/peteship.png", "not a picture");
    Ship* ship = ShipOf(MakeShip(1));
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->GetTexture(), -1);
    EXPECT_TRUE(ship->GetOutline().empty());
    EXPECT_TRUE(ship->GetSmokePoints().empty());
}

TEST_F(HostShipsTest, PropertiesBySelector) {
    const int s = MakeShip(3);
    Ship* ship = ShipOf(s);
    host.SetShipVector(SHIP_VECTOR_VELOCITY, s, 3.0f, 4.0f);
    host.SetShipVector(SHIP_VECTOR_EXTRA, s, 5.0f, 6.0f);
    host.SetShipVector(SHIP_VECTOR_POSITION, s, 7.0f, 8.0f);
    // The pivot write is dropped; the pivot still reads (26, 15) from MakeShip.
    host.SetShipVector(SHIP_VECTOR_PIVOT, s, 1.0f, 1.0f);  // read only
    ship->SetContactPoint(11, 12);
    struct VectorCase {
        int selector;
        float x, y;
    };
    // Ship vector selectors 0, 1, 2, 5 and 6 read velocity, extra, position, pivot and contact
    // point. Selectors 3, 4 and 9 read zero.
    for (const VectorCase c : {VectorCase{0, 3, 4}, VectorCase{1, 5, 6}, VectorCase{2, 7, 8}, VectorCase{5, 26, 15},
                               VectorCase{6, 11, 12}, VectorCase{3, 0, 0}, VectorCase{4, 0, 0}, VectorCase{9, 0, 0}}) {
        EXPECT_EQ(host.GetShipVector(c.selector, s).x, c.x) << c.selector;
        EXPECT_EQ(host.GetShipVector(c.selector, s).y, c.y) << c.selector;
    }
    // Setting the position through the host also moves the safe fallback position.
    EXPECT_EQ(ship->GetSafePosition().x, 7.0f) << "a ship put somewhere new falls back there";

    host.SetShipFloat(SHIP_FLOAT_HEADING, s, 45.9f);
    host.SetShipFloat(SHIP_FLOAT_EXTRA, s, 2.5f);
    host.SetShipFloat(SHIP_FLOAT_SPIN, s, -30.0f);
    host.SetShipFloat(SHIP_FLOAT_BOUNCE, s, 9.0f);
    // The heading is cut to whole degrees, so 45.9 becomes 45.
    EXPECT_EQ(host.GetShipFloat(SHIP_FLOAT_HEADING, s), 45.0f) << "whole degrees";
    EXPECT_EQ(host.GetShipFloat(SHIP_FLOAT_EXTRA, s), 2.5f);
    EXPECT_EQ(host.GetShipFloat(SHIP_FLOAT_SPIN, s), -30.0f);
    // The write to bounce is dropped and it reads 0. Once StartBouncy(3.0f) runs it reads 0.5.
    EXPECT_EQ(host.GetShipFloat(SHIP_FLOAT_BOUNCE, s), 0.0f);
    ship->StartBouncy(3.0f);
    EXPECT_EQ(host.GetShipFloat(SHIP_FLOAT_BOUNCE, s), 0.5f);
    EXPECT_EQ(host.GetShipFloat(3, s), 0.0f);

    // Play advances running game time. The hit and the it flag are stamped at the same moment, so
    // 1500 ms later both read 1.5 seconds.
    f.Play(2500);
    ship->StampHit();
    host.SetShipFlag(SHIP_IT, s, true);
    f.Play(1500);
    EXPECT_FLOAT_EQ(host.GetShipFloat(SHIP_FLOAT_SINCE_HIT, s), 1.5f);
    EXPECT_FLOAT_EQ(host.GetShipFloat(SHIP_FLOAT_SINCE_IT, s), 1.5f);
    host.StampRespawnTime(s);
    f.Play(700);
    // Both respawn selectors count milliseconds since StampRespawnTime: 700 after Play(700).
    EXPECT_EQ(host.GetShipInt(SHIP_INT_SINCE_RESPAWN, s), 700);
    EXPECT_EQ(host.GetShipInt(SHIP_INT_SINCE_RESPAWN_2, s), 700);
    EXPECT_EQ(host.GetShipInt(SHIP_INT_THRUST_START, s), 0);
    host.SetShipFlag(SHIP_THRUST, s, true);
    // Turning thrust on records the current game time as the thrust start.
    EXPECT_EQ(host.GetShipInt(SHIP_INT_THRUST_START, s), host.GetGameTime());
    EXPECT_EQ(host.GetShipInt(3, s), 0);

    for (int flag : {SHIP_THRUST, SHIP_ROTATE_LEFT, SHIP_ROTATE_RIGHT, SHIP_IT, SHIP_PROTECTED}) {
        host.SetShipFlag(flag, s, true);
        EXPECT_TRUE(host.GetShipFlag(flag, s)) << flag;
        host.SetShipFlag(flag, s, false);
        EXPECT_FALSE(host.GetShipFlag(flag, s)) << flag;
    }
    // The show-effects flag can only be written; reading it gives false even though the ship
    // changed.
    host.SetShipFlag(SHIP_SHOW_EFFECTS, s, false);
    EXPECT_FALSE(ship->ShowsEffects());
    EXPECT_FALSE(host.GetShipFlag(SHIP_SHOW_EFFECTS, s)) << "write only";

    host.SetShipColour(s, 0x80123456);
    EXPECT_EQ(host.GetShipColour(s), 0x80123456u);
    // For a valid ship, Reserved35 gives back its first argument, 7.
    EXPECT_EQ(host.Reserved35(7, s, 9), 7);
    host.StampSpecialTime(s);
    EXPECT_FLOAT_EQ(ship->SecondsSinceSpecial(), 0.0f);
    ContactGrid grid;
    grid.cells[3][4] = 1;
    ship->SetContactGrid(grid);
    EXPECT_EQ(host.CopyContactGrid(s).cells[3][4], 1);
}

// While running, thrust on plays sound 15 looped. Thrust off stops 15 and plays 16 once.
TEST_F(HostShipsTest, ThrustIsHeardOnlyWhileTheMatchRuns) {
    const int s = MakeShip(0);
    f.engine.SetGameState(STATE_RUNNING);
    host.SetShipFlag(SHIP_THRUST, s, true);
    host.SetShipFlag(SHIP_THRUST, s, false);
    EXPECT_EQ(sounds.lines, (std::vector<std::string>{"15 play loop", "15 stop", "16 play"}));

    sounds.lines.clear();
    host.SetShipFlag(SHIP_THRUST, s, true);
    f.engine.Pause();
    host.SetShipFlag(SHIP_THRUST, s, false);
    EXPECT_FALSE(host.GetShipFlag(SHIP_THRUST, s));
    // While paused the flag still clears, but no stop or second sound is posted.
    EXPECT_EQ(sounds.lines, (std::vector<std::string>{"15 play loop"})) << "paused: the flag changes in silence";
}

TEST_F(HostShipsTest, SetItLeavesOnlyThePlayersShipIt) {
    for (int p = 0; p < 3; ++p) {
        // Each player's record points at its ship through ATTR_SHIP, which is passed as a float.
        host.AddPlayer(p, false);
        host.SetPlayerAttr(ATTR_SHIP, p, static_cast<float>(MakeShip(p)));
    }
    host.SetShipFlag(SHIP_IT, 0, true);
    host.SetShipFlag(SHIP_IT, 1, true);
    // SetIt clears the it flag on every ship and then sets it only on the ship in that player's
    // record.
    host.SetIt(2);
    EXPECT_FALSE(host.GetShipFlag(SHIP_IT, 0));
    EXPECT_FALSE(host.GetShipFlag(SHIP_IT, 1));
    EXPECT_TRUE(host.GetShipFlag(SHIP_IT, 2));

    // Ship index 40 does not exist, so SetIt clears every ship and sets none.
    host.SetPlayerAttr(ATTR_SHIP, 1, 40.0f);  // a record naming no ship
    host.SetIt(1);
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(host.GetShipFlag(SHIP_IT, s)) << s;
}

TEST_F(HostShipsTest, EffectsResetAllButZeroGravityAndFreezingStopsTheShip) {
    const int s = MakeShip(3);
    Ship* ship = ShipOf(s);
    ship->StartField(5.0f);
    ship->StartFrozen(5.0f);
    ship->StartBouncy(5.0f);
    ship->StartKnockback(5.0f);
    ship->StartDrag(5.0f);
    ship->StartBoost(5.0f);
    ship->StartCloak(5.0f);
    host.SetZeroGravity(true, 5.0f);
    EXPECT_TRUE(ship->IsZeroGravity());
    f.Step(300);
    // After Step(300) the respawn reading drops to 0, so ResetShipEffects also stamps the respawn
    // time.
    host.ResetShipEffects(s);
    EXPECT_EQ(host.GetShipInt(SHIP_INT_SINCE_RESPAWN, s), 0) << "stamped";
    EXPECT_FALSE(ship->IsFieldOn() || ship->IsFrozen() || ship->IsBouncy() || ship->IsKnockback() ||
                 ship->IsDragOn() || ship->IsBoosted() || ship->IsCloaked());
    EXPECT_FALSE(ship->IsInvulnerable());
    // Zero gravity is switched through the host with SetZeroGravity and survives a ship's effect
    // reset.
    EXPECT_TRUE(ship->IsZeroGravity());
    host.SetZeroGravity(false, 0.0f);
    EXPECT_FALSE(ship->IsZeroGravity());

    ship->SetVelocity(30.0f, 40.0f);
    ship->SetSpin(12.0f);
    // Freezing also zeroes the velocity and spin.
    host.FreezeShip(s, 2.0f);
    EXPECT_TRUE(ship->IsFrozen());
    EXPECT_EQ(ship->GetVelocity().x, 0.0f);
    EXPECT_EQ(ship->GetSpin(), 0.0f);

    host.HideShip(s);
    EXPECT_FALSE(ship->IsAlive());
}

TEST_F(HostShipsTest, ASpecialSoundsOnlyWhenItFiresAndIsAskedToSound) {
    for (int p = 0; p < 2; ++p) {
        host.AddPlayer(0, false);
        host.SetPlayerAttr(ATTR_SHIP, p, static_cast<float>(MakeShip(0)));
    }
    // A special that fires with the sound requested ends with sound 5 played. Without the request
    // no "5 play" line appears.
    EXPECT_TRUE(host.FireSpecial(0, true));
    EXPECT_EQ(sounds.lines.back(), "5 play");
    sounds.lines.clear();
    EXPECT_TRUE(host.FireSpecial(1, false));
    for (const std::string& line : sounds.lines) EXPECT_NE(line, "5 play");
    sounds.lines.clear();
    // With the protected flag set and the field stopped, FireSpecial returns false and posts no
    // sound.
    host.SetShipFlag(SHIP_PROTECTED, 0, true);
    ShipOf(0)->StopField();
    EXPECT_FALSE(host.FireSpecial(0, true)) << "refused while protected";
    EXPECT_TRUE(sounds.lines.empty());
}

TEST_F(HostShipsTest, LowHealthAndLowFuelMarksFollowTheValues) {
    PlayerStats& stats = *f.engine.GetPlayerStats();
    host.AddPlayer(0, false);
    host.AddPlayer(3, false);
    MakeShip(0);
    MakeShip(3);
    // Player 0's record points at ship 1, so health marks go to ship 1 and never to ship 0.
    stats.SetShipIndex(0, 1);  // player 0 flies ship 1
    Ship* ship = ShipOf(1);
    struct Case {
        float health;
        float stored;
        bool low;
    };
    // Health is clamped to 0..100 (150 to 100, -5 to 0). The low mark is set only strictly between
    // 0 and 30: 25 and 29.9 are low, 30 and 0 are not.
    for (const Case c : {Case{150, 100, false}, Case{25, 25, true}, Case{29.9f, 29.9f, true}, Case{30, 30, false},
                         Case{0, 0, false}, Case{-5, 0, false}}) {
        stats.SetHealth(0, c.health);
        EXPECT_EQ(stats.GetHealth(0), c.stored) << c.health;
        EXPECT_EQ(ship->IsLowHealth(), c.low) << c.health;
        EXPECT_FALSE(ShipOf(0)->IsLowHealth()) << "only the player's own ship";
    }

    stats.SetHealth(0, 50.0f);
    // Each round starts one of bouncy, boost or cloak. While it runs, neither a rise nor a drop
    // changes health from 50. The reset clears the effect before the next round.
    for (int effect = 0; effect < 3; ++effect) {
        if (effect == 0) ship->StartBouncy(3.0f);
        if (effect == 1) ship->StartBoost(3.0f);
        if (effect == 2) ship->StartCloak(3.0f);
        stats.SetHealth(0, 80.0f);
        stats.SetHealth(0, 10.0f);
        EXPECT_EQ(stats.GetHealth(0), 50.0f) << "no change at all while invulnerable: " << effect;
        EXPECT_FALSE(ship->IsLowHealth());
        host.ResetShipEffects(1);
    }

    // Fuel marks the ship of the player's own number.
    for (const Case c : {Case{19.9f, 19.9f, true}, Case{20, 20, false}, Case{0, 0, false}}) {
        stats.SetFuel(0, c.health);
        EXPECT_EQ(stats.GetFuel(0), c.stored);
        EXPECT_EQ(ShipOf(0)->IsLowFuel(), c.low) << c.health;
    }
    // A boost does not shield fuel; the change to 60 goes through.
    ship->StartBoost(3.0f);
    stats.SetFuel(0, 60.0f);
    EXPECT_EQ(stats.GetFuel(0), 60.0f) << "fuel is not shielded";
}

}  // namespace
