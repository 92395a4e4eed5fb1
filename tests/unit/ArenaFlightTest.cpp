// Four ships of different characters in a shipped arena (Hangar Nine, its walls in the real
// renderer's collision mask, the ships' outlines from their pictures) for ten seconds of play on a
// manual clock: they fly, fall on the floor, bounce off walls, meet each other and fire their
// specials, with a small stand-in for a game mode answering the events as a mode would.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "core/EventDispatcher.h"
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

TEST(ArenaFlightTest, TheRenderersMaskTestLeavesTheContactInTheShip) {
    fakes::ArenaScene scene("hangar");
    if (!scene.rig.Ready()) GTEST_SKIP() << "no SDL video driver";
    ASSERT_TRUE(scene.Ready());
    Ship* ship = scene.host.AddShip(8, 480.0f, 670.0f);  // its lower edge in Hangar Nine's floor
    const MaskHit hit = scene.world->TestMaskCollision(*ship, scene.world->GetMap());
    ASSERT_NE(hit, MASK_CLEAR);
    const Vec2i contact = ship->GetContactPoint();
    bool onOutline = false;
    for (const Vec2i& p : ship->GetOutline()) onOutline = onOutline || (p.x == contact.x && p.y == contact.y);
    EXPECT_TRUE(onOutline);
    const ContactGrid grid = ship->CopyContactGrid();
    EXPECT_EQ(grid.cells[ContactGrid::CENTRE][ContactGrid::CENTRE], 1);
    EXPECT_EQ(grid.cells[ContactGrid::CENTRE][0], -1);  // 12 pixels above the contact: free
}
