// A match set up and torn down on the engine, and the power-ups the host spawns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "gameplay/Map.h"
#include "gameplay/PowerUp.h"
#include "gamemodes/DefaultMode.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// One line per event the engine broadcasts, and per call the mode gets, in order.
class MatchLog final : public EventListener {
public:
    // The log joins the dispatcher when built and leaves it when destroyed, so the dispatcher
    // holds it only while it exists.
    MatchLog() { EventDispatcher::Instance().AddListener(this); }
    ~MatchLog() override { EventDispatcher::Instance().RemoveListener(this); }
    // Only sounds, music, pause and resume are written down. Every other event kind is skipped, so
    // the expected lists stay short.
    void OnEvent(const GameEvent& event) override {
        switch (event.kind) {
            case PLAY_SOUND: {
                const SoundRequest& r = *event.Record<SoundRequest>();
                // A request to stop sound 15 becomes "sound 15 stop". " loop" is added only for
                // looping requests.
                lines.push_back("sound " + std::to_string(r.soundId) + (r.play ? " play" : " stop") +
                                (r.loop ? " loop" : ""));
                break;
            }
            case PLAY_MUSIC: {
                const MusicRequest& r = *event.Record<MusicRequest>();
                // " menus" marks a music request whose interface flag is set.
                lines.push_back(std::string("music ") + (r.play ? "play" : "stop") + (r.interface ? " menus" : ""));
                break;
            }
            case GAME_PAUSED: lines.push_back("paused"); break;
            case GAME_RESUMED: lines.push_back("resumed"); break;
            default: break;
        }
    }
    std::vector<std::string> lines;
};

// The tag match, noting what the engine had ready when each of its match hooks was called.
class ObservedMode final : public DefaultMode {
public:
    // mapFile_ belongs to DefaultMode, so it is set in the body after the base is built. The later
    // test shows that a map file set here becomes the engine's selected map.
    ObservedMode(GameEngine& engine, MatchLog& log, std::string mapFile) : DefaultMode(&engine), engine_(engine), log_(log) {
        mapFile_ = std::move(mapFile);
    }
    // The line records whether a map is loaded, whether the frozen-effect sprite exists, and
    // whether the state is still idle. The tag match's own start runs only after that.
    void StartMatch() override {
        log_.lines.push_back(std::string("mode StartMatch") + (engine_.GetMap() ? " map" : "") +
                             (engine_.GetFrozenSprite() ? " effects" : "") +
                             (engine_.GetGameState() == STATE_IDLE ? " idle" : ""));
        DefaultMode::StartMatch();
    }
    // Only the log line is written here. The expected lines show the map and effects are still
    // loaded when the mode is told the match ends.
    void EndMatch() override {
        log_.lines.push_back(std::string("mode EndMatch") + (engine_.GetMap() ? " map" : "") +
                             (engine_.GetFrozenSprite() ? " effects" : "") +
                             (engine_.GetGameState() == STATE_IDLE ? " idle" : ""));
    }

private:
    GameEngine& engine_;
    MatchLog& log_;
};

// The members are built in order. log comes after f, so it is destroyed first and leaves the
// dispatcher before the harness and its engine go.
class MatchFlowTest : public ::testing::Test {
protected:
    // The observed mode becomes the current one; two players join.
    void UseMode(const std::string& mapFile = "") {
        // The mode is stored in the engine's mode map under this key, and the key then names the
        // current mode.
        const std::string key = "./data/gamemodes/Observed.gmd";
        f.engine.GetModeMap()[key] = GameModeEntry{new ObservedMode(f.engine, log, mapFile), nullptr};
        f.engine.SetCurrentMode(key);
        // Two players join, so the mode has players to set up when the match starts.
        f.engine.SetPlayerCount(2);
    }

    fakes::EngineHarness f{{.frontEnd = false}};
    // The same engine, seen through the calls a game mode makes on its host.
    HostInterface& host = f.engine;
    MatchLog log;
};

// With no current mode, StartMatch changes nothing: there is no map, no new object and no event.
TEST_F(MatchFlowTest, WithoutACurrentModeNoMatchStarts) {
    const std::vector<Sprite*> before = f.engine.GetObjects();
    f.engine.StartMatch();
    EXPECT_EQ(f.engine.GetGameState(), STATE_IDLE);
    EXPECT_EQ(f.engine.GetMap(), nullptr);
    EXPECT_EQ(f.engine.GetObjects(), before);
    EXPECT_TRUE(log.lines.empty());
}

// On start, the mode runs while the engine is idle with the map and effects loaded. Then music
// plays and the game pauses on the start screen. On end, sound 15 and the music stop before the
// mode is told, and every match object is gone afterwards.
TEST_F(MatchFlowTest, StartAndEndFollowTheirOrdersAndLeaveNothingOfTheMatch) {
    UseMode();
    // One step lets the renderer put the object list in layer order before the snapshot, so the
    // later comparison is not upset by reordering.
    f.Step(16);
    const std::vector<Sprite*> before = f.engine.GetObjects();
    const std::string map = f.engine.GetSelectedMap();
    ASSERT_FALSE(map.empty()) << "the shipped arenas are listed";
    // Setting firsttime makes this start save the settings and clear the flag. The check on
    // init.xml below relies on that.
    f.engine.GetSettings().firsttime = 1;

    f.engine.StartMatch();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"mode StartMatch map effects idle", "music play", "paused"}));
    EXPECT_EQ(f.engine.GetGameState(), STATE_PAUSED);
    ASSERT_NE(f.engine.GetMap(), nullptr);
    EXPECT_EQ(f.engine.GetMap()->Sprite::GetName(), map);
    EXPECT_EQ(f.engine.GetSettings().firsttime, 0);
    EXPECT_NE(f.folder.Read("data/players/init.xml").find("firsttime=\"0\""), std::string::npos)
        << "the first match ever played is remembered";
    // The start time is taken from game time while the match starts and the game is paused, so
    // both read the same.
    EXPECT_EQ(f.engine.GetMatchStartTime(), host.GetGameTime());
    EXPECT_EQ(host.GetPlayerAttr(ATTR_LIVES, 0), 3.0f) << "the mode set its players up";

    f.engine.Resume();  // the start screen closes
    EXPECT_EQ(f.engine.GetGameState(), STATE_RUNNING);
    for (int i = 0; i < 10; ++i) f.Step(16);
    // Health is changed during play so the end of the match can be seen to reset it to 100.
    host.SetPlayerAttr(ATTR_HEALTH, 0, 37.0f);

    log.lines.clear();
    host.EndMatch();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"sound 15 stop", "music stop", "mode EndMatch map effects idle"}));
    EXPECT_EQ(f.engine.GetGameState(), STATE_IDLE);
    EXPECT_EQ(f.engine.GetMap(), nullptr);
    EXPECT_EQ(f.engine.GetFrozenSprite(), nullptr);
    EXPECT_TRUE(f.engine.GetShipList().empty());
    EXPECT_TRUE(f.engine.GetPowerUpsInPlay().empty());
    EXPECT_EQ(f.engine.GetObjects(), before) << "nothing of the match is left in the object list";
    EXPECT_EQ(host.GetPlayerCount(), 2.0) << "the players stay";
    EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 0), 100.0f) << "and are ready for the next match";
    EXPECT_EQ(host.GetPlayerAttr(ATTR_LIVES, 0), 0.0f);
    EXPECT_EQ(f.engine.GetSelectedMap(), map);
}

// RestartMatch runs the end steps and then the start steps in one call. The players and their
// characters stay, health is reset, and the settings file is untouched because firsttime is 0.
TEST_F(MatchFlowTest, RestartKeepsThePlayersAndTheirCharactersAndAModesMapStaysSelected) {
    UseMode("./maps/station.png");
    host.SetPlayerAttr(ATTR_CHARACTER, 0, 6.0f);
    host.SetPlayerAttr(ATTR_CHARACTER, 1, 2.0f);
    f.engine.GetSettings().firsttime = 0;
    const std::string settingsBefore = f.folder.Read("data/players/init.xml");
    f.engine.StartMatch();
    EXPECT_EQ(f.engine.GetSelectedMap(), "./maps/station.png");
    f.engine.Resume();
    f.Step(16);
    host.SetPlayerAttr(ATTR_HEALTH, 1, 12.0f);

    log.lines.clear();
    f.engine.RestartMatch();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"sound 15 stop", "music stop", "mode EndMatch map effects idle",
                                                   "mode StartMatch map effects idle", "music play", "paused"}));
    EXPECT_EQ(host.GetPlayerCount(), 2.0);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_CHARACTER, 0), 6.0f);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_CHARACTER, 1), 2.0f);
    EXPECT_EQ(host.GetPlayerAttr(ATTR_HEALTH, 1), 100.0f);
    EXPECT_EQ(f.engine.GetSelectedMap(), "./maps/station.png");
    EXPECT_EQ(f.folder.Read("data/players/init.xml"), settingsBefore) << "saved only by the first match";
    host.EndMatch();
}

// The mode is cleared after the match has begun, so no mode line is logged. The engine still
// removes the map and the spawned power-up, leaving the object list as it was before the start.
TEST_F(MatchFlowTest, EndMatchWithoutAModeStillTearsTheMatchDown) {
    UseMode();
    // The renderer's step puts the list in layer order, so the snapshot is comparable after the
    // match.
    f.Step(16);  // the renderer puts the list in layer order
    const std::vector<Sprite*> before = f.engine.GetObjects();
    f.engine.StartMatch();
    host.SpawnPowerUp(HEALTH_BONUS, 10, 10, 1.0f, 1.0f, -1);
    f.engine.SetCurrentMode("");
    log.lines.clear();
    host.EndMatch();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"sound 15 stop", "music stop"}));
    EXPECT_EQ(f.engine.GetObjects(), before);
}

// --- power-ups ---

class PowerUpSpawnTest : public MatchFlowTest {
protected:
    // Every power-up test begins inside a started match on the selected shipped arena.
    void SetUp() override {
        UseMode();
        f.engine.StartMatch();
        ASSERT_NE(f.engine.GetMap(), nullptr);
        // This points into the map's own vector, so the occupied flags the engine changes are seen
        // here. It is valid only while this map is loaded.
        spawns = &f.engine.GetMap()->GetPowerUpSpawns();
        ASSERT_GE(spawns->size(), 2u) << "the shipped arena has power-up spawn points";
    }
    std::vector<PowerUpSpawn>* spawns = nullptr;
};

// A power-up takes its image, size, frame width, fps and pivot from its definition, with the pivot
// at the centre of one frame. It starts fading in, fully transparent.
TEST_F(PowerUpSpawnTest, APowerUpIsMadeFromItsDefinitionFadingIn) {
    const PowerUpDef& def = f.engine.GetPowerUpDefs().at(HEALTH_BONUS);
    PowerUp* powerUp = host.SpawnPowerUp(HEALTH_BONUS, 300, 200, 2.0f, 0.5f, -1);
    ASSERT_NE(powerUp, nullptr);
    EXPECT_EQ(f.engine.FindObject(powerUp->GetId()), powerUp);
    EXPECT_EQ(powerUp->GetName(), def.image);
    EXPECT_NE(powerUp->GetTexture(), -1) << "the shipped picture loads";
    EXPECT_EQ(powerUp->GetTextureSize().x, def.width);
    EXPECT_EQ(powerUp->GetFrameWidth(), def.framewidth);
    EXPECT_EQ(powerUp->GetFps(), def.fps);
    EXPECT_EQ(powerUp->GetPosition().x, 300.0f);
    EXPECT_EQ(powerUp->GetScale().x, 2.0f);
    EXPECT_EQ(powerUp->GetPivot().x, def.framewidth / 2);
    EXPECT_EQ(powerUp->GetPivot().y, def.height / 2);
    EXPECT_EQ(powerUp->GetLayer(), LAYER_POWERUP);
    EXPECT_EQ(powerUp->GetBonusType(), HEALTH_BONUS);
    EXPECT_EQ(powerUp->GetSpawnId(), -1);
    EXPECT_TRUE(powerUp->IsFadingIn());
    // The top byte of the ARGB colour is alpha, as PackARGB lays it out.
    EXPECT_EQ(powerUp->GetColour() >> 24, 0u) << "transparent while it fades in";
    const int fw = def.framewidth;
    const int h = def.height;
    // The outline has four corners inset 5 and four edge midpoints inset 2. With a frame width of
    // 32 and a height of 32, these are (5,5), (27,5), (27,27), (5,27), (16,2), (16,30), (2,16) and
    // (30,16).
    const std::vector<Vec2i> expected = {{5, 5},      {fw - 5, 5},     {fw - 5, h - 5}, {5, h - 5},
                                         {fw / 2, 2}, {fw / 2, h - 2}, {2, h / 2},      {fw - 2, h / 2}};
    ASSERT_EQ(powerUp->GetOutline().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(powerUp->GetOutline()[i].x, expected[i].x) << i;
        EXPECT_EQ(powerUp->GetOutline()[i].y, expected[i].y) << i;
    }
    // A spawn id of -1 puts the power-up in the engine's in-play list. With a spawn id of 1 the
    // later test finds it on the map's list instead.
    EXPECT_EQ(f.engine.GetPowerUpsInPlay(), std::vector<PowerUp*>{powerUp});
    EXPECT_EQ(host.GetPowerUpType(powerUp->GetId()), HEALTH_BONUS);

    // The integer 3 passed through the host reaches the power-up as a fade-in time of 3.0.
    host.SetObjectValue(OBJECT_VALUE_FADE_IN_TIME, powerUp->GetId(), 3);
    EXPECT_EQ(powerUp->GetFadeInTime(), 3.0f);

    // The bomb's pivot is checked against fixed numbers rather than computed from its definition.
    PowerUp* bomb = host.SpawnPowerUp(BOMB_BONUS, 0, 0, 1.0f, 1.0f, -1);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetPivot().x, 13);
    EXPECT_EQ(bomb->GetPivot().y, 21);
    EXPECT_EQ(host.GetPowerUpType(bomb->GetId()), BOMB_BONUS);
}

// None of these four types has a definition, so both spawn calls fail and create no object. A
// spawn id of 0 marks no spawn point either.
TEST_F(PowerUpSpawnTest, ATypeWithoutADefinitionMakesNothing) {
    const std::size_t objects = f.engine.GetObjects().size();
    for (int type : {0, 18, -3, 1000}) {
        EXPECT_EQ(host.SpawnPowerUp(type, 0, 0, 1.0f, 1.0f, 0), nullptr) << type;
        EXPECT_EQ(host.SpawnPowerUpId(type, 0, 0, 1.0f, 1.0f, -1), -1) << type;
    }
    EXPECT_EQ(f.engine.GetObjects().size(), objects);
    EXPECT_EQ((*spawns)[0].occupied, 0);
}

// Spawning with a spawn id marks that point occupied and puts the power-up on the map's list.
// DestroyObject clears the mark, takes it off the list and marks the sprite removed.
TEST_F(PowerUpSpawnTest, ASpawnPointIsOccupiedUntilItsPowerUpIsDestroyed) {
    const PowerUpSpawn point = (*spawns)[1];
    const int id = host.SpawnPowerUpId(point.bonusType, point.x, point.y, 1.0f, 1.0f, 1);
    ASSERT_NE(id, -1);
    EXPECT_EQ((*spawns)[1].occupied, 1);
    EXPECT_EQ(host.GetPowerUpSpawnPoint(1).occupied, 1);
    EXPECT_EQ((*spawns)[0].occupied, 0);
    Sprite* powerUp = f.engine.FindObject(id);
    const std::vector<Sprite*>& onTheMap = f.engine.GetMap()->GetPowerUps();
    EXPECT_NE(std::find(onTheMap.begin(), onTheMap.end(), powerUp), onTheMap.end()) << "the map holds it";
    EXPECT_TRUE(f.engine.GetPowerUpsInPlay().empty());

    log.lines.clear();
    host.DestroyObject(id);
    EXPECT_EQ((*spawns)[1].occupied, 0);
    EXPECT_TRUE(f.engine.GetMap()->GetPowerUps().empty());
    EXPECT_TRUE(powerUp->IsRemoved());

    // A spawn id past the map's points registers the power-up with the map but marks nothing.
    const int stray = host.SpawnPowerUpId(HEALTH_BONUS, 0, 0, 1.0f, 1.0f, 99);
    // A spawn id of 99 is past the map's points. The power-up is still made and listed on the map,
    // and no point is marked.
    ASSERT_NE(stray, -1);
    for (const PowerUpSpawn& spawn : *spawns) EXPECT_EQ(spawn.occupied, 0);
    host.DestroyObject(stray);
    EXPECT_TRUE(f.engine.GetMap()->GetPowerUps().empty());
}

// A plain sprite on the power-up layer has no spawn point, so destroying it only marks it removed.
// The flag set by hand on point 0 stays.
TEST_F(PowerUpSpawnTest, DestroyingAnObjectThatIsNoPowerUpOnlyRemovesIt) {
    (*spawns)[0].occupied = 1;
    const int sprite = host.CreateSprite(LAYER_POWERUP, "", 4, 4, 4, 0, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    EXPECT_EQ(host.GetPowerUpType(sprite), HEALTH_BONUS);
    host.SetObjectValue(OBJECT_VALUE_FADE_IN_TIME, sprite, 3);  // nothing to set, nothing broken
    host.DestroyObject(sprite);
    EXPECT_TRUE(f.engine.FindObject(sprite)->IsRemoved());
    EXPECT_EQ((*spawns)[0].occupied, 1);
}

// Purging deletes removed objects. The engine's in-play list must drop the power-up too, or
// EndMatch would later reach a deleted pointer.
TEST_F(PowerUpSpawnTest, APowerUpRemovedByItsIdLeavesTheEnginesList) {
    const int id = host.SpawnPowerUpId(FUEL_BONUS, 0, 0, 1.0f, 1.0f, -1);
    ASSERT_EQ(f.engine.GetPowerUpsInPlay().size(), 1u);
    host.RemoveObject(id);
    f.engine.PurgeRemovedObjects();
    EXPECT_TRUE(f.engine.GetPowerUpsInPlay().empty()) << "no deleted power-up is left in the list";
    host.EndMatch();  // the sanitizer build would report a removal of a deleted power-up
}

}  // namespace
