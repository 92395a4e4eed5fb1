// Four ships of different characters in a shipped arena (Hangar Nine, its walls in the real
// renderer's collision mask, the ships' outlines from their pictures) for ten seconds of play on a
// manual clock: they fly, fall on the floor, bounce off walls, meet each other and fire their
// specials, with a small stand-in for a game mode answering the events as a mode would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/CollisionMask.h"
#include "core/EventDispatcher.h"
#include "engine/media/Renderer.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "tests/fakes/ArenaScene.h"

namespace {

// What a game mode does with the physics' events, in small: a ship that touches a wall is thrown
// back off it, a power-up a ship touches is taken, a bomb that hits a wall blows up.
class StandInMode final : public EventListener {
public:
    explicit StandInMode(fakes::SpriteHost& host) : host_(host) { EventDispatcher::Instance().AddListener(this); }
    ~StandInMode() override { EventDispatcher::Instance().RemoveListener(this); }

    void OnEvent(const GameEvent& event) override {
        switch (event.kind) {
            case WALL_BOUNCE:
            case WALL_CONTACT: {
                const WallHit* hit = event.Record<WallHit>();
                ++wallEvents[hit->shipId];
                mapIds.insert(hit->mapId);
                if (event.kind == WALL_BOUNCE) {
                    if (Ship* ship = ShipById(hit->shipId)) ship->SetVelocity(ScaleVec2(ship->GetVelocity(), -0.5f));
                }
                break;
            }
            case SHIPS_COLLIDE: {
                const CollisionPair* pair = event.Record<CollisionPair>();
                meetings.insert({pair->firstId, pair->secondId});
                break;
            }
            case SHIP_HITS_OBJECT:
                host_.DestroyObject(event.Record<CollisionPair>()->secondId);
                break;
            case OBJECT_HIT_WALL:
                ++objectWallHits;
                if (host_.GetPowerUpType(event.Value()) == BOMB_BONUS) host_.DestroyObject(event.Value());
                break;
            case BOMB_TRAIL:
                ++trails;
                break;
            default:
                break;
        }
    }

    Ship* ShipById(int id) {
        for (Ship* ship : host_.ships)
            if (ship->GetId() == id) return ship;
        return nullptr;
    }

    std::map<int, int> wallEvents;  // by ship id
    std::set<int> mapIds;           // of the wall reports
    std::set<std::pair<int, int>> meetings;
    int objectWallHits = 0;
    int trails = 0;

private:
    fakes::SpriteHost& host_;
};

}  // namespace

TEST(ArenaFlightTest, FourCharactersFlyHitWallsMeetAndFireTheirSpecials) {
    fakes::ArenaScene scene("hangar");
    if (!scene.rig.Ready()) GTEST_SKIP() << "no SDL video driver";
    ASSERT_TRUE(scene.Ready());
    ASSERT_GE(scene.spawns.size(), 3u);
    std::srand(99);
    fakes::SpriteHost& host = scene.host;
    StandInMode mode(host);

    // Kitty and Pete start side by side over the left deck, Blarf and Samui at two other spawns.
    Ship* kitty = host.AddShip(KITTY, scene.Spawn(0).x, scene.Spawn(0).y);
    Ship* pete = host.AddShip(PETE, scene.Spawn(0).x + 60.0f, scene.Spawn(0).y);
    Ship* blarf = host.AddShip(BLARF, scene.Spawn(1).x, scene.Spawn(1).y);
    Ship* samui = host.AddShip(SAMUI, scene.Spawn(2).x, scene.Spawn(2).y);
    for (Ship* ship : {kitty, pete, blarf, samui}) ASSERT_FALSE(ship->GetOutline().empty());
    const std::vector<Ship*> ships{kitty, pete, blarf, samui};
    std::vector<Vec2> starts;
    for (Ship* ship : ships) starts.push_back(ship->GetPosition());

    // The script: everyone lifts off and turns a little; then the specials; then the engines go
    // quiet and the ships fall to the floor.
    bool fired[4] = {};
    std::size_t samuiCharges = 0;
    PowerUp* bomb = nullptr;
    Vec2 bombStart;
    for (int frame = 0; frame < 625; ++frame) {  // 10 s
        const int ms = frame * 16;
        for (std::size_t i = 0; i < ships.size(); ++i) {
            Ship* ship = ships[i];
            ship->SetThrust(ms < 700 || (ms > 2000 && ms < 2400 && i == 2));
            ship->SetRotateLeft(ms > 300 && ms < 500 && i % 2 == 0);
            // Pete turns his nose to the right and a little down, toward the open hall.
            ship->SetRotateRight(ms > 300 && ms < (i == 1 ? 700 : 500) && i % 2 == 1);
        }
        if (!fired[0]) fired[0] = kitty->SpecialMove();  // pulls Pete in
        if (ms >= 1200 && !fired[1]) {
            const std::size_t before = host.spawned.size();
            fired[1] = pete->SpecialMove();
            if (fired[1] && host.spawned.size() > before) {
                bomb = host.spawned.back();
                bombStart = bomb->GetPosition();
            }
        }
        if (ms >= 1900 && !fired[2]) fired[2] = blarf->SpecialMove();
        if (ms >= 1000 && !fired[3]) {
            const std::size_t before = host.spawned.size();
            fired[3] = samui->SpecialMove();
            samuiCharges = host.spawned.size() - before;
        }
        if (ms == 1296) {
            ASSERT_NE(bomb, nullptr);
            EXPECT_NE(bomb->GetPosition().y, bombStart.y);  // flying
        }
        scene.Frame(16);
        for (Ship* ship : ships) {
            const Vec2 p = ship->GetPosition();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << ship->GetCharacter() << " at " << ms;
            ASSERT_TRUE(p.x >= -53.0f && p.x <= 1024.0f && p.y >= -32.0f && p.y <= 716.0f);
        }
    }

    for (bool f : fired) EXPECT_TRUE(f);
    EXPECT_EQ(samuiCharges, 9u);
    EXPECT_GT(mode.trails, 0);             // the bomb flew with its trail
    EXPECT_GT(mode.objectWallHits, 0);     // thrown objects met the walls
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->IsRemoved());        // blown up on a wall
    // The freeze charges fly on through the walls (the stand-in leaves them be) and are gone
    // once they leave the screen.
    for (PowerUp* p : host.spawned) {
        if (p->GetBonusType() == FREEZE_BONUS) {
            EXPECT_TRUE(p->IsRemoved());
        }
    }
    // The walls the ships met are the engine's map.
    ASSERT_EQ(mode.mapIds.size(), 1u);
    EXPECT_EQ(*mode.mapIds.begin(), scene.map->GetId());
    for (std::size_t i = 0; i < ships.size(); ++i) {
        Ship* ship = ships[i];
        EXPECT_GT(std::fabs(ship->GetPosition().x - starts[i].x) + std::fabs(ship->GetPosition().y - starts[i].y), 5.0f)
            << ship->GetCharacter();
        EXPECT_GT(mode.wallEvents[ship->GetId()], 0) << ship->GetCharacter() << " never met a wall";
    }
    // Kitty's field pulled Pete into her: both saw the contact, each from its own integration.
    EXPECT_TRUE(mode.meetings.count({kitty->GetId(), pete->GetId()}) || mode.meetings.count({pete->GetId(), kitty->GetId()}));
    // The effects ran out by their timers.
    EXPECT_FALSE(kitty->IsFieldOn());
    EXPECT_FALSE(blarf->IsBouncy());
    EXPECT_FALSE(blarf->IsKnockback());
}

// The contact and the mask around it, wherever the ship meets the walls: on the screen, or across
// its right edge, where the walls are read at the left (and the grid is the screen's there).
TEST(ArenaFlightTest, TheRenderersMaskTestLeavesTheContactInTheShip) {
    fakes::ArenaScene scene("hangar");
    if (!scene.rig.Ready()) GTEST_SKIP() << "no SDL video driver";
    ASSERT_TRUE(scene.Ready());
    for (const float x : {480.0f, 1000.0f}) {
        SCOPED_TRACE(x);
        Ship* ship = scene.host.AddShip(8, x, 670.0f);  // its lower edge in Hangar Nine's floor
        const MaskHit hit = scene.world->TestMaskCollision(*ship, scene.world->GetMap());
        ASSERT_NE(hit, MASK_CLEAR);
        const Vec2i contact = ship->GetContactPoint();
        bool onOutline = false;
        for (const Vec2i& p : ship->GetOutline()) onOutline = onOutline || (p.x == contact.x && p.y == contact.y);
        EXPECT_TRUE(onOutline);
        // Upright, the contact lies at the ship's position plus the point; on the screen, its
        // column as far in from the left edge as it lies beyond the right.
        const int cx = (static_cast<int>(x) + contact.x) % 1024;
        const int cy = 670 + contact.y;
        const ContactGrid grid = ship->CopyContactGrid();
        const CollisionMask& mask = scene.rig.GetRenderer().GetMask();
        for (int j = 0; j < ContactGrid::SIZE; ++j) {
            for (int i = 0; i < ContactGrid::SIZE; ++i) {
                const int wall = mask.IsObstacle(cx - ContactGrid::CENTRE + j, cy - ContactGrid::CENTRE + i) ? 1 : -1;
                EXPECT_EQ(grid.cells[j][i], wall) << j << ", " << i;
            }
        }
        EXPECT_EQ(grid.cells[ContactGrid::CENTRE][ContactGrid::CENTRE], 1);
    }
}

namespace {

// How far a ship lying at lay must be lifted to fit `across` pixels to the side (0 where it fits
// at its height, or lower), in quarter pixels; more than `most` where it does not fit within that.
float LiftToFit(fakes::ArenaScene& scene, Ship& ship, Vec2 lay, float across, float most) {
    float lift = 0.0f;
    for (; lift <= most; lift += 0.25f) {
        ship.SetPosition(lay.x + across, lay.y - lift);
        if (!scene.world->TouchesMask(ship)) break;
    }
    ship.SetPosition(lay);
    return lift;
}

// Counts one ship's wall reports.
class WallReportCount final : public EventListener {
public:
    explicit WallReportCount(int shipId) : shipId_(shipId) { EventDispatcher::Instance().AddListener(this); }
    ~WallReportCount() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if ((event.kind == WALL_BOUNCE || event.kind == WALL_CONTACT) && event.Record<WallHit>()->shipId == shipId_) ++count;
    }
    int count = 0;

private:
    int shipId_;
};

}  // namespace

// A ship lying under each ship spawn point of every arena, and a KITTY or a GASTRO held level with
// it 120 pixels to one side, its field on for a second and a half: on every way that rises less
// than 20 degrees over the next 20 pixels (which the field of 400 overcomes against gravity and
// the grip), the ship is drawn or pushed 20 pixels and more, over the painted floors' pixel steps.
// Once the field has ended it comes to rest within fifteen seconds, on the floor it lay on or,
// where the field carried it over an edge, wherever it falls (one that falls through Orbital
// Ring's open wrap is let go), and it never hangs against the walls: no more than ten frames in
// a row with a wall report once the field has ended.
TEST(ArenaFlightTest, AFieldBesideAShipLyingUnderAnySpawnPointMovesItAlongEveryWayItCanClimb) {
    const char* const arenas[] = {"hangar", "cavern", "icefield", "station"};
    constexpr int kFrameMs = 16;
    constexpr float kAlong = 20.0f;
    const float mostRise = kAlong * std::tan(20.0f * 3.14159265f / 180.0f);
    for (const char* arena : arenas) {
        fakes::ArenaScene scene(arena);
        if (!scene.rig.Ready()) GTEST_SKIP() << "no SDL video driver";
        ASSERT_TRUE(scene.Ready()) << arena;
        int counted = 0, moved = 0;
        for (std::size_t s = 0; s < scene.spawns.size(); ++s) {
            for (const int character : {KITTY, GASTRO}) {
                for (const float side : {-1.0f, 1.0f}) {
                    const std::string name = std::string(arena) + ", spawn " + std::to_string(s) + ", " +
                                             (character == KITTY ? "KITTY" : "GASTRO") + (side < 0.0f ? " left" : " right");
                    SCOPED_TRACE(name);
                    Ship* ship = scene.host.AddShip(8, scene.Spawn(s).x, scene.Spawn(s).y);
                    ship->SetRotateLeft(true);  // a touch of a key: gravity pulls from the start
                    ship->SetRotateLeft(false);
                    for (int f = 0; f < 600 && !ship->IsResting(); ++f) scene.Frame(kFrameMs);
                    ASSERT_TRUE(ship->IsResting());
                    const Vec2 lay = ship->GetPosition();
                    const float way = character == KITTY ? side : -side;  // drawn toward KITTY, pushed from GASTRO
                    const bool climbable = LiftToFit(scene, *ship, lay, way * kAlong, mostRise) <= mostRise;
                    Ship* actor = scene.host.AddShip(character, lay.x + side * 120.0f, lay.y);
                    actor->StartZeroGravity(600.0f);
                    EXPECT_TRUE(actor->SpecialMove());
                    actor->StartFrozen(600.0f);  // held where it is put, its field on
                    float farthest = 0.0f;
                    WallReportCount reports(ship->GetId());
                    int inARow = 0, mostInARow = 0;
                    auto frame = [&] {
                        const int before = reports.count;
                        scene.Frame(kFrameMs);
                        inARow = reports.count > before ? inARow + 1 : 0;
                        mostInARow = std::max(mostInARow, inARow);
                    };
                    for (int f = 0; f < 94; ++f) {
                        frame();
                        farthest = std::max(farthest, way * (ship->GetPosition().x - lay.x));
                    }
                    actor->StopField();
                    // While the field is on, it may hold a ship against the walls as it holds a
                    // flying one; once it has ended, nothing does.
                    mostInARow = 0;
                    bool wrapped = false;
                    for (int f = 0; f < 15000 / kFrameMs && !ship->IsResting() && !wrapped; ++f) {
                        const float y = ship->GetPosition().y;
                        frame();
                        wrapped = ship->GetPosition().y < y - 300.0f;
                    }
                    EXPECT_TRUE(ship->IsResting() || wrapped) << "not at rest 15 s after the field";
                    // Nothing here answers a wall report as a game mode does with its bounce, so a ship
                    // that comes down along a slope touches it a few frames running.
                    EXPECT_LE(mostInARow, 10) << "a wall report every frame";
                    if (climbable) {
                        ++counted;
                        EXPECT_GE(farthest, kAlong);
                        if (farthest >= kAlong) ++moved;
                    }
                    std::printf("%-28s %s moved %6.1f px, at most %d frames running with a wall report after\n",
                                name.c_str(), climbable ? "climbable" : "steeper  ", farthest, mostInARow);
                    ship->SetRemoved(true);
                    actor->SetRemoved(true);
                    scene.host.PurgeRemoved();
                }
            }
        }
        std::printf("%s: moved 20 px or more on %d of %d ways rising less than 20 degrees\n", arena, moved, counted);
    }
}
