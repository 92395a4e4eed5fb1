// The engine as the game modes' host: objects and sprites by id, the selector rules, time, pause
// and events, all reached through the HostInterface a plug-in gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// Adds itself to the dispatcher singleton when built and takes itself off when destroyed, so a
// fixture's log only holds what is posted while that test runs. It keeps each event's kind and
// data word in the order they arrive.
class EventLog final : public EventListener {
public:
    EventLog() { EventDispatcher::Instance().AddListener(this); }
    ~EventLog() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override { events.push_back({event.kind, event.data}); }
    // Counts the recorded events of one kind with a linear scan; the bool comparison adds 0 or 1
    // per event.
    int Count(int kind) const {
        int n = 0;
        for (const auto& e : events) n += e.first == kind;
        return n;
    }
    std::vector<std::pair<int, std::intptr_t>> events;
};

// The harness runs without a front end. The tests act through host, the plug-in's HostInterface
// view of the engine, and check results through f.engine's own accessors.
class HostInterfaceTest : public ::testing::Test {
protected:
    // A sprite on LAYER_OBSTACLE at (100, 200) with pivot (8, 9), as a plug-in makes one.
    int MakeSprite() {
        // Texture 64 by 32 with frames 16 wide, placed at (100, 200) with pivot (8, 9) and colour
        // key 0xFF000000; later tests read these exact numbers back.
        return host.CreateSprite(LAYER_OBSTACLE, "./data/no/such/image.png", 64, 32, 16, 4, 100, 200, 8, 9, 1.0f,
                                 1.0f, 0xFF000000);
    }

    // Declared before host so the engine exists when host binds to it.
    fakes::EngineHarness f{{.frontEnd = false}};
    HostInterface& host = f.engine;
    EventLog log;
};

TEST_F(HostInterfaceTest, CreateSpriteWithAMissingImageStillMakesASpriteWithANewId) {
    // Take the size first because the harness may already hold objects; the checks then count only
    // the two new sprites.
    const std::size_t before = f.engine.GetObjects().size();
    const int first = MakeSprite();
    const int second = MakeSprite();
    EXPECT_GT(second, first) << "ids keep increasing";
    ASSERT_EQ(f.engine.GetObjects().size(), before + 2);
    // The host's object list and the engine's object vector are the same container, not copies.
    EXPECT_EQ(&host.GetObjectList(), &f.engine.GetObjects());

    Sprite* sprite = f.engine.FindObject(first);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(f.engine.GetObjects()[before], sprite) << "appended to the object list";
    EXPECT_EQ(sprite->GetName(), "./data/no/such/image.png");
    // A texture of -1 means the image did not load. The sprite stays visible but does not draw,
    // and its colour reads plain white.
    EXPECT_EQ(sprite->GetTexture(), -1);
    EXPECT_FALSE(sprite->IsDrawImage());
    EXPECT_EQ(sprite->GetLayer(), LAYER_OBSTACLE);
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_EQ(sprite->GetColour(), 0xFFFFFFFFu);
    EXPECT_EQ(sprite->GetTextureSize().x, 64);
    EXPECT_EQ(sprite->GetTextureSize().y, 32);
    EXPECT_EQ(sprite->GetFrameWidth(), 16);
    // The frame is as tall as the whole 32-pixel texture, so there is a single row of frames.
    EXPECT_EQ(sprite->GetFrameHeight(), 32) << "one row of frames";
    EXPECT_EQ(sprite->GetPosition().x, 100.0f);
    EXPECT_EQ(sprite->GetPosition().y, 200.0f);
    EXPECT_EQ(sprite->GetColourKey(), 0xFF000000u);
}

// A 728-pixel-tall sheet cut into 182-pixel rows gives 728 / 182 = 4 frames. The pivot (441, 364)
// is read back exactly as passed.
TEST_F(HostInterfaceTest, CreateSpriteGridCutsTheSheetIntoRows) {
    const int id = host.CreateSpriteGrid(LAYER_FG_ANIM, "./data/no/sheet.png", 882, 728, 882, 182, 20, 74, -45, 441,
                                         364, 1.0f, 1.0f, 0);
    Sprite* sprite = f.engine.FindObject(id);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetLayer(), LAYER_FG_ANIM);
    EXPECT_EQ(sprite->GetFrameHeight(), 182);
    EXPECT_EQ(sprite->GetFrameCount(), 4);
    EXPECT_EQ(sprite->GetPivot().x, 441);
    EXPECT_EQ(sprite->GetPivot().y, 364);
}

// Writes to the pivot and to the unknown selectors 4 and -1 are dropped without error.
TEST_F(HostInterfaceTest, ObjectVectorsBySelector) {
    const int id = MakeSprite();
    host.SetObjectVector(OBJECT_VECTOR_VELOCITY, id, 1.5f, -2.5f);
    host.SetObjectVector(OBJECT_VECTOR_EXTRA, id, 3.0f, 4.0f);
    host.SetObjectVector(OBJECT_VECTOR_POSITION, id, 50.0f, 60.0f);
    host.SetObjectVector(OBJECT_VECTOR_PIVOT, id, 70.0f, 80.0f);  // read only
    host.SetObjectVector(4, id, 90.0f, 90.0f);
    host.SetObjectVector(-1, id, 90.0f, 90.0f);

    struct Case {
        int selector;
        float x;
        float y;
    };
    // Selectors 0 to 3 read velocity, extra, position and pivot. The pivot keeps (8, 9) from
    // MakeSprite, and unknown selectors, including 100, read the zero vector.
    const Case cases[] = {{0, 1.5f, -2.5f}, {1, 3.0f, 4.0f}, {2, 50.0f, 60.0f}, {3, 8.0f, 9.0f},
                          {4, 0.0f, 0.0f},  {-1, 0.0f, 0.0f}, {100, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        const Vec2 v = host.GetObjectVector(c.selector, id);
        EXPECT_EQ(v.x, c.x) << "selector " << c.selector;
        EXPECT_EQ(v.y, c.y) << "selector " << c.selector;
    }
    Sprite* sprite = f.engine.FindObject(id);
    EXPECT_EQ(sprite->GetPivot().x, 8) << "the pivot cannot be written";
}

TEST_F(HostInterfaceTest, FramesRotationAndVisibilityBySelector) {
    const int id = MakeSprite();
    Sprite* sprite = f.engine.FindObject(id);

    host.SetObjectFrame(OBJECT_FRAME_CURRENT, id, 3);
    EXPECT_EQ(sprite->GetFrame(), 3);
    EXPECT_EQ(host.GetObjectFrame(OBJECT_FRAME_CURRENT, id), 3);
    // Every frame selector tried here except OBJECT_FRAME_CURRENT is ignored on write and reads 0.
    for (int selector : {1, 2, 3, -1}) {
        host.SetObjectFrame(selector, id, 1);
        EXPECT_EQ(sprite->GetFrame(), 3) << selector;
        EXPECT_EQ(host.GetObjectFrame(selector, id), 0) << selector;
    }

    host.SetObjectValue(OBJECT_VALUE_ROTATION, id, 90);
    EXPECT_EQ(sprite->GetRotation(), 90.0f);
    // The rotation is reduced into one turn: 370 is stored as 370 - 360 = 10.
    host.SetObjectValue(OBJECT_VALUE_ROTATION, id, 370);
    EXPECT_EQ(sprite->GetRotation(), 10.0f) << "degrees brought into range";
    host.SetObjectValue(OBJECT_VALUE_FADE_IN_TIME, id, 45);  // not a power-up: nothing
    host.SetObjectValue(2, id, 45);
    EXPECT_EQ(sprite->GetRotation(), 10.0f);

    // Only the OBJECT_VISIBLE selector changes visibility; selector 1 is ignored.
    host.SetObjectVisible(1, id, false);
    EXPECT_TRUE(sprite->IsVisible());
    host.SetObjectVisible(OBJECT_VISIBLE, id, false);
    EXPECT_FALSE(sprite->IsVisible());
    host.SetObjectVisible(OBJECT_VISIBLE, id, true);
    EXPECT_TRUE(sprite->IsVisible());
}

// Each setter, RemoveObject and DestroyObject do nothing for an id with no object. Getters give
// zeros and GetPlayerOfObject gives -1, and no OBJECT_REMOVED is posted.
TEST_F(HostInterfaceTest, AnIdOfNoObjectReadsZeroAndChangesNothing) {
    const int id = MakeSprite();
    const int missing = id + 1000;
    host.SetObjectVector(OBJECT_VECTOR_POSITION, missing, 5.0f, 5.0f);
    host.SetObjectFrame(OBJECT_FRAME_CURRENT, missing, 2);
    host.SetObjectValue(OBJECT_VALUE_ROTATION, missing, 45);
    host.SetObjectVisible(OBJECT_VISIBLE, missing, false);
    host.RemoveObject(missing);
    host.DestroyObject(missing);
    for (int selector = 0; selector < 4; ++selector) {
        EXPECT_EQ(host.GetObjectVector(selector, missing).x, 0.0f);
        EXPECT_EQ(host.GetObjectVector(selector, missing).y, 0.0f);
    }
    EXPECT_EQ(host.GetObjectFrame(OBJECT_FRAME_CURRENT, missing), 0);
    EXPECT_EQ(host.GetPlayerOfObject(missing), -1);
    EXPECT_EQ(log.Count(OBJECT_REMOVED), 0);

    Sprite* sprite = f.engine.FindObject(id);
    EXPECT_EQ(sprite->GetPosition().x, 100.0f);
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_FALSE(sprite->IsRemoved());
}

TEST_F(HostInterfaceTest, PowerUpTypeOfAnythingButAPowerUpIsHealth) {
    const int id = MakeSprite();
    // Both a plain sprite and an id with no object read power-up type 1.
    EXPECT_EQ(host.GetPowerUpType(id), 1);
    EXPECT_EQ(host.GetPowerUpType(id + 1000), 1);
}

// RemoveObject only flags the object and posts no event. The object stays findable by id until
// PurgeRemovedObjects drops flagged objects from the list.
TEST_F(HostInterfaceTest, RemoveObjectMarksItForTheEndOfTheFrameAndPostsNothing) {
    const int id = MakeSprite();
    host.RemoveObject(id);
    Sprite* sprite = f.engine.FindObject(id);
    ASSERT_NE(sprite, nullptr) << "still listed until the purge";
    EXPECT_TRUE(sprite->IsRemoved());
    EXPECT_TRUE(log.events.empty());
    f.engine.PurgeRemovedObjects();  // as at the end of the frame
    EXPECT_EQ(f.engine.FindObject(id), nullptr);
}

// DestroyObject posts OBJECT_REMOVED with the id in the data word on every call while the object
// is still listed, so two calls in one frame post twice. After the purge the id finds nothing and
// nothing is posted.
TEST_F(HostInterfaceTest, DestroyObjectPostsItsIdAndATwiceDestroyedObjectPostsTwice) {
    const int id = MakeSprite();
    host.DestroyObject(id);
    host.DestroyObject(id);  // same frame: the object is still listed
    ASSERT_EQ(log.Count(OBJECT_REMOVED), 2);
    EXPECT_EQ(log.events[0].second, id) << "the id travels in the data word";
    EXPECT_TRUE(f.engine.FindObject(id)->IsRemoved());
    f.engine.PurgeRemovedObjects();
    EXPECT_EQ(f.engine.FindObject(id), nullptr);
    host.DestroyObject(id);
    EXPECT_EQ(log.Count(OBJECT_REMOVED), 2) << "gone after the purge";
}

// GetPhysicDefines hands out a pointer to the engine's own defines, so writes through it show up
// in the next CopyPhysicDefines.
TEST_F(HostInterfaceTest, PhysicDefinesAreTheEnginesAndCopiedWhole) {
    PhysicDefines* defines = host.GetPhysicDefines();
    ASSERT_NE(defines, nullptr);
    defines->GRAVITY_CONSTANT = -9.5f;
    defines->SHIP_WIDTH = 53;
    defines->SET_ROTATION_INERTIA = true;
    PhysicDefines copy;
    host.CopyPhysicDefines(&copy);
    EXPECT_EQ(copy.GRAVITY_CONSTANT, -9.5f);
    EXPECT_EQ(copy.SHIP_WIDTH, 53);
    EXPECT_TRUE(copy.SET_ROTATION_INERTIA);
    host.CopyPhysicDefines(nullptr);  // a plug-in's null is ignored
}

TEST_F(HostInterfaceTest, ListenersAndBroadcastThroughTheHost) {
    EventLog extra;
    // extra registered itself in its constructor, so the first remove finds it and returns it. The
    // second finds nothing and returns null.
    EXPECT_EQ(host.RemoveListener(&extra), &extra);
    EXPECT_EQ(host.RemoveListener(&extra), nullptr) << "not registered any more";
    host.AddListener(&extra);
    const GameEvent died(PLAYER_DIED, static_cast<std::intptr_t>(2));
    host.Broadcast(&died);
    // A null event is not posted; log ends up with only the PLAYER_DIED event.
    host.Broadcast(nullptr);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].first, PLAYER_DIED);
    EXPECT_EQ(extra.events.size(), 1u);
    host.RemoveListener(&extra);
    // Registered again so the listener's destructor has an entry to remove.
    host.AddListener(&extra);  // the destructor removes it again
}

TEST_F(HostInterfaceTest, TimePauseAndStateThroughTheHost) {
    // Step advances the clock; the first 1000 ms bring the game time away from its start value
    // before the pause is measured.
    f.Step(1000);
    const int start = host.GetGameTime();
    host.SetGameState(STATE_RUNNING);
    host.Pause();
    EXPECT_EQ(host.GetGameState(), STATE_PAUSED);
    f.Step(2000);
    // During the 2000 ms paused step the game time does not move. After Resume the 16 ms step adds
    // exactly 16.
    EXPECT_EQ(host.GetGameTime(), start) << "game time stands still while paused";
    host.Resume();
    EXPECT_EQ(host.GetGameState(), STATE_RUNNING);
    f.Step(16);
    EXPECT_EQ(host.GetGameTime(), start + 16);
    EXPECT_EQ(log.Count(GAME_PAUSED), 1);
    EXPECT_EQ(log.Count(GAME_RESUMED), 1);

    // PauseWithScreen also enters STATE_PAUSED and posts a second GAME_PAUSED.
    host.PauseWithScreen("./data/GUI/menus/pause_menu.xml");
    EXPECT_EQ(host.GetGameState(), STATE_PAUSED);
    EXPECT_EQ(log.Count(GAME_PAUSED), 2);
    // Resumed so the suspend checks start from a running game.
    host.Resume();

    // Suspension is a separate engine flag from the game state and is set and cleared directly.
    host.SetSuspended(true);
    EXPECT_TRUE(f.engine.IsSuspended());
    host.SetSuspended(false);
    EXPECT_FALSE(f.engine.IsSuspended());
}

TEST_F(HostInterfaceTest, SetMapFileChoosesTheNextMatchsMap) {
    // The path is only stored as the selected map; no file is read here.
    host.SetMapFile("./maps/arena.png");
    EXPECT_EQ(f.engine.GetSelectedMap(), "./maps/arena.png");
}

TEST_F(HostInterfaceTest, WithoutAMapTheSpawnListsAreEmpty) {
    // A push onto a returned spawn list does not show on the next call. With no map both lists
    // stay empty, and index 0 reads a zeroed spawn point.
    host.GetShipSpawnList().push_back({1, 2});
    host.GetPowerUpSpawnList().push_back({1, 2, 3, 0, 0});
    EXPECT_TRUE(host.GetShipSpawnList().empty());
    EXPECT_TRUE(host.GetPowerUpSpawnList().empty());
    EXPECT_EQ(host.GetShipSpawnCount(), 0);
    EXPECT_EQ(host.GetPowerUpSpawnCount(), 0);
    EXPECT_EQ(host.GetShipSpawnPoint(0).x, 0);
    EXPECT_EQ(host.GetPowerUpSpawnPoint(0).bonusType, 0);
}

TEST_F(HostInterfaceTest, ShipAndPlayerIndicesOutsideTheListsReadZeroAndChangeNothing) {
    const int ships = host.GetShipCount();
    const int players = static_cast<int>(host.GetPlayerCount());
    // -1, the count itself and count + 3 cover indices below and past the end of the ship list.
    for (int s : {-1, ships, ships + 3}) {
        host.SetShipVector(SHIP_VECTOR_POSITION, s, 5.0f, 5.0f);
        host.SetShipFloat(SHIP_FLOAT_SPIN, s, 5.0f);
        host.SetShipFlag(SHIP_THRUST, s, true);
        host.SetShipColour(s, 0x80FFFFFF);
        host.HideShip(s);
        host.ResetShipEffects(s);
        host.FreezeShip(s, 2.0f);
        host.StampRespawnTime(s);
        EXPECT_EQ(host.GetShipVector(SHIP_VECTOR_POSITION, s).x, 0.0f) << s;
        EXPECT_EQ(host.GetShipFloat(SHIP_FLOAT_SPIN, s), 0.0f) << s;
        EXPECT_FALSE(host.GetShipFlag(SHIP_THRUST, s)) << s;
        EXPECT_EQ(host.GetShipInt(SHIP_INT_THRUST_START, s), 0) << s;
        EXPECT_EQ(host.GetShipColour(s), 0u) << s;
        EXPECT_EQ(host.GetShip(s), nullptr) << s;
        // For a ship index outside the list, Reserved35 returns the ship count instead of its
        // first argument.
        EXPECT_EQ(host.Reserved35(7, s, 9), ships) << s;
        EXPECT_EQ(host.CopyContactGrid(s).cells[12][12], 0) << s;
    }
    // The same bounds are tried on the player list. No setter may change anything, and
    // ExplodePlayer posts no PLAYER_DIED or PLAY_SOUND.
    for (int p : {-1, players, players + 3}) {
        host.SetPlayerAttr(ATTR_HEALTH, p, 50.0f);
        host.SetPlayerName(p, "ghost");
        host.SetPlayerActive(p, true);
        host.SetIt(p);
        host.ExplodePlayer(p);
        EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, p), 0.0f) << p;
        EXPECT_EQ(host.GetPlayerName(p), "") << p;
        EXPECT_FALSE(host.IsPlayerActive(p)) << p;
        EXPECT_EQ(host.GetPlayerRecord(p), nullptr) << p;
        EXPECT_FALSE(host.FireSpecial(p, true)) << p;
    }
    EXPECT_EQ(log.Count(PLAYER_DIED), 0);
    EXPECT_EQ(log.Count(PLAY_SOUND), 0);
}

}  // namespace
