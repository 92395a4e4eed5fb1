// The declarations shared by the program and the plug-ins: the numbers and field orders that
// both sides must agree on, and the operation tables of the abstract interfaces. The stand-in
// classes below override every operation with `override`, so a missing, extra or mistyped
// operation in an interface stops this file from compiling.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/MathUtils.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "interfaces/ContactGrid.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/HostInterface.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/MapInterface.h"
#include "interfaces/PhysicDefines.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/PlayerRecord.h"
#include "interfaces/PowerUpInterface.h"
#include "interfaces/PowerUpSpawn.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Stand-ins: every operation of each interface, in table order.

class StubHost final : public HostInterface {
public:
    // The trailing number on each override is its slot in the HostInterface operation table,
    // counted from 0. The TableIndex tests at the end compare a sample of these numbers against
    // the real layout. Getters that return references hand back the public members declared at the
    // bottom of the class, so a test can fill or inspect the same containers the interface
    // exposes.
    std::vector<Sprite*>& GetObjectList() override { return objects; }                          // 0
    InputManager* GetInputManager() override { return nullptr; }                                // 1
    GuiManager* GetGuiManager() override { return nullptr; }                                    // 2
    std::vector<std::string>& GetMapList() override { return maps; }                           // 3
    XMLDataLoader* GetDataLoader() override { return nullptr; }                                 // 4
    PhysicsEngine* GetPhysicsEngine() override { return nullptr; }                              // 5
    PhysicDefines* GetPhysicDefines() override { return &defines; }                             // 6
    // Every creation call reports id 0 whatever its arguments, so no test here can tell two
    // created objects apart.
    int CreateShip(int, int, int, int, int, int, int, int, int, float, float, std::uint32_t) override { return 0; }  // 7
    int CreateSpriteGrid(SpriteLayer, const std::string&, int, int, int, int, int, int, int, int, int, float, float,
                         std::uint32_t) override { return 0; }                                 // 8
    int CreateSprite(SpriteLayer, const std::string&, int, int, int, int, int, int, int, int, float, float,
                     std::uint32_t) override { return 0; }                                     // 9
    void RemoveAllShips() override {}                                                           // 10
    // The two spawn calls answer differently on purpose: the pointer form answers nullptr and the
    // id form answers -1, each the "nothing spawned" value of its return type.
    PowerUp* SpawnPowerUp(int, int, int, float, float, int) override { return nullptr; }        // 11
    int SpawnPowerUpId(int, int, int, float, float, int) override { return -1; }                // 12
    int GetPlayerOfObject(int) override { return -1; }                                          // 13
    void DestroyObject(int) override {}                                                         // 14
    void SetIt(int) override {}                                                                 // 15
    void HideShip(int) override {}                                                              // 16
    void ExplodePlayer(int) override {}                                                         // 17
    void ResetShipEffects(int) override {}                                                      // 18
    // The count is the size of records returned as a double. It follows AddPlayer, which grows the
    // vector, and RemoveAllPlayers, which clears it. For example, two AddPlayer calls give 2.0,
    // and a RemoveAllPlayers brings it back to 0.0.
    double GetPlayerCount() override { return static_cast<double>(records.size()); }            // 19
    float GetPlayerAttr(int, int) override { return 0.0f; }                                     // 20
    void SetPlayerAttr(int, int, float) override {}                                             // 21
    std::string GetPlayerName(int) override { return {}; }                                      // 22
    void SetPlayerName(int, const std::string&) override {}                                     // 23
    bool IsPlayerActive(int) override { return false; }                                         // 24
    void SetPlayerActive(int, bool) override {}                                                 // 25
    PlayerRecord* GetPlayerRecord(int) override { return nullptr; }                             // 26
    // Both arguments are ignored. Each call appends one default PlayerRecord, which the
    // PlayerRecord test shows is active, not computer-run and named "player".
    void AddPlayer(int, bool) override { records.emplace_back(); }                              // 27
    Vec2 GetShipVector(int, int) override { return {}; }                                        // 28
    void SetShipVector(int, int, float, float) override {}                                      // 29
    float GetShipFloat(int, int) override { return 0.0f; }                                      // 30
    void SetShipFloat(int, int, float) override {}                                              // 31
    bool GetShipFlag(int, int) override { return false; }                                       // 32
    void SetShipFlag(int, int, bool) override {}                                                // 33
    int GetShipInt(int, int) override { return 0; }                                             // 34
    // Echoes its first argument and drops the other two. Only its position, slot 35, is checked
    // below.
    int Reserved35(int a, int, int) override { return a; }                                      // 35
    void StampRespawnTime(int) override {}                                                      // 36
    std::uint32_t GetShipColour(int) override { return 0; }                                     // 37
    void SetShipColour(int, std::uint32_t) override {}                                          // 38
    Vec2 GetObjectVector(int, int) override { return {}; }                                      // 39
    void SetObjectVector(int, int, float, float) override {}                                    // 40
    int GetObjectFrame(int, int) override { return 0; }                                         // 41
    void SetObjectFrame(int, int, int) override {}                                              // 42
    void SetObjectValue(int, int, int) override {}                                              // 43
    void SetObjectVisible(int, int, bool) override {}                                           // 44
    int GetShipCount() override { return 0; }                                                   // 45
    Ship* GetShip(int) override { return nullptr; }                                             // 46
    int GetShipSpawnCount() override { return 0; }                                              // 47
    Vec2i GetShipSpawnPoint(int) override { return {}; }                                        // 48
    int GetPowerUpSpawnCount() override { return 0; }                                           // 49
    PowerUpSpawn GetPowerUpSpawnPoint(int) override { return {}; }                              // 50
    void SetZeroGravity(bool, float) override {}                                                // 51
    void FreezeShip(int, float) override {}                                                     // 52
    // Assigns the whole record in one step, so every field of the destination is overwritten, the
    // bool included. The destination must point to a live PhysicDefines; nothing checks it for
    // null.
    void CopyPhysicDefines(PhysicDefines* destination) override { *destination = defines; }     // 53
    int GetGameTime() override { return 0; }                                                    // 54
    void Pause() override {}                                                                    // 55
    void Resume() override {}                                                                   // 56
    void SetSuspended(bool) override {}                                                         // 57
    void RemoveObject(int) override {}                                                          // 58
    std::vector<Ship*>& GetShipList() override { return ships; }                                // 59
    std::vector<PlayerRecord>& GetPlayerRecords() override { return records; }                  // 60
    std::vector<PowerUpSpawn>& GetPowerUpSpawnList() override { return powerUpSpawns; }         // 61
    std::vector<Vec2i>& GetShipSpawnList() override { return shipSpawns; }                      // 62
    void ShowWinner(int) override {}                                                            // 63
    // Always reports STATE_IDLE, whatever SetGameState was given, because SetGameState stores
    // nothing.
    GameState GetGameState() override { return STATE_IDLE; }                                    // 64
    void SetGameState(GameState) override {}                                                    // 65
    void EndMatch() override {}                                                                 // 66
    bool FireSpecial(int, bool) override { return false; }                                      // 67
    void SetMapFile(const std::string&) override {}                                             // 68
    void RemoveAllPlayers() override { records.clear(); }                                       // 69
    void PauseWithScreen(const std::string&) override {}                                        // 70
    // No duplicate check is made. A listener added twice is called twice per Broadcast, and each
    // RemoveListener takes away only one entry.
    void AddListener(EventListener* listener) override { listeners.push_back(listener); }       // 71
    // Removes the first entry equal to the pointer and returns that same pointer. Returns nullptr
    // when the listener was never added, so a caller can tell a real removal from a no-op.
    EventListener* RemoveListener(EventListener* listener) override {                           // 72
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (*it == listener) {
                // Returning right after erase means the loop never advances an iterator that erase
                // has just invalidated.
                listeners.erase(it);
                return listener;
            }
        }
        return nullptr;
    }
    void Broadcast(const GameEvent* event) override {                                           // 73
        // A null event is dropped before any listener runs. The listener test broadcasts nullptr
        // and expects nothing to be recorded.
        if (event == nullptr) return;
        // Listeners hear the event in the order they were added, and each receives the
        // dereferenced event by reference.
        for (EventListener* listener : listeners) listener->OnEvent(*event);
    }
    void ShowMatchResult() override {}                                                          // 74
    // The trigonometry pair ignores its angle and returns the cosine and sine of zero degrees, so
    // any caller sees a heading of 0.
    float CosDeg(int) override { return 1.0f; }                                                 // 75
    float SinDeg(int) override { return 0.0f; }                                                 // 76
    // Returns grid by value, so the caller gets an independent copy of all 625 cells. Later writes
    // to host.grid do not reach a copy already taken.
    ContactGrid CopyContactGrid(int) override { return grid; }                                  // 77
    // Always reports HEALTH_BONUS, which the enumeration test pins at 1.
    int GetPowerUpType(int) override { return HEALTH_BONUS; }                                   // 78
    int StampSpecialTime(int) override { return 0; }                                            // 79

    // The fields are public so tests can seed them directly, as with host.grid and host.defines,
    // and read them back, as with host.listeners.
    std::vector<Sprite*> objects;
    std::vector<std::string> maps;
    PhysicDefines defines;
    std::vector<Ship*> ships;
    std::vector<PlayerRecord> records;
    std::vector<PowerUpSpawn> powerUpSpawns;
    std::vector<Vec2i> shipSpawns;
    // The host stores the listener pointers but does not own them. Each StubMode takes itself out
    // in its own destructor, so the vector never keeps a pointer to a deleted mode.
    std::vector<EventListener*> listeners;
    ContactGrid grid;
};

// A mode shaped like the plug-ins' modes: joins the host's listeners when made, leaves when
// destroyed, hears events only while active.
class StubMode final : public GameMode {
public:
    // Registers this with the host while it is being constructed. Both host and destroyed must
    // outlive the mode, because the destructor calls back into the host and writes through
    // destroyed.
    StubMode(HostInterface* host, bool* destroyed) : host_(host), destroyed_(destroyed) { host_->AddListener(this); }
    // Sets the caller's flag after leaving the host. A test that deletes through a base pointer
    // can then see that this derived destructor actually ran.
    ~StubMode() override {                                                                      // 0
        host_->RemoveListener(this);
        *destroyed_ = true;
    }
    // Records only the event's kind, and only while active_ is true. A freshly made mode therefore
    // ignores everything until SetActive(true).
    void OnEvent(const GameEvent& event) override {                                             // 1
        if (active_) heard.push_back(event.kind);
    }
    // GetName returns name_. All the other string getters share text_, which stays empty. The
    // returned references stay valid only as long as the mode lives.
    const std::string& GetName() override { return name_; }                                     // 2
    const std::string& GetDescription() override { return text_; }                              // 3
    const std::string& GetIcon() override { return text_; }                                     // 4
    const std::string& GetIconFocused() override { return text_; }                              // 5
    void Update() override {}                                                                   // 6
    void StartMatch() override {}                                                               // 7
    void EndMatch() override {}                                                                 // 8
    bool IsSinglePlayerMode() override { return false; }                                        // 9
    bool IsVersusMode() override { return true; }                                               // 10
    bool IsMatchOver() override { return false; }                                               // 11
    const std::string& GetHudFile() override { return text_; }                                  // 12
    const std::string& GetMapFile() override { return text_; }                                  // 13
    bool NextLevel() override { return false; }                                                 // 14
    // Reports at most 4 and at least 2 players, a range consistent with IsVersusMode answering
    // true.
    int GetMaxPlayers() override { return 4; }                                                  // 15
    int GetMinPlayers() override { return 2; }                                                  // 16
    // This is the only writer of active_, the flag OnEvent reads.
    void SetActive(bool active) override { active_ = active; }                                  // 17
    const std::string& GetTrophyImage() override { return text_; }                              // 18
    const std::string& GetAwardImage() override { return text_; }                               // 19
    bool UsesLevelSelect() override { return true; }                                            // 20
    void ResetBestResult() override {}                                                          // 21
    const std::string& GetStartScreen() override { return text_; }                             // 22
    const std::string& GetEndScreen() override { return text_; }                                // 23
    const std::string& GetPostMatchMenu() override { return text_; }                            // 24
    int GetBestResult() override { return 0; }                                                  // 25
    int GetGoldThreshold() override { return 0; }                                               // 26
    int GetSilverThreshold() override { return 0; }                                             // 27
    int GetBronzeThreshold() override { return 0; }                                             // 28
    // -1 reports no winner, matching the -1 "none" answers the host gives for player and power-up
    // ids.
    int GetWinner() override { return -1; }                                                     // 29
    int GetAddInfo(int) override { return 0; }                                                  // 30
    void ReloadLevel() override {}                                                              // 31
    void SpareHook() override {}                                                                // 32
    void SetMatchOver(bool) override {}                                                         // 33

    // Public so tests can compare the recorded kinds directly, in arrival order.
    std::vector<int> heard;

private:
    // Not owned. The destructor uses it to unregister, so the host must still exist when the mode
    // is deleted.
    HostInterface* host_;
    // Points at a flag owned by the test. It is written only in the destructor.
    bool* destroyed_;
    // Starts false, so events broadcast before SetActive(true) are not recorded.
    bool active_ = false;
    std::string name_ = "Stub Mode";
    std::string text_;
};

class StubMap final : public MapInterface {
public:
    // The name is stored on set and returned by copy on get. No other map operation keeps state.
    void SetName(const std::string& name) override { name_ = name; }                            // 0
    std::string GetName() override { return name_; }                                            // 1
    void SetDescription(const std::string&) override {}                                         // 2
    std::string GetDescription() override { return {}; }                                       // 3
    // The add and find calls for sprites return -1, a "not found" index. AddPowerUpSpawn and
    // AddShipSpawn, by contrast, report 0.
    std::int32_t AddFgAnim(Sprite*) override { return -1; }                                     // 4
    std::int32_t FindFgAnim(Sprite*) override { return -1; }                                    // 5
    void RemoveFgAnim(Sprite*) override {}                                                      // 6
    // The foreground animations and the power-ups both hand back sprites_, so the two lists share
    // one vector in this class.
    std::vector<Sprite*>& GetFgAnims() override { return sprites_; }                            // 7
    std::int32_t AddPowerUp(Sprite*) override { return -1; }                                    // 8
    std::int32_t FindPowerUp(Sprite*) override { return -1; }                                   // 9
    void RemovePowerUp(Sprite*) override {}                                                     // 10
    std::vector<Sprite*>& GetPowerUps() override { return sprites_; }                           // 11
    std::int32_t AddPowerUpSpawn(PowerUpSpawn) override { return 0; }                           // 12
    std::int32_t FindPowerUpSpawn(PowerUpSpawn) override { return -1; }                         // 13
    void RemovePowerUpSpawn(PowerUpSpawn) override {}                                           // 14
    std::vector<PowerUpSpawn>& GetPowerUpSpawns() override { return spawns_; }                  // 15
    std::int32_t AddShipSpawn(std::int32_t, std::int32_t) override { return 0; }                // 16
    void RemoveShipSpawn(std::int32_t, std::int32_t) override {}                                // 17
    std::vector<Vec2i>& GetShipSpawns() override { return shipSpawns_; }                        // 18
    void SetBackground(Sprite*) override {}                                                     // 19
    Sprite* GetBackground() override { return nullptr; }                                        // 20

private:
    std::string name_;
    std::vector<Sprite*> sprites_;
    std::vector<PowerUpSpawn> spawns_;
    std::vector<Vec2i> shipSpawns_;
};

// Compile-time contracts.
static_assert(std::is_same_v<decltype(&CreatePlugin), CreatePluginFunc>);
// A virtual destructor lets `delete` on a base pointer run the derived destructor. The listener
// test depends on this to see StubMode's cleanup.
static_assert(std::has_virtual_destructor_v<GameMode>);
static_assert(std::is_destructible_v<GameMode>, "the engine deletes a mode through GameMode*");
// is_destructible_v is false when the destructor is protected, private or deleted, so `delete`
// through these interface pointers fails to compile. Derived classes such as StubHost can still be
// destroyed as locals.
static_assert(!std::is_destructible_v<HostInterface>, "nobody deletes the engine through the host");
static_assert(!std::is_destructible_v<MapInterface>, "the map is deleted as a sprite");
static_assert(!std::is_destructible_v<PowerUpInterface>, "a power-up is deleted as a sprite");
// Because a GameMode is an EventListener, StubMode can pass `this` to AddListener and be deleted
// through an EventListener pointer.
static_assert(std::is_base_of_v<EventListener, GameMode>);
// The size equality rules out padding or extra members, so a byte copy of the whole record moves
// exactly 625 ints. The grid test relies on this when it memcpys into a flat int array.
static_assert(sizeof(ContactGrid) == 625 * sizeof(std::int32_t), "copied whole as 625 ints");
// decltype does not evaluate its operand, so declval only supplies a grid to type-check the call.
// The check is that cells can be passed to QuadrantDirection unchanged and that it returns a Vec2.
static_assert(std::is_same_v<decltype(QuadrantDirection(std::declval<ContactGrid&>().cells)), Vec2>,
              "the grid feeds the direction helper as it is");
// An aggregate has no user constructors, so brace lists fill fields in declaration order. Adding a
// constructor to any of these records would break that filling and fail here.
static_assert(std::is_aggregate_v<SoundRequest> && std::is_aggregate_v<MusicRequest> &&
              std::is_aggregate_v<CollisionPair> && std::is_aggregate_v<WallHit> &&
              std::is_aggregate_v<InputEvent> && std::is_aggregate_v<AnnounceRequest> &&
              std::is_aggregate_v<ConfettiRequest> && std::is_aggregate_v<MoveToRequest> &&
              std::is_aggregate_v<PowerUpSpawn> && std::is_aggregate_v<PhysicDefines>,
              "posters brace-fill records in field order");

// ---------------------------------------------------------------------------------------------
// Enumerations: every number is shared with the plug-ins and the data files.

struct NamedValue {
    // Printed with a failing comparison so the message names the constant rather than just two
    // numbers.
    const char* name;
    // The value the enumerator actually has when compiled.
    int actual;
    // The number the plug-ins and data files are built against.
    int expected;
};

// Pins every listed enumerator to a literal, including the gaps the headers leave. ATTR_HEALTH
// starts at 4, and SHIP_VECTOR and SHIP_FLOAT jump from 2 to 5. Renumbering any of these must fail
// here.
TEST(InterfacesTest, EnumerationValuesAreTheSharedNumbers) {
    const NamedValue table[] = {
        {"ATTR_HEALTH", ATTR_HEALTH, 4}, {"ATTR_FUEL", ATTR_FUEL, 5}, {"ATTR_SPECIALS", ATTR_SPECIALS, 6},
        {"ATTR_SHIP", ATTR_SHIP, 7}, {"ATTR_CHARACTER", ATTR_CHARACTER, 8}, {"ATTR_TIME", ATTR_TIME, 9},
        {"ATTR_LIVES", ATTR_LIVES, 10},
        {"SHIP_THRUST", SHIP_THRUST, 0}, {"SHIP_ROTATE_LEFT", SHIP_ROTATE_LEFT, 1},
        {"SHIP_ROTATE_RIGHT", SHIP_ROTATE_RIGHT, 2}, {"SHIP_IT", SHIP_IT, 3}, {"SHIP_PROTECTED", SHIP_PROTECTED, 4},
        {"SHIP_SHOW_EFFECTS", SHIP_SHOW_EFFECTS, 5},
        {"KITTY", KITTY, 0}, {"PETE", PETE, 1}, {"GASTRO", GASTRO, 2}, {"BLARF", BLARF, 3}, {"PROF", PROF, 4},
        {"STRIKE", STRIKE, 5}, {"SAMUI", SAMUI, 6}, {"RAID", RAID, 7},
        {"BLANK_BONUS", BLANK_BONUS, 0}, {"HEALTH_BONUS", HEALTH_BONUS, 1}, {"FUEL_BONUS", FUEL_BONUS, 2},
        {"SPECIAL_BONUS", SPECIAL_BONUS, 3}, {"FREEZE_BONUS", FREEZE_BONUS, 4}, {"BOMB_BONUS", BOMB_BONUS, 5},
        {"CALTROP_BONUS", CALTROP_BONUS, 6}, {"CALTROP1_BONUS", CALTROP1_BONUS, 7}, {"STAR_BONUS", STAR_BONUS, 8},
        {"DEATHBALL_LARGE_BONUS", DEATHBALL_LARGE_BONUS, 9}, {"DEATHBALL_MED_BONUS", DEATHBALL_MED_BONUS, 10},
        {"DEATHBALL_SMALL_BONUS", DEATHBALL_SMALL_BONUS, 11}, {"COIN_GOLD_BONUS", COIN_GOLD_BONUS, 12},
        {"COIN_SILVER_BONUS", COIN_SILVER_BONUS, 13}, {"COIN_BRONZE_BONUS", COIN_BRONZE_BONUS, 14},
        {"BUBBLE_LARGE_BONUS", BUBBLE_LARGE_BONUS, 15}, {"BUBBLE_MED_BONUS", BUBBLE_MED_BONUS, 16},
        {"BUBBLE_SMALL_BONUS", BUBBLE_SMALL_BONUS, 17},
        {"SOUND_MUSIC", SOUND_MUSIC, 0}, {"SOUND_CRASH_SMALL", SOUND_CRASH_SMALL, 1},
        {"SOUND_CRASH_MID", SOUND_CRASH_MID, 2}, {"SOUND_CRASH_LARGE", SOUND_CRASH_LARGE, 3},
        {"SOUND_SPEC_NOAMMO", SOUND_SPEC_NOAMMO, 4}, {"SOUND_SPEC_FIRE", SOUND_SPEC_FIRE, 5},
        {"SOUND_SPEC_LOOP_ENGAGED", SOUND_SPEC_LOOP_ENGAGED, 6}, {"SOUND_SPEC_PETE", SOUND_SPEC_PETE, 7},
        {"SOUND_SPEC_RAID", SOUND_SPEC_RAID, 8}, {"SOUND_SPEC_GASTRO", SOUND_SPEC_GASTRO, 9},
        {"SOUND_SPEC_BLARF", SOUND_SPEC_BLARF, 10}, {"SOUND_SPEC_KITTY", SOUND_SPEC_KITTY, 11},
        {"SOUND_SPEC_SAMUI", SOUND_SPEC_SAMUI, 12}, {"SOUND_SPEC_RICK", SOUND_SPEC_RICK, 13},
        {"SOUND_SPEC_ESTEBAN", SOUND_SPEC_ESTEBAN, 14}, {"SOUND_THRUST", SOUND_THRUST, 15},
        {"SOUND_THRUST_END", SOUND_THRUST_END, 16}, {"SOUND_EXPLODE", SOUND_EXPLODE, 17},
        {"SOUND_SUCCESS", SOUND_SUCCESS, 18}, {"SOUND_PLAYER_RETIRE", SOUND_PLAYER_RETIRE, 19},
        {"SOUND_PANEL_SWISH", SOUND_PANEL_SWISH, 20}, {"SOUND_PANEL_SWISH_2", SOUND_PANEL_SWISH_2, 21},
        {"SOUND_SPEC_PICKUP", SOUND_SPEC_PICKUP, 22}, {"SOUND_BUBBLE_POP", SOUND_BUBBLE_POP, 23},
        {"SOUND_TAG", SOUND_TAG, 24}, {"SOUND_MENU_CHANGE", SOUND_MENU_CHANGE, 25},
        {"SOUND_MENU_CONF", SOUND_MENU_CONF, 26}, {"SOUND_MENU_BACK", SOUND_MENU_BACK, 27},
        {"INPUT_RELEASED", INPUT_RELEASED, 0}, {"INPUT_PRESSED", INPUT_PRESSED, 1}, {"INPUT_HELD", INPUT_HELD, 2},
        {"SHIP_VECTOR_VELOCITY", SHIP_VECTOR_VELOCITY, 0}, {"SHIP_VECTOR_EXTRA", SHIP_VECTOR_EXTRA, 1},
        {"SHIP_VECTOR_POSITION", SHIP_VECTOR_POSITION, 2}, {"SHIP_VECTOR_PIVOT", SHIP_VECTOR_PIVOT, 5},
        {"SHIP_VECTOR_CONTACT_POINT", SHIP_VECTOR_CONTACT_POINT, 6},
        {"SHIP_FLOAT_HEADING", SHIP_FLOAT_HEADING, 0}, {"SHIP_FLOAT_EXTRA", SHIP_FLOAT_EXTRA, 1},
        {"SHIP_FLOAT_SPIN", SHIP_FLOAT_SPIN, 2}, {"SHIP_FLOAT_SINCE_HIT", SHIP_FLOAT_SINCE_HIT, 5},
        {"SHIP_FLOAT_SINCE_IT", SHIP_FLOAT_SINCE_IT, 6}, {"SHIP_FLOAT_BOUNCE", SHIP_FLOAT_BOUNCE, 7},
        {"SHIP_INT_THRUST_START", SHIP_INT_THRUST_START, 0}, {"SHIP_INT_SINCE_RESPAWN", SHIP_INT_SINCE_RESPAWN, 1},
        {"SHIP_INT_SINCE_RESPAWN_2", SHIP_INT_SINCE_RESPAWN_2, 2},
        {"OBJECT_VECTOR_VELOCITY", OBJECT_VECTOR_VELOCITY, 0}, {"OBJECT_VECTOR_EXTRA", OBJECT_VECTOR_EXTRA, 1},
        {"OBJECT_VECTOR_POSITION", OBJECT_VECTOR_POSITION, 2}, {"OBJECT_VECTOR_PIVOT", OBJECT_VECTOR_PIVOT, 3},
        {"OBJECT_FRAME_CURRENT", OBJECT_FRAME_CURRENT, 0},
        {"OBJECT_VALUE_ROTATION", OBJECT_VALUE_ROTATION, 0}, {"OBJECT_VALUE_FADE_IN_TIME", OBJECT_VALUE_FADE_IN_TIME, 1},
        {"OBJECT_VISIBLE", OBJECT_VISIBLE, 0},
    };
    // EXPECT, not ASSERT, lets the loop run on after a mismatch, so one run reports every wrong
    // constant by name.
    for (const NamedValue& entry : table) EXPECT_EQ(entry.actual, entry.expected) << entry.name;
}

// ---------------------------------------------------------------------------------------------
// Records: defaults and field order.

TEST(InterfacesTest, PhysicDefinesStartAllZero) {
    // A key missing from the physics file leaves its field at these values.
    const PhysicDefines d;
    // The floats are gathered into one array so a single loop checks all eleven against exactly
    // 0.0f.
    const float floats[] = {d.TERMINALVELOCITY, d.ROTATION_ACCELERATION, d.MAX_ROTATION_VELOCITY,
                            d.DAMPING_CONSTANT, d.DAMPING_CONSTANT_THRUST, d.GRAVITY_CONSTANT,
                            d.THRUST_CONSTANT, d.SHIP_MASS, d.SHIP_ELASTICITY, d.MOVEMENT_OF_INERTIA,
                            d.WALL_VELOCITY};
    for (float f : floats) EXPECT_EQ(f, 0.0f);
    // The ship size fields are integers, so they are compared with 0 rather than 0.0f.
    EXPECT_EQ(d.SHIP_WIDTH, 0);
    EXPECT_EQ(d.SHIP_HEIGHT, 0);
    // The only bool in the record defaults to false.
    EXPECT_FALSE(d.SET_ROTATION_INERTIA);
}

TEST(InterfacesTest, PhysicDefinesBraceFillFollowsTheFileKeyOrder) {
    // Each value equals its position in the list, so a swap of two fields shows up as two
    // mismatched numbers. The order is seven floats, then SHIP_WIDTH and SHIP_HEIGHT as ints (8
    // and 9), then four more floats, then the bool.
    const PhysicDefines d{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8, 9, 10.0f, 11.0f, 12.0f, 13.0f, true};
    EXPECT_EQ(d.TERMINALVELOCITY, 1.0f);
    EXPECT_EQ(d.ROTATION_ACCELERATION, 2.0f);
    EXPECT_EQ(d.MAX_ROTATION_VELOCITY, 3.0f);
    EXPECT_EQ(d.DAMPING_CONSTANT, 4.0f);
    EXPECT_EQ(d.DAMPING_CONSTANT_THRUST, 5.0f);
    EXPECT_EQ(d.GRAVITY_CONSTANT, 6.0f);
    EXPECT_EQ(d.THRUST_CONSTANT, 7.0f);
    EXPECT_EQ(d.SHIP_WIDTH, 8);
    EXPECT_EQ(d.SHIP_HEIGHT, 9);
    EXPECT_EQ(d.SHIP_MASS, 10.0f);
    EXPECT_EQ(d.SHIP_ELASTICITY, 11.0f);
    EXPECT_EQ(d.MOVEMENT_OF_INERTIA, 12.0f);
    EXPECT_EQ(d.WALL_VELOCITY, 13.0f);
    EXPECT_TRUE(d.SET_ROTATION_INERTIA);
}

TEST(InterfacesTest, SoundRequestDefaultsToNoTimeLimitAndBraceFillsInOrder) {
    // The record is default-built, so the default member values apply. Only seconds defaults to
    // something other than zero.
    const SoundRequest none;
    EXPECT_EQ(none.seconds, -1.0f);
    EXPECT_EQ(none.play, 0);
    EXPECT_EQ(none.loop, 0);

    // The thrust loop as the host posts it: {play, loop, seconds, id}.
    const SoundRequest thrust{1, 1, -1.0f, SOUND_THRUST};
    // {1, 1, -1.0f, SOUND_THRUST} lands as play, loop, seconds, soundId. That soundId is then 15,
    // the number the enumeration test gives SOUND_THRUST.
    EXPECT_EQ(thrust.play, 1);
    EXPECT_EQ(thrust.loop, 1);
    EXPECT_EQ(thrust.seconds, -1.0f);
    EXPECT_EQ(thrust.soundId, 15);

    // The music record has just two fields, filled as play then interface.
    const MusicRequest matchTrack{1, 0};
    EXPECT_EQ(matchTrack.play, 1);
    EXPECT_EQ(matchTrack.interface, 0);
}

TEST(InterfacesTest, EventRecordsBraceFillInFieldOrder) {
    // WallHit fills as shipId, mapId, firstContact.
    const WallHit hit{7, 3, 1};
    EXPECT_EQ(hit.shipId, 7);
    EXPECT_EQ(hit.mapId, 3);
    EXPECT_EQ(hit.firstContact, 1);

    // CollisionPair keeps the first and second object ids in brace order.
    const CollisionPair pair{4, 9};
    EXPECT_EQ(pair.firstId, 4);
    EXPECT_EQ(pair.secondId, 9);

    // Six fields in order: the two cursor coordinates, the button, the press state, the device
    // number and a signed value. The button is unsigned, hence the u suffix.
    const InputEvent input{10, 20, 203u, INPUT_PRESSED, 1, -1};
    EXPECT_EQ(input.cursorX, 10);
    EXPECT_EQ(input.cursorY, 20);
    EXPECT_EQ(input.button, 203u);
    EXPECT_EQ(input.state, INPUT_PRESSED);
    EXPECT_EQ(input.deviceNumber, 1);
    EXPECT_EQ(input.value, -1);

    // The match-start request as the front end posts it.
    const AnnounceRequest start{1024, 200, 600, 200, 600.0f, "./data/announcer/default_start.xml", 1, 1, 1};
    // Nine fields in order: start point, target point, speed, screen file, then three integer
    // flags.
    EXPECT_EQ(start.startX, 1024);
    EXPECT_EQ(start.startY, 200);
    EXPECT_EQ(start.targetX, 600);
    EXPECT_EQ(start.targetY, 200);
    EXPECT_EQ(start.speed, 600.0f);
    EXPECT_EQ(start.screenFile, "./data/announcer/default_start.xml");
    EXPECT_EQ(start.stripKind, 1);
    EXPECT_EQ(start.isStartScreen, 1);
    EXPECT_EQ(start.skippable, 1);

    // The position comes first as ints and the velocity follows as floats, so the 1.5f and -2.5f
    // keep their fractions.
    const ConfettiRequest confetti{5, 6, 1.5f, -2.5f};
    EXPECT_EQ(confetti.x, 5);
    EXPECT_EQ(confetti.y, 6);
    EXPECT_EQ(confetti.vx, 1.5f);
    EXPECT_EQ(confetti.vy, -2.5f);

    // The target point comes first and the player index last.
    const MoveToRequest move{300, 400, 2};
    EXPECT_EQ(move.x, 300);
    EXPECT_EQ(move.y, 400);
    EXPECT_EQ(move.player, 2);

    // Passing BOMB_BONUS and reading back 5 confirms both the field order and the enumerator's
    // shared number.
    const PowerUpSpawn spawn{BOMB_BONUS, 100, 200, 3, 1};
    EXPECT_EQ(spawn.bonusType, 5);
    EXPECT_EQ(spawn.x, 100);
    EXPECT_EQ(spawn.y, 200);
    EXPECT_EQ(spawn.id, 3);
    EXPECT_EQ(spawn.occupied, 1);
}

TEST(InterfacesTest, NewPlayerRecordIsAnActiveHumanNamedPlayer) {
    // Unlike PhysicDefines, this record does not start all zero: name defaults to "player" and
    // active to true.
    const PlayerRecord r;
    EXPECT_EQ(r.health, 0.0f);
    EXPECT_EQ(r.fuel, 0.0f);
    EXPECT_EQ(r.specials, 0);
    EXPECT_EQ(r.shipIndex, 0);
    EXPECT_EQ(r.character, 0);
    EXPECT_EQ(r.name, "player");
    EXPECT_EQ(r.lives, 0);
    EXPECT_EQ(r.time, 0);
    EXPECT_TRUE(r.active);
    EXPECT_FALSE(r.computer);
}

TEST(InterfacesTest, ContactGridIsXMajorAndCopiedWhole) {
    // A default-built grid has every cell zero. The nested loops check all 625 cells.
    ContactGrid g;
    for (const auto& column : g.cells)
        for (std::int32_t cell : column) EXPECT_EQ(cell, 0);

    // The cell at offset (+3, -5) from the contact point sits at flat index j * 25 + i.
    const int j = ContactGrid::CENTRE + 3;
    // Here j is the x offset and i the y offset. CENTRE must be at least 5 for i to stay inside
    // the 25-cell row.
    const int i = ContactGrid::CENTRE - 5;
    // The first subscript selects the column by x and the second the cell within it by y.
    g.cells[j][i] = 1;
    std::int32_t flat[625];
    // Copying the grid's bytes into a flat array is valid only because of the size assertion near
    // the top of the file.
    std::memcpy(flat, &g, sizeof flat);
    // With x-major storage, cell [j][i] sits at j * 25 + i. Since j and i differ by 8, the
    // transposed index j + i * 25 is a different cell.
    EXPECT_EQ(flat[j * 25 + i], 1);
    // This cell stays 0 only if the layout is x-major. A y-major layout would put the 1 here
    // instead.
    EXPECT_EQ(flat[i * 25 + j], 0);

    StubHost host;
    host.grid = g;
    // The set cell survives the by-value copy the host hands out.
    EXPECT_EQ(host.CopyContactGrid(0).cells[j][i], 1);
}

// ---------------------------------------------------------------------------------------------
// The interfaces in use: calls land in the implementation through the interface pointer.

TEST(InterfacesTest, ModeJoinsAndLeavesTheHostsListenersAndDiesThroughItsBase) {
    StubHost host;
    bool destroyed = false;
    // The mode is made with new because the test later deletes it through a base pointer, the way
    // the engine disposes of a mode.
    auto* mode = new StubMode(&host, &destroyed);
    // ASSERT stops the test at once if the constructor failed to register. Without that, the later
    // checks would fail for a misleading reason.
    ASSERT_EQ(host.listeners.size(), 1u);

    const GameEvent pressed(P1_THRUST_ON);
    // The mode is still inactive, so this broadcast reaches OnEvent but records nothing.
    host.Broadcast(&pressed);
    EXPECT_TRUE(mode->heard.empty()) << "an inactive mode ignores events";
    // SetActive is called through the GameMode pointer, so virtual dispatch is what delivers it to
    // StubMode.
    static_cast<GameMode*>(mode)->SetActive(true);
    host.Broadcast(&pressed);
    // The null broadcast is dropped by the host, so exactly one kind is recorded, from the second
    // broadcast.
    host.Broadcast(nullptr);
    EXPECT_EQ(mode->heard, std::vector<int>{P1_THRUST_ON});

    EventListener* asListener = mode;
    // Virtual destruction runs ~StubMode. That destructor unregisters from the host and sets the
    // flag checked by the next two expectations.
    delete asListener;  // the engine only knows the base
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(host.listeners.empty());
}

TEST(InterfacesTest, PhysicDefinesCopyAcrossTheHostWhole) {
    StubHost host;
    host.defines.GRAVITY_CONSTANT = -120.0f;
    host.defines.SHIP_HEIGHT = 31;
    host.defines.SET_ROTATION_INERTIA = true;
    // The calls go through the interface reference, so they use the virtual table, as a plug-in
    // would.
    HostInterface& asHost = host;
    // Starts all zero, so each expectation shows a value that the copy actually brought over.
    PhysicDefines copy;
    asHost.CopyPhysicDefines(&copy);
    EXPECT_EQ(copy.GRAVITY_CONSTANT, -120.0f);
    EXPECT_EQ(copy.SHIP_HEIGHT, 31);
    EXPECT_TRUE(copy.SET_ROTATION_INERTIA);
    // GetPhysicDefines returns the host's own record, not a copy. Writes through that pointer
    // change the host, while a CopyPhysicDefines result does not.
    EXPECT_EQ(asHost.GetPhysicDefines(), &host.defines);
}

// ---------------------------------------------------------------------------------------------
// Table order. The program and the plug-ins are built separately, so an operation that moves
// within its interface breaks every plug-in built before the move. Under the Itanium C++ ABI
// that g++ uses, a pointer to a virtual member function holds 1 + its byte offset in the table.

#if defined(__x86_64__) || defined(__i386__)
template <class MemberFunction>
long TableIndex(MemberFunction function) {
    // The check ties the decoding to the two-word member pointer layout. If that layout differs,
    // the file fails to compile instead of reading garbage.
    static_assert(sizeof(function) == 2 * sizeof(void*));
    std::uintptr_t words[2];
    // memcpy reads the pointer's raw words without a cast between unrelated types.
    std::memcpy(words, &function, sizeof words);
    // The first word of a virtual member pointer holds 1 plus the byte offset of its slot. For
    // slot 7 with 8-byte pointers, the offset is 56 and the word is 57, so (57 - 1) / 8 gives 7.
    // The decoding holds only for virtual functions.
    return static_cast<long>((words[0] - 1) / sizeof(void*));
}

TEST(InterfacesTest, HostOperationsKeepTheirPlaces) {
    // Every index is taken relative to this first operation, and the expected slots copy the
    // trailing numbers in StubHost.
    const long base = TableIndex(&HostInterface::GetObjectList);
    const std::pair<long, long> table[] = {
        {TableIndex(&HostInterface::GetPhysicDefines), 6},
        {TableIndex(&HostInterface::CreateShip), 7},
        {TableIndex(&HostInterface::CreateSprite), 9},
        {TableIndex(&HostInterface::DestroyObject), 14},
        {TableIndex(&HostInterface::GetPlayerAttr), 20},
        {TableIndex(&HostInterface::AddPlayer), 27},
        {TableIndex(&HostInterface::Reserved35), 35},
        {TableIndex(&HostInterface::SetObjectVisible), 44},
        {TableIndex(&HostInterface::CopyPhysicDefines), 53},
        {TableIndex(&HostInterface::GetGameTime), 54},
        {TableIndex(&HostInterface::RemoveObject), 58},
        {TableIndex(&HostInterface::GetShipSpawnList), 62},
        {TableIndex(&HostInterface::SetMapFile), 68},
        {TableIndex(&HostInterface::AddListener), 71},
        {TableIndex(&HostInterface::Broadcast), 73},
        {TableIndex(&HostInterface::CopyContactGrid), 77},
        {TableIndex(&HostInterface::StampSpecialTime), 79},
    };
    // Expects nothing before GetObjectList, so the interface's own operations start the table.
    EXPECT_EQ(base, 0) << "the first operation opens the table";
    // Each sampled operation must lie exactly its listed slot away from the first operation.
    for (const auto& [index, slot] : table) EXPECT_EQ(index - base, slot);
}

TEST(InterfacesTest, ModeOperationsKeepTheirPlaces) {
    // Slots 0 and 1 are the destructor and OnEvent; GetName opens the mode's own operations.
    const long base = TableIndex(&GameMode::GetName);
    // OnEvent must sit directly before GetName.
    EXPECT_EQ(base - TableIndex(&GameMode::OnEvent), 1);
    const std::pair<long, long> table[] = {
        {TableIndex(&GameMode::Update), 6},          {TableIndex(&GameMode::StartMatch), 7},
        {TableIndex(&GameMode::IsSinglePlayerMode), 9}, {TableIndex(&GameMode::GetHudFile), 12},
        {TableIndex(&GameMode::NextLevel), 14},      {TableIndex(&GameMode::SetActive), 17},
        {TableIndex(&GameMode::ResetBestResult), 21}, {TableIndex(&GameMode::GetPostMatchMenu), 24},
        {TableIndex(&GameMode::GetWinner), 29},      {TableIndex(&GameMode::GetAddInfo), 30},
        {TableIndex(&GameMode::SetMatchOver), 33},
    };
    // StubMode's slot numbers count the destructor and OnEvent as 0 and 1, while base starts at
    // GetName, so 2 is subtracted. For example, Update, marked 6, must be 4 past GetName.
    for (const auto& [index, slot] : table) EXPECT_EQ(index - base, slot - 2);
}

TEST(InterfacesTest, MapOperationsKeepTheirPlaces) {
    // SetName opens the map table, and every fourth slot from it begins a new group of operations,
    // matching the StubMap numbering.
    const long base = TableIndex(&MapInterface::SetName);
    EXPECT_EQ(base, 0);
    EXPECT_EQ(TableIndex(&MapInterface::AddFgAnim) - base, 4);
    EXPECT_EQ(TableIndex(&MapInterface::AddPowerUp) - base, 8);
    EXPECT_EQ(TableIndex(&MapInterface::AddPowerUpSpawn) - base, 12);
    EXPECT_EQ(TableIndex(&MapInterface::AddShipSpawn) - base, 16);
    // GetBackground, the last operation, must sit at slot 20.
    EXPECT_EQ(TableIndex(&MapInterface::GetBackground) - base, 20);
}

TEST(InterfacesTest, PowerUpOperationsKeepTheirPlaces) {
    // The five power-up operations must sit in the first five slots, in the order checked here.
    const long base = TableIndex(&PowerUpInterface::SetBonusType);
    EXPECT_EQ(base, 0);
    EXPECT_EQ(TableIndex(&PowerUpInterface::GetBonusType) - base, 1);
    EXPECT_EQ(TableIndex(&PowerUpInterface::GetObjectId) - base, 2);
    EXPECT_EQ(TableIndex(&PowerUpInterface::GetSpawnId) - base, 3);
    EXPECT_EQ(TableIndex(&PowerUpInterface::SetSpawnId) - base, 4);
}
#endif

}  // namespace
