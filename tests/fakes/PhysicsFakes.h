#pragma once
// Fakes for driving ships and the physics without the engine or a renderer (the pixel questions
// are answered by PixelWorld):
// - SpriteHost: a host whose object and ship lists hold real sprites (it owns them), that makes
//   ships and power-ups as the engine's factories do and records what the physics asks of it;
// - EventLog: every broadcast of the dispatcher, with a copy of its record.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/PowerUpDef.h"
#include "interfaces/EventListener.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostInterface.h"
#include "interfaces/PhysicDefines.h"

class PowerUp;
class Ship;
class Sprite;

namespace fakes {

// The constants of the shipped physics file.
PhysicDefines ShippedPhysicDefines();

class SpriteHost : public HostInterface {
public:
    SpriteHost();
    ~SpriteHost() override;
    SpriteHost(const SpriteHost&) = delete;
    SpriteHost& operator=(const SpriteHost&) = delete;

    // A ship of the character as the host's factory makes it: its character's picture, a 53 x 31
    // frame on a 54 x 32 texture, pivot (26, 15), on LAYER_SHIP, its outline, a smoke point
    // halfway between two outline points chosen at random, placed at (x, y) with its safe pose
    // there. Appended to both lists.
    Ship* AddShip(int character, float x, float y);
    // Where pictures and outlines come from (a PixelWorld's or a renderer's); without them a
    // sprite has no texture and a ship no outline.
    std::function<int(const std::string& image, int width, int height, std::uint32_t colourKey)> loadTexture;
    std::function<void(Sprite& sprite)> buildOutline;
    // A power-up as SpawnPowerUp makes it, answered as a PowerUp.
    PowerUp* AddPowerUp(int bonusType, float x, float y);
    // The bonus types SpawnPowerUp knows, each with its picture's size.
    std::map<int, PowerUpDef> definitions;
    // Frees every object marked removed and forgets it, as the engine does at the end of a
    // frame; a scene that runs many frames without it drags every removed object along.
    void PurgeRemoved();

    std::vector<Sprite*> objects;
    std::vector<Ship*> ships;
    PhysicDefines defines;
    std::vector<int> destroyed;                     // DestroyObject ids, in order
    std::vector<std::pair<int, float>> healthSet;   // (player, value) of SetPlayerAttr(ATTR_HEALTH)
    std::vector<PowerUp*> spawned;                  // SpawnPowerUp results, in order

    // --- HostInterface ---
    std::vector<Sprite*>& GetObjectList() override { return objects; }
    InputManager* GetInputManager() override { return nullptr; }
    GuiManager* GetGuiManager() override { return nullptr; }
    std::vector<std::string>& GetMapList() override { return mapList_; }
    XMLDataLoader* GetDataLoader() override { return nullptr; }
    PhysicsEngine* GetPhysicsEngine() override { return nullptr; }
    PhysicDefines* GetPhysicDefines() override { return &defines; }
    int CreateShip(int character, int, int, int, int, int x, int y, int, int, float, float, std::uint32_t) override;
    int CreateSpriteGrid(SpriteLayer, const std::string&, int, int, int, int, int, int, int, int, int, float, float,
                         std::uint32_t) override {
        return -1;
    }
    int CreateSprite(SpriteLayer, const std::string&, int, int, int, int, int, int, int, int, float, float,
                     std::uint32_t) override {
        return -1;
    }
    void RemoveAllShips() override;
    PowerUp* SpawnPowerUp(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) override;
    int SpawnPowerUpId(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) override;
    int GetPlayerOfObject(int objectId) override;
    void DestroyObject(int objectId) override;
    void SetIt(int) override {}
    void HideShip(int ship) override;
    void ExplodePlayer(int) override {}
    void ResetShipEffects(int) override {}
    double GetPlayerCount() override { return 0.0; }
    float GetPlayerAttr(int, int) override { return 0.0f; }
    void SetPlayerAttr(int attribute, int player, float value) override;
    std::string GetPlayerName(int) override { return {}; }
    void SetPlayerName(int, const std::string&) override {}
    bool IsPlayerActive(int) override { return false; }
    void SetPlayerActive(int, bool) override {}
    PlayerRecord* GetPlayerRecord(int) override { return nullptr; }
    void AddPlayer(int, bool) override {}
    Vec2 GetShipVector(int, int) override { return {}; }
    void SetShipVector(int, int, float, float) override {}
    float GetShipFloat(int, int) override { return 0.0f; }
    void SetShipFloat(int, int, float) override {}
    bool GetShipFlag(int, int) override { return false; }
    void SetShipFlag(int, int, bool) override {}
    int GetShipInt(int, int) override { return 0; }
    int Reserved35(int a, int, int) override { return a; }
    void StampRespawnTime(int) override {}
    std::uint32_t GetShipColour(int) override { return 0; }
    void SetShipColour(int, std::uint32_t) override {}
    Vec2 GetObjectVector(int, int) override { return {}; }
    void SetObjectVector(int, int, float, float) override {}
    int GetObjectFrame(int, int) override { return 0; }
    void SetObjectFrame(int, int, int) override {}
    void SetObjectValue(int, int, int) override {}
    void SetObjectVisible(int, int, bool) override {}
    int GetShipCount() override { return static_cast<int>(ships.size()); }
    Ship* GetShip(int ship) override;
    int GetShipSpawnCount() override { return 0; }
    Vec2i GetShipSpawnPoint(int) override { return {}; }
    int GetPowerUpSpawnCount() override { return 0; }
    PowerUpSpawn GetPowerUpSpawnPoint(int) override { return {}; }
    void SetZeroGravity(bool, float) override {}
    void FreezeShip(int, float) override {}
    void CopyPhysicDefines(PhysicDefines* destination) override {
        if (destination) *destination = defines;
    }
    int GetGameTime() override;
    void Pause() override {}
    void Resume() override {}
    void SetSuspended(bool) override {}
    void RemoveObject(int objectId) override;
    std::vector<Ship*>& GetShipList() override { return ships; }
    std::vector<PlayerRecord>& GetPlayerRecords() override { return players_; }
    std::vector<PowerUpSpawn>& GetPowerUpSpawnList() override { return powerUpSpawns_; }
    std::vector<Vec2i>& GetShipSpawnList() override { return shipSpawns_; }
    void ShowWinner(int) override {}
    GameState GetGameState() override { return STATE_RUNNING; }
    void SetGameState(GameState) override {}
    void EndMatch() override {}
    bool FireSpecial(int player, bool sound) override;
    void SetMapFile(const std::string&) override {}
    void RemoveAllPlayers() override {}
    void PauseWithScreen(const std::string&) override {}
    void AddListener(EventListener* listener) override;
    EventListener* RemoveListener(EventListener* listener) override;
    void Broadcast(const GameEvent* event) override;
    void ShowMatchResult() override {}
    float CosDeg(int) override { return 0.0f; }
    float SinDeg(int) override { return 0.0f; }
    ContactGrid CopyContactGrid(int) override { return {}; }
    int GetPowerUpType(int objectId) override;
    int StampSpecialTime(int) override { return 0; }

private:
    Sprite* Find(int objectId);

    std::vector<std::string> mapList_;
    std::vector<PlayerRecord> players_;
    std::vector<PowerUpSpawn> powerUpSpawns_;
    std::vector<Vec2i> shipSpawns_;
};

// Records every broadcast of the dispatcher while it lives.
class EventLog : public EventListener {
public:
    struct Entry {
        int kind = 0;
        std::intptr_t value = 0;
        CollisionPair pair;
        WallHit wall;
        SoundRequest sound;
    };

    EventLog();
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void OnEvent(const GameEvent& event) override;
    int Count(int kind) const;
    // The entries of one kind, in order.
    std::vector<Entry> Of(int kind) const;
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;
};

}  // namespace fakes
