#pragma once
// A host for driving game modes without the engine: every one of the 80 operations works on the
// plain records below, which a test sets up and inspects directly. Events broadcast through it are
// recorded (with a copy of their record) and delivered to the listeners that joined it, so a mode
// under test hears its own events as it would in the game.
//
// It keeps only the rules a mode can see: indices and ids outside the lists read as zero and are
// ignored on writing, selectors as in HostSelectors.h, attributes as in PlayerAttr.h. It runs no
// physics and draws nothing; time moves only when the test sets gameTime.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interfaces/ContactGrid.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostInterface.h"
#include "interfaces/PhysicDefines.h"

namespace fakes {

// A ship of the fake's ship list.
struct FakeShip {
    int objectId = 0;
    int character = 0;
    Vec2 velocity;
    Vec2 extraVector;
    Vec2 position;
    Vec2i pivot;
    Vec2 contactPoint;
    float heading = 0.0f;       // whole degrees
    float extraFloat = 0.0f;
    float spin = 0.0f;
    float sinceHit = 0.0f;      // seconds since the last wall hit, as the test sets it
    float sinceIt = 100.0f;     // seconds since the it flag changed, as of game time itChangedAt;
    int itChangedAt = 0;        // SetShipFlag(SHIP_IT) sets both to now, and the seconds grow with game time
    float bounce = 0.0f;        // bounce elasticity of the bouncy shield
    bool flags[6] = {false, false, false, false, false, true};  // ShipFlag; effects shown by default
    int thrustStart = 0;
    int respawnStamp = 0;       // game time of the last respawn stamp
    int specialStamp = 0;       // game time of the last special stamp
    std::uint32_t colour = 0xFFFFFFFF;
    bool hidden = false;
    float frozenFor = 0.0f;     // seconds of the last FreezeShip
    bool zeroGravity = false;
    ContactGrid contactGrid;
};

// A sprite or power-up made through the fake.
struct FakeObject {
    SpriteLayer layer = LAYER_EFFECT;
    std::string image;
    int textureWidth = 0;
    int textureHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int fps = 0;
    Vec2 position;
    Vec2 velocity;
    Vec2 extraVector;
    Vec2i pivot;
    Vec2 scale;
    std::uint32_t colourKey = 0;
    int frame = 0;
    float rotation = 0.0f;
    bool visible = true;
    int bonusType = 0;          // power-ups only
    int spawnId = -1;           // power-ups only
    float fadeInTime = 0.0f;    // power-ups only: 1.5 s when spawned, as the game's power-ups
    bool removed = false;       // RemoveObject or DestroyObject
};

// One broadcast, with a copy of what it carried.
struct RecordedEvent {
    int kind = 0;
    std::intptr_t value = 0;    // the data word as it was
    SoundRequest sound;         // PLAY_SOUND
    CollisionPair pair;         // SHIPS_COLLIDE, SHIP_HITS_OBJECT
    WallHit wall;               // WALL_BOUNCE, WALL_CONTACT, SHIP_CRASH
};

class FakeHost final : public HostInterface {
public:
    FakeHost() = default;
    ~FakeHost() override = default;
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // --- set-up helpers ---
    // Appends a player record as AddPlayer does, with the given character; answers its index.
    int AddTestPlayer(int character = 0);
    // Appends a ship as CreateShip does at (x, y); answers its ship index.
    int AddTestShip(float x = 0.0f, float y = 0.0f);
    // Makes an object as SpawnPowerUpId does (without a spawn point); answers its id.
    int AddTestPowerUp(int bonusType, float x = 0.0f, float y = 0.0f);
    FakeObject* Object(int objectId);  // null when there is none
    // The sound ids of every PLAY_SOUND that started a sound, in order.
    std::vector<int> SoundsPlayed() const;
    // How many events of that kind were broadcast.
    int CountEvents(int kind) const;

    // --- HostInterface ---
    std::vector<Sprite*>& GetObjectList() override { return spriteList; }
    InputManager* GetInputManager() override { return nullptr; }
    GuiManager* GetGuiManager() override { return nullptr; }
    std::vector<std::string>& GetMapList() override { return mapList; }
    XMLDataLoader* GetDataLoader() override { return nullptr; }
    PhysicsEngine* GetPhysicsEngine() override { return nullptr; }
    PhysicDefines* GetPhysicDefines() override { return &defines; }
    int CreateShip(int character, int textureWidth, int textureHeight, int frameWidth, int fps, int x, int y,
                   int pivotX, int pivotY, float scaleX, float scaleY, std::uint32_t colourKey) override;
    int CreateSpriteGrid(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight,
                         int frameWidth, int frameHeight, int fps, int x, int y, int pivotX, int pivotY, float scaleX,
                         float scaleY, std::uint32_t colourKey) override;
    int CreateSprite(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight, int frameWidth,
                     int fps, int x, int y, int pivotX, int pivotY, float scaleX, float scaleY,
                     std::uint32_t colourKey) override;
    void RemoveAllShips() override;
    // The fake has no PowerUp object to hand out: the power-up is made as by SpawnPowerUpId and
    // null is answered either way.
    PowerUp* SpawnPowerUp(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) override;
    int SpawnPowerUpId(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) override;
    int GetPlayerOfObject(int objectId) override;
    void DestroyObject(int objectId) override;
    void SetIt(int player) override;
    void HideShip(int ship) override;
    void ExplodePlayer(int player) override;
    void ResetShipEffects(int ship) override;
    double GetPlayerCount() override { return static_cast<double>(players.size()); }
    float GetPlayerAttr(int attribute, int player) override;
    void SetPlayerAttr(int attribute, int player, float value) override;
    std::string GetPlayerName(int player) override;
    void SetPlayerName(int player, const std::string& name) override;
    bool IsPlayerActive(int player) override;
    void SetPlayerActive(int player, bool active) override;
    PlayerRecord* GetPlayerRecord(int player) override;
    void AddPlayer(int character, bool computer) override;
    Vec2 GetShipVector(int selector, int ship) override;
    void SetShipVector(int selector, int ship, float x, float y) override;
    float GetShipFloat(int selector, int ship) override;
    void SetShipFloat(int selector, int ship, float value) override;
    bool GetShipFlag(int flag, int ship) override;
    void SetShipFlag(int flag, int ship, bool on) override;
    int GetShipInt(int selector, int ship) override;
    int Reserved35(int a, int ship, int c) override;
    void StampRespawnTime(int ship) override;
    std::uint32_t GetShipColour(int ship) override;
    void SetShipColour(int ship, std::uint32_t argb) override;
    Vec2 GetObjectVector(int selector, int objectId) override;
    void SetObjectVector(int selector, int objectId, float x, float y) override;
    int GetObjectFrame(int selector, int objectId) override;
    void SetObjectFrame(int selector, int objectId, int frame) override;
    void SetObjectValue(int selector, int objectId, int value) override;
    void SetObjectVisible(int selector, int objectId, bool visible) override;
    int GetShipCount() override { return static_cast<int>(ships.size()); }
    Ship* GetShip(int ship) override { return nullptr; }  // the fake's ships are records, not Ships
    int GetShipSpawnCount() override { return static_cast<int>(shipSpawns.size()); }
    Vec2i GetShipSpawnPoint(int index) override;
    int GetPowerUpSpawnCount() override { return static_cast<int>(powerUpSpawns.size()); }
    PowerUpSpawn GetPowerUpSpawnPoint(int index) override;
    void SetZeroGravity(bool on, float seconds) override;
    void FreezeShip(int ship, float seconds) override;
    void CopyPhysicDefines(PhysicDefines* destination) override;
    int GetGameTime() override { return gameTime; }
    void Pause() override;
    void Resume() override;
    void SetSuspended(bool on) override { suspended = on; }
    void RemoveObject(int objectId) override;
    std::vector<Ship*>& GetShipList() override { return shipPointers; }  // always empty
    std::vector<PlayerRecord>& GetPlayerRecords() override { return players; }
    std::vector<PowerUpSpawn>& GetPowerUpSpawnList() override { return powerUpSpawns; }
    std::vector<Vec2i>& GetShipSpawnList() override { return shipSpawns; }
    void ShowWinner(int player) override { winnersShown.push_back(player); }
    GameState GetGameState() override { return state; }
    void SetGameState(GameState newState) override { state = newState; }
    void EndMatch() override { ++endMatchCalls; }
    bool FireSpecial(int player, bool sound) override;
    void SetMapFile(const std::string& mapFile) override { selectedMap = mapFile; }
    void RemoveAllPlayers() override { players.clear(); }
    void PauseWithScreen(const std::string& menuScreenFile) override;
    void AddListener(EventListener* listener) override;
    EventListener* RemoveListener(EventListener* listener) override;
    void Broadcast(const GameEvent* event) override;
    void ShowMatchResult() override { ++showMatchResultCalls; }
    float CosDeg(int degrees) override;
    float SinDeg(int degrees) override;
    ContactGrid CopyContactGrid(int ship) override;
    int GetPowerUpType(int objectId) override;
    int StampSpecialTime(int ship) override;

    // --- the fake's world, open to the test ---
    std::vector<PlayerRecord> players;
    std::vector<FakeShip> ships;
    std::map<int, FakeObject> objects;   // by object id, ships excluded
    int nextObjectId = 1000;             // ids handed out from here, ships and objects alike
    std::vector<Vec2i> shipSpawns;
    std::vector<PowerUpSpawn> powerUpSpawns;
    std::vector<int> powerUpTypesDefined;  // bonus types SpawnPowerUp knows; empty: every type
    PhysicDefines defines;
    GameState state = STATE_RUNNING;
    int gameTime = 0;
    bool suspended = false;
    bool fireSpecialAnswer = true;       // what FireSpecial answers
    std::string selectedMap;

    // --- what the modes did ---
    std::vector<RecordedEvent> events;
    std::vector<EventListener*> listeners;
    std::vector<int> itCalls;            // SetIt arguments
    std::vector<int> explodedPlayers;    // ExplodePlayer arguments
    std::vector<int> specialsFired;      // FireSpecial players whose special fired
    std::vector<int> winnersShown;       // ShowWinner arguments
    std::vector<std::string> screensShown;  // PauseWithScreen arguments
    int showMatchResultCalls = 0;
    int endMatchCalls = 0;
    int pauseCalls = 0;
    int resumeCalls = 0;

private:
    FakeShip* ShipAt(int ship);
    PlayerRecord* PlayerAt(int player);
    int MakeObject(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight, int frameWidth,
                   int frameHeight, int fps, int x, int y, int pivotX, int pivotY, float scaleX, float scaleY,
                   std::uint32_t colourKey);
    void PostSound(int soundId, bool play = true, bool loop = false);

    std::vector<Sprite*> spriteList;     // always empty: the fake makes no sprites
    std::vector<std::string> mapList;
    std::vector<Ship*> shipPointers;
    GameState savedState = STATE_RUNNING;
};

}  // namespace fakes
