#pragma once
// A host interface that answers every question with nothing: zero, false, null, empty. Tests
// give it the few answers they need through its public members, or override what they watch.
#include <map>
#include <string>
#include <vector>

#include "interfaces/HostInterface.h"
#include "interfaces/HostSelectors.h"

namespace fakes {

class StubHost : public HostInterface {
public:
    ~StubHost() override = default;

    std::vector<Sprite*>& GetObjectList() override { return objects; }
    InputManager* GetInputManager() override { return nullptr; }
    GuiManager* GetGuiManager() override { return nullptr; }
    std::vector<std::string>& GetMapList() override { return maps; }
    XMLDataLoader* GetDataLoader() override { return nullptr; }
    PhysicsEngine* GetPhysicsEngine() override { return nullptr; }
    PhysicDefines* GetPhysicDefines() override { return nullptr; }
    int CreateShip(int /*character*/, int /*textureWidth*/, int /*textureHeight*/, int /*frameWidth*/, int /*fps*/, int /*x*/, int /*y*/, int /*pivotX*/, int /*pivotY*/, float /*scaleX*/, float /*scaleY*/, std::uint32_t /*colourKey*/) override { return {}; }
    int CreateSpriteGrid(SpriteLayer /*layer*/, const std::string& /*image*/, int /*textureWidth*/, int /*textureHeight*/, int /*frameWidth*/, int /*frameHeight*/, int /*fps*/, int /*x*/, int /*y*/, int /*pivotX*/, int /*pivotY*/, float /*scaleX*/, float /*scaleY*/, std::uint32_t /*colourKey*/) override { return {}; }
    int CreateSprite(SpriteLayer /*layer*/, const std::string& /*image*/, int /*textureWidth*/, int /*textureHeight*/, int /*frameWidth*/, int /*fps*/, int /*x*/, int /*y*/, int /*pivotX*/, int /*pivotY*/, float /*scaleX*/, float /*scaleY*/, std::uint32_t /*colourKey*/) override { return {}; }
    void RemoveAllShips() override {}
    PowerUp* SpawnPowerUp(int /*bonusType*/, int /*x*/, int /*y*/, float /*scaleX*/, float /*scaleY*/, int /*spawnId*/) override { return nullptr; }
    int SpawnPowerUpId(int /*bonusType*/, int /*x*/, int /*y*/, float /*scaleX*/, float /*scaleY*/, int /*spawnId*/) override { return {}; }
    int GetPlayerOfObject(int objectId) override {
        auto found = shipOfObject.find(objectId);
        return found == shipOfObject.end() ? -1 : found->second;
    }
    void DestroyObject(int /*objectId*/) override {}
    void SetIt(int /*player*/) override {}
    void HideShip(int /*ship*/) override {}
    void ExplodePlayer(int /*player*/) override {}
    void ResetShipEffects(int /*ship*/) override {}
    double GetPlayerCount() override { return {}; }
    float GetPlayerAttr(int /*attribute*/, int /*player*/) override { return {}; }
    void SetPlayerAttr(int /*attribute*/, int /*player*/, float /*value*/) override {}
    std::string GetPlayerName(int /*player*/) override { return {}; }
    void SetPlayerName(int /*player*/, const std::string& /*name*/) override {}
    bool IsPlayerActive(int /*player*/) override { return {}; }
    void SetPlayerActive(int /*player*/, bool /*active*/) override {}
    PlayerRecord* GetPlayerRecord(int /*player*/) override { return nullptr; }
    void AddPlayer(int /*character*/, bool /*computer*/) override {}
    Vec2 GetShipVector(int selector, int ship) override {
        auto found = shipVelocity.find(ship);
        return selector == SHIP_VECTOR_VELOCITY && found != shipVelocity.end() ? found->second : Vec2{};
    }
    void SetShipVector(int /*selector*/, int /*ship*/, float /*x*/, float /*y*/) override {}
    float GetShipFloat(int /*selector*/, int /*ship*/) override { return {}; }
    void SetShipFloat(int /*selector*/, int /*ship*/, float /*value*/) override {}
    bool GetShipFlag(int /*flag*/, int /*ship*/) override { return {}; }
    void SetShipFlag(int /*flag*/, int /*ship*/, bool /*on*/) override {}
    int GetShipInt(int /*selector*/, int /*ship*/) override { return {}; }
    int Reserved35(int /*a*/, int /*ship*/, int /*c*/) override { return {}; }
    void StampRespawnTime(int /*ship*/) override {}
    std::uint32_t GetShipColour(int /*ship*/) override { return {}; }
    void SetShipColour(int /*ship*/, std::uint32_t /*argb*/) override {}
    Vec2 GetObjectVector(int /*selector*/, int /*objectId*/) override { return {}; }
    void SetObjectVector(int /*selector*/, int /*objectId*/, float /*x*/, float /*y*/) override {}
    int GetObjectFrame(int /*selector*/, int /*objectId*/) override { return {}; }
    void SetObjectFrame(int /*selector*/, int /*objectId*/, int /*frame*/) override {}
    void SetObjectValue(int /*selector*/, int /*objectId*/, int /*value*/) override {}
    void SetObjectVisible(int /*selector*/, int /*objectId*/, bool /*visible*/) override {}
    int GetShipCount() override { return {}; }
    Ship* GetShip(int /*ship*/) override { return nullptr; }
    int GetShipSpawnCount() override { return {}; }
    Vec2i GetShipSpawnPoint(int /*index*/) override { return {}; }
    int GetPowerUpSpawnCount() override { return {}; }
    PowerUpSpawn GetPowerUpSpawnPoint(int /*index*/) override { return {}; }
    void SetZeroGravity(bool /*on*/, float /*seconds*/) override {}
    void FreezeShip(int /*ship*/, float /*seconds*/) override {}
    void CopyPhysicDefines(PhysicDefines* /*destination*/) override {}
    int GetGameTime() override { return {}; }
    void Pause() override {}
    void Resume() override {}
    void SetSuspended(bool /*suspended*/) override {}
    void RemoveObject(int /*objectId*/) override {}
    std::vector<Ship*>& GetShipList() override { return ships; }
    std::vector<PlayerRecord>& GetPlayerRecords() override { return players; }
    std::vector<PowerUpSpawn>& GetPowerUpSpawnList() override { return powerUpSpawns; }
    std::vector<Vec2i>& GetShipSpawnList() override { return shipSpawns; }
    void ShowWinner(int /*player*/) override {}
    GameState GetGameState() override { return state; }
    void SetGameState(GameState s) override { state = s; }
    void EndMatch() override {}
    bool FireSpecial(int /*player*/, bool /*sound*/) override { return {}; }
    void SetMapFile(const std::string& /*mapFile*/) override {}
    void RemoveAllPlayers() override {}
    void PauseWithScreen(const std::string& /*menuScreenFile*/) override {}
    void AddListener(EventListener* /*listener*/) override {}
    EventListener* RemoveListener(EventListener* /*listener*/) override { return nullptr; }
    void Broadcast(const GameEvent* /*event*/) override {}
    void ShowMatchResult() override {}
    float CosDeg(int /*degrees*/) override { return {}; }
    float SinDeg(int /*degrees*/) override { return {}; }
    ContactGrid CopyContactGrid(int /*ship*/) override { return {}; }
    int GetPowerUpType(int /*objectId*/) override { return 1; }
    int StampSpecialTime(int /*ship*/) override { return {}; }

    std::map<int, int> shipOfObject;    // object id -> ship index
    std::map<int, Vec2> shipVelocity;   // ship index -> velocity, pixels per second
    GameState state = STATE_IDLE;
    std::vector<Sprite*> objects;
    std::vector<std::string> maps;
    std::vector<Ship*> ships;
    std::vector<PlayerRecord> players;
    std::vector<PowerUpSpawn> powerUpSpawns;
    std::vector<Vec2i> shipSpawns;
};

}  // namespace fakes
