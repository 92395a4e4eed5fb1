#pragma once
// Fakes for the computer players (the computer players' build only):
// - AIHost: the sprite host with player records, the shared whole-degree table and a count of
//   power-up spawn points;
// - MaskWorld: the AI's world on a painted 1024 x 768 mask, with a map of a chosen path and the
//   engine's own reader and writer of graph files;
// - ScriptedAI: a script whose three entry points are test functions, counting its calls;
// - AIScene: a manual clock, the host, a physics engine on a pixel world and an AI manager, both
//   on one painted mask, stepped as a running match's frames are (physics, then the AI).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "core/DegreeTable.h"
#include "core/GameClock.h"
#include "engine/XMLDataLoader.h"
#include "gameplay/Map.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/Ship.h"
#include "gameplay/ai/AIScript.h"
#include "gameplay/ai/AIWorld.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "platform/Clock.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/PhysicsFakes.h"
#include "tests/fakes/PixelWorld.h"

namespace fakes {

class AIHost : public SpriteHost {
public:
    // A player record flying the ship of that index.
    int AddPlayerRecord(bool computer, int shipIndex) {
        PlayerRecord record;
        record.computer = computer;
        record.shipIndex = shipIndex;
        record.health = record.fuel = 100.0f;
        record.specials = 2;
        GetPlayerRecords().push_back(record);
        return static_cast<int>(GetPlayerRecords().size()) - 1;
    }
    double GetPlayerCount() override { return static_cast<double>(GetPlayerRecords().size()); }
    PlayerRecord* GetPlayerRecord(int player) override {
        auto& records = GetPlayerRecords();
        return player >= 0 && player < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(player)]
                                                                         : nullptr;
    }
    float CosDeg(int degrees) override { return DegreeTable::Shared().Cos(degrees); }
    float SinDeg(int degrees) override { return DegreeTable::Shared().Sin(degrees); }
    int GetPowerUpSpawnCount() override { return powerUpSpawnCount; }

    int powerUpSpawnCount = 0;
};

class MaskWorld : public AIWorld {
public:
    MaskWorld() : mask(static_cast<std::size_t>(1024) * 768, 0) {}

    // Marks x0 <= x < x1, y0 <= y < y1 as obstacles (clipped to the arena).
    void Fill(int x0, int y0, int x1, int y1) {
        for (int x = std::max(0, x0); x < std::min(1024, x1); ++x)
            for (int y = std::max(0, y0); y < std::min(768, y1); ++y) mask[static_cast<std::size_t>(x) * 768 + y] = 1;
    }
    // A map whose path names the graph file ("./maps/arena.png" -> "./maps/arena.ain").
    void SetMapPath(const std::string& path) {
        map = std::make_unique<Map>();
        map->Sprite::SetName(path);
    }

    Map* GetMap() override { return map.get(); }
    const std::uint8_t* GetMask() override { return noMask ? nullptr : mask.data(); }
    const std::vector<PowerUp*>& GetPowerUpsInPlay() override { return powerUpsInPlay; }
    bool CanLoad(const std::string& path) override { return XMLDataLoader::CanLoad(path); }
    bool SaveNodes(const std::vector<AINode>& nodes, const std::string& path) override {
        ++saves;
        return XMLDataLoader::SaveNodes(nodes, path);
    }
    bool LoadNodes(std::vector<AINode>& nodes, const std::string& path) override {
        ++loads;
        return XMLDataLoader::LoadNodes(nodes, path);
    }

    std::vector<std::uint8_t> mask;
    bool noMask = false;
    std::unique_ptr<Map> map;
    std::vector<PowerUp*> powerUpsInPlay;
    int saves = 0;
    int loads = 0;
};

class ScriptedAI : public AIScript {
public:
    void Load() override { ++loads; }
    bool Call(const char* function) override { return Call(function, -1); }
    bool Call(const char* function, std::int32_t player) override {
        calls.push_back(std::string(function) + "(" + (player >= 0 ? std::to_string(player) : "") + ")");
        if (onCall) onCall(function, player);
        return true;
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
    int loads = 0;
    std::vector<std::string> calls;
    std::function<void(const std::string& function, int player)> onCall;
};

class AIScene {
public:
    explicit AIScene(std::int64_t startMs = 30000) {
        std::srand(1234);
        GameClock::Instance().SetSource(clock);
        GameClock::Instance().Reset();
        clock.now = startMs;
        GameClock::Instance().Update();
        host.defines = ShippedPhysicDefines();
        host.loadTexture = [this](const std::string&, int width, int height, std::uint32_t) {
            return physicsWorld.AddSolidPicture(width, height);
        };
        host.buildOutline = [this](Sprite& sprite) { physicsWorld.BuildOutline(sprite); };
        physicsWorld.matchStart = static_cast<std::int32_t>(startMs);
        physics.Reset();
        ai = std::make_unique<PlayerAIManager>(&host, &world);
        ai->SetScript(nullptr);
    }
    ~AIScene() {
        ai.reset();
        GameClock::Instance().SetSource(platform::SystemClock());
        GameClock::Instance().Reset();
    }
    AIScene(const AIScene&) = delete;
    AIScene& operator=(const AIScene&) = delete;

    // Paints the obstacle into both the physics' mask and the AI's.
    void Fill(int x0, int y0, int x1, int y1) {
        physicsWorld.Fill(x0, y0, x1, y1);
        world.Fill(x0, y0, x1, y1);
    }
    // A computer player with a ship of the character at (x, y), at rest; answers its index.
    int AddComputerShip(int character, float x, float y) {
        Ship* ship = host.AddShip(character, x, y);
        ship->SetVelocity(0.0f, 0.0f);
        return host.AddPlayerRecord(true, static_cast<int>(host.ships.size()) - 1);
    }
    void Tick(std::int64_t ms) { PassTime(clock, ms); }
    // One running frame: the physics steps, then the computer players.
    void Frame(std::int64_t ms) {
        Tick(ms);
        physics.Step();
        ai->UpdateAI();
    }
    Ship& ShipOf(int player) { return *host.ships[static_cast<std::size_t>(player)]; }
    Vec2i Centre(int player) { return PlayerAIManager::CentreOf(ShipOf(player)); }

    ManualClock clock;
    AIHost host;
    PixelWorld physicsWorld;
    MaskWorld world;
    PhysicsEngine physics{&host, &physicsWorld};
    std::unique_ptr<PlayerAIManager> ai;
};

}  // namespace fakes
