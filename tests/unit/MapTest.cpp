// The map's lists and spawn points, and the power-up's type, lifetime and fade-in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "gameplay/Map.h"
#include "gameplay/PowerUp.h"
#include "interfaces/BonusType.h"
#include "tests/fakes/Fakes.h"

namespace {

// One of the map's four sprite lists with its add, find and remove.
struct SpriteList {
    // Printed after each failed check, so a failure names the list it came from.
    const char* name;
    // Returns the sprite's id when it is listed (or already was) and -1 for a null sprite. find
    // returns the sprite's index in the list, not its id.
    std::function<std::int32_t(Map&, Sprite*)> add;
    std::function<std::int32_t(Map&, Sprite*)> find;
    std::function<void(Map&, Sprite*)> remove;
    std::function<std::vector<Sprite*>&(Map&)> list;
};

// Each entry forwards to the Map methods of one list, so one test body can check all four lists
// the same way.
const SpriteList kSpriteLists[] = {
    {"fg anims", [](Map& m, Sprite* s) { return m.AddFgAnim(s); }, [](Map& m, Sprite* s) { return m.FindFgAnim(s); },
     [](Map& m, Sprite* s) { m.RemoveFgAnim(s); }, [](Map& m) -> std::vector<Sprite*>& { return m.GetFgAnims(); }},
    {"bg anims", [](Map& m, Sprite* s) { return m.AddBgAnim(s); }, [](Map& m, Sprite* s) { return m.FindBgAnim(s); },
     [](Map& m, Sprite* s) { m.RemoveBgAnim(s); }, [](Map& m) -> std::vector<Sprite*>& { return m.GetBgAnims(); }},
    {"obstacles", [](Map& m, Sprite* s) { return m.AddObstacle(s); },
     [](Map& m, Sprite* s) { return m.FindObstacle(s); }, [](Map& m, Sprite* s) { m.RemoveObstacle(s); },
     [](Map& m) -> std::vector<Sprite*>& { return m.GetObstacles(); }},
    {"power-ups", [](Map& m, Sprite* s) { return m.AddPowerUp(s); }, [](Map& m, Sprite* s) { return m.FindPowerUp(s); },
     [](Map& m, Sprite* s) { m.RemovePowerUp(s); }, [](Map& m) -> std::vector<Sprite*>& { return m.GetPowerUps(); }},
};

// A power-up's clock: game time on a manual source, put back afterwards.
class PowerUpTime : public ::testing::Test {
protected:
    // The clock is advanced 5000 ms before any test runs, so a power-up made at the start of a
    // test takes 5000 as its start time and not zero.
    void SetUp() override {
        GameClock::Instance().SetSource(clock);
        Tick(5000);
    }
    // Moves only the manual source. Whether that time counts as game time is left to GameClock,
    // for example while it is paused.
    void Tick(std::int64_t ms) { fakes::PassTime(clock, ms); }
    fakes::ManualClock clock;
};

}  // namespace

// Adding an object twice keeps one entry. find answers the position in the list. A null sprite or
// one that is not listed is ignored by every call.
TEST(Map, EachSpriteListKeepsOneEntryPerObjectIdAndAnswersTheId) {
    for (const SpriteList& kind : kSpriteLists) {
        Map map;
        Sprite a;
        Sprite b;
        EXPECT_EQ(kind.add(map, &a), a.GetId()) << kind.name;
        EXPECT_EQ(kind.add(map, &b), b.GetId()) << kind.name;
        // After adding a, b and a again, the list is [a, b], so its size is 2 and b sits at index
        // 1.
        EXPECT_EQ(kind.add(map, &a), a.GetId()) << kind.name << ": a second add answers the id again";
        ASSERT_EQ(kind.list(map).size(), 2u) << kind.name;
        // This is the index, not b's id. b was the second entry added.
        EXPECT_EQ(kind.find(map, &b), 1) << kind.name;

        EXPECT_EQ(kind.add(map, nullptr), -1) << kind.name;
        EXPECT_EQ(kind.find(map, nullptr), -1) << kind.name;
        kind.remove(map, nullptr);
        EXPECT_EQ(kind.list(map).size(), 2u) << kind.name;

        // Removing a closes the gap, so b moves from index 1 to index 0.
        kind.remove(map, &a);
        EXPECT_EQ(kind.find(map, &a), -1) << kind.name;
        EXPECT_EQ(kind.find(map, &b), 0) << kind.name;
        kind.remove(map, &a);  // not listed: nothing happens
        EXPECT_EQ(kind.list(map).size(), 1u) << kind.name;
        // Taking a sprite off the list leaves it as it was.
        EXPECT_FALSE(a.IsRemoved()) << kind.name;
    }
}

TEST(Map, ListsAreKeptApartAndTheMapDeletesNoneOfTheirSprites) {
    // The sprite is made on the heap and deleted by the test. If the map deleted its listed
    // sprites as well, this sprite would be deleted twice.
    Sprite* shared = new Sprite();
    {
        Map map;
        map.AddFgAnim(shared);
        map.AddObstacle(shared);
        // The background is a fourth place to hold the sprite, apart from the four lists.
        map.SetBackground(shared);
        EXPECT_EQ(map.FindBgAnim(shared), -1);
        EXPECT_EQ(map.FindPowerUp(shared), -1);
        // Only the foreground list loses the sprite. The obstacle list still has it at index 0,
        // and the background still points to it.
        map.RemoveFgAnim(shared);
        EXPECT_EQ(map.FindObstacle(shared), 0);
        EXPECT_EQ(map.GetBackground(), shared);
    }
    // Still alive after the map is gone (ASan would report a double delete or a leak otherwise).
    EXPECT_FALSE(shared->IsRemoved());
    // The test owns the sprite, so it is deleted here after the map is gone.
    delete shared;
}

// A record's id is the number of records held when it was added. Trace: three adds give ids 0, 1
// and 2. Removing id 1 leaves ids [0, 2]. The next add sees a count of 2 and so repeats id 2.
TEST(Map, SpawnRecordsAreNumberedByTheCountAndNotRenumberedAfterARemoval) {
    Map map;
    PowerUpSpawn spawn;
    spawn.bonusType = FUEL_BONUS;
    spawn.x = 10;
    spawn.y = 20;
    spawn.id = 77;       // overwritten
    spawn.occupied = 1;  // cleared
    // The map keeps its own copy of the record, so the later changes to spawn do not reach the
    // stored records.
    EXPECT_EQ(map.AddPowerUpSpawn(spawn), 0);
    EXPECT_EQ(map.AddPowerUpSpawn(spawn), 1);
    EXPECT_EQ(map.AddPowerUpSpawn(spawn), 2);
    EXPECT_EQ(map.GetPowerUpSpawns()[0].occupied, 0);
    EXPECT_EQ(map.GetPowerUpSpawns()[0].bonusType, FUEL_BONUS);

    PowerUpSpawn byId;
    byId.id = 1;
    byId.x = 999;  // only the id is compared
    EXPECT_EQ(map.FindPowerUpSpawn(byId), 1);
    // The records are now ids [0, 2] at indexes 0 and 1.
    map.RemovePowerUpSpawn(byId);
    EXPECT_EQ(map.AddPowerUpSpawn(spawn), 2);
    byId.id = 2;
    // The list is now [0, 2, 2]. find stops at the first match, which is index 1.
    EXPECT_EQ(map.FindPowerUpSpawn(byId), 1) << "the first record with the repeated id";
    byId.id = 9;
    EXPECT_EQ(map.FindPowerUpSpawn(byId), -1);
    // No record has id 9, so the removal leaves all three.
    map.RemovePowerUpSpawn(byId);
    EXPECT_EQ(map.GetPowerUpSpawns().size(), 3u);
}

// Add returns the new point's index. Remove matches x and y in that order and takes only the first
// match, so duplicates are kept until removed one at a time.
TEST(Map, ShipSpawnsAreKeptInOrderWithDuplicates) {
    Map map;
    EXPECT_EQ(map.AddShipSpawn(5, 6), 0);
    map.AddShipSpawn(7, 8);
    map.AddShipSpawn(5, 6);
    map.AddShipSpawn(1, 2);
    EXPECT_EQ(map.AddShipSpawn(3, 4), 4);
    // (6, 5) is not (5, 6), so no point is removed.
    map.RemoveShipSpawn(6, 5);  // not there
    EXPECT_EQ(map.GetShipSpawns().size(), 5u);
    // The list [(5,6), (7,8), (5,6), (1,2), (3,4)] becomes [(7,8), (5,6), (1,2), (3,4)].
    map.RemoveShipSpawn(5, 6);  // the first of the two
    const std::vector<Vec2i>& spawns = map.GetShipSpawns();
    ASSERT_EQ(spawns.size(), 4u);
    EXPECT_EQ(spawns[0].x, 7);
    EXPECT_EQ(spawns[1].x, 5);
    EXPECT_EQ(spawns[3].y, 4);
}

// Map keeps a level name and a description apart from the name Sprite holds, which here is the
// image path. Each is set and read through its own calls.
TEST(Map, LevelNameIsNotTheSpritesName) {
    Map map;
    map.Sprite::SetName("./maps/arena.png");
    map.SetName("Arena");
    map.SetDescription("four corners");
    EXPECT_EQ(map.GetName(), "Arena");
    EXPECT_EQ(map.GetDescription(), "four corners");
    EXPECT_EQ(map.Sprite::GetName(), "./maps/arena.png");
    // The interface reference reaches the level name, not the sprite name.
    MapInterface& asInterface = map;
    EXPECT_EQ(asInterface.GetName(), "Arena");
}

// The start time is read from the game clock when the power-up is made, which is 5000 after SetUp.
// It has no lifetime until one is set.
TEST_F(PowerUpTime, NewPowerUpHasItsDefaultsAndNoLifetime) {
    PowerUp powerUp;
    EXPECT_EQ(powerUp.GetBonusType(), 0);
    EXPECT_EQ(powerUp.GetSpawnId(), 0);
    EXPECT_FALSE(powerUp.HasLifetime());
    EXPECT_FALSE(powerUp.IsFadingIn());
    EXPECT_FLOAT_EQ(powerUp.GetFadeInTime(), 1.5f);
    EXPECT_EQ(powerUp.GetStartTime(), 5000);
    EXPECT_EQ(powerUp.GetTrailTime(), 0);
    // The object id a power-up reports is its sprite id.
    EXPECT_EQ(powerUp.GetObjectId(), powerUp.GetId());

    // Setters called through the interface write the same fields the class getters read.
    PowerUpInterface& asInterface = powerUp;
    asInterface.SetBonusType(CALTROP_BONUS);
    asInterface.SetSpawnId(-1);
    EXPECT_EQ(powerUp.GetBonusType(), CALTROP_BONUS);
    EXPECT_EQ(powerUp.GetSpawnId(), -1);
}

// The lifetime is given in seconds: 30.0 is 30000 ms counted from 7000, so time runs out at 37000.
// At 36999 ms some time is left, and at exactly 37000 none is.
TEST_F(PowerUpTime, LifetimeRunsOutAtTheWholeSpanOfGameTime) {
    PowerUp caltrop;
    Tick(2000);
    caltrop.SetLifetime(30.0f);
    EXPECT_TRUE(caltrop.HasLifetime());
    EXPECT_EQ(caltrop.GetStartTime(), 7000) << "setting the lifetime restarts the clock of the fade-in too";
    Tick(29999);
    EXPECT_TRUE(caltrop.HasTimeLeft());
    Tick(1);
    EXPECT_FALSE(caltrop.HasTimeLeft());

    // Time spent paused is no game time.
    PowerUp paused;
    // The lifetime starts at 5000 game ms and runs for 1000 ms. The 5000 ms that pass while paused
    // do not count. Only the 1000 ms after Resume do, and they use it all up.
    paused.SetLifetime(1.0f);
    GameClock::Instance().Pause();
    Tick(5000);
    EXPECT_TRUE(paused.HasTimeLeft());
    GameClock::Instance().Resume();
    Tick(1000);
    EXPECT_FALSE(paused.HasTimeLeft());
}

// A zero fade-in time is kept as set. StampTrail records the current game time, 5250, and leaves
// the start time at 5000.
TEST_F(PowerUpTime, FadeInAndTrailAreKeptAsSet) {
    PowerUp bomb;
    bomb.SetFadingIn(true);
    bomb.SetFadeInTime(0.0f);
    EXPECT_TRUE(bomb.IsFadingIn());
    EXPECT_FLOAT_EQ(bomb.GetFadeInTime(), 0.0f);
    Tick(250);
    bomb.StampTrail();
    EXPECT_EQ(bomb.GetTrailTime(), 5250);
    EXPECT_EQ(bomb.GetStartTime(), 5000);
}
