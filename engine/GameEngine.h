#pragma once
// The engine object: owns the managers, the master object list and the player records, runs
// the frames and the sound thread. One per process in the game (GetEngine); tests make their own.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainLoop.h"
#include "engine/Settings.h"
#include "engine/XMLDataLoader.h"
#include "interfaces/EventListener.h"
#include "interfaces/GameState.h"
#include "interfaces/PhysicDefines.h"
#include "platform/Services.h"

class Map;
class Sprite;

class GameEngine : public EventListener, public MainLoopTarget {
public:
    GameEngine();
    ~GameEngine() override;
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // The engine never listens; it only posts.
    void OnEvent(const GameEvent&) override {}

    bool Init(const platform::Services& services, int width, int height, int bitsPerPixel, int flag);
    void Frame() override;
    void Shutdown() override;
    bool IsRunning() const override { return running_; }
    void Quit() { running_ = false; }
    void OnWindowActivation(bool active) override;

    // Game state, pause and time.
    GameState GetGameState() const { return state_; }
    void SetGameState(GameState state) { state_ = state; }
    void Pause();
    void Resume();
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    bool IsSuspended() const { return suspended_; }
    std::int64_t GetGameTime() const;
    std::int64_t GetClockNow() const;
    float GetFrameTime() const { return frameTime_; }  // seconds, raw clock, of the last frame

    // Objects. The engine owns every object in the list; removal only marks, the purge deletes.
    void AddObject(Sprite* sprite);
    const std::vector<Sprite*>& GetObjects() const { return objects_; }
    void RemoveObject(Sprite* sprite);
    void PurgeRemovedObjects();
    void DeleteAllObjects();

    // Sets a sprite up with its image and pose (Sprite::Init); the image is loaded into the
    // texture cache, and a sprite whose image does not load is made without a texture.
    void InitSprite(Sprite* sprite, const std::string& image, std::int32_t textureWidth, std::int32_t textureHeight,
                    std::int32_t frameWidth, std::int32_t fps, std::int32_t x, std::int32_t y, std::int32_t pivotX,
                    std::int32_t pivotY, float scaleX, float scaleY, std::uint32_t colourKey);

    // The engine's own data files, read at start-up.
    XMLDataLoader* GetDataLoader() { return dataLoader_.get(); }
    Settings& GetSettings() { return settings_; }
    const PowerUpDefs& GetPowerUpDefs() const { return powerUpDefs_; }
    PhysicDefines* GetPhysicDefines() { return &physicDefines_; }

    // Maps. The map list holds the map paths found at start-up ("./maps/" + foreground file
    // name); the selected map is the one the next match loads, in the same form.
    std::vector<std::string>& GetMapList() { return mapFiles_; }
    const std::string& GetSelectedMap() const { return selectedMap_; }
    // The selected map becomes the map list's entry at index; an index outside the list changes
    // nothing.
    void SelectMap(int index);
    // The loaded map, null when none is.
    Map* GetMap() { return map_; }
    // Selects the map and loads it: a new Map in the object list, filled from its file, given its
    // own image (the collision image, 1024 x 768, in the map's colour key) on LAYER_OBSTACLE, and
    // the collision mask built from it. A file that does not load gives a map without elements.
    void LoadMap(const std::string& mapPath);
    // Removes the loaded map, its background, animations, obstacles and power-ups in play (at the
    // next purge) and empties its lists; no map is loaded afterwards. Without a map: nothing.
    void UnloadMap();

    // The sound thread's side of the engine.
    void SetSoundThreadDone() { soundThreadDone_ = true; }
    bool HasSoundThread() const { return soundThread_.joinable(); }

private:
    friend int SoundThreadProc(GameEngine* engine);
    // A sprite about to be deleted leaves the loaded map's lists, so the map never refers to a
    // deleted sprite; the map itself leaves the engine.
    void ForgetMapSprite(Sprite* sprite);
    void StartSoundThread();
    void StopSoundThread();

    platform::Services services_;
    bool suspended_ = false;
    bool showFps_ = false;
    bool showParticleCount_ = false;
    std::string selectedMap_;
    std::vector<Sprite*> objects_;
    std::unique_ptr<XMLDataLoader> dataLoader_;
    std::vector<std::string> mapFiles_;
    Map* map_ = nullptr;  // not owning: the object list owns the map
    PowerUpDefs powerUpDefs_;
    PhysicDefines physicDefines_;
    GameState state_ = STATE_IDLE;
    GameState savedState_ = STATE_IDLE;
    bool running_ = false;
    bool removalPending_ = false;
    std::thread soundThread_;
    std::atomic<bool> soundThreadDone_{false};
    std::atomic<bool> soundThreadExited_{false};
    std::int64_t matchStartTime_ = 0;
    Settings settings_;

    bool firstFrame_ = true;
    std::int64_t previousSample_ = 0;
    float frameTime_ = 0.0f;
};

// The process's engine, made on first use and never destroyed before exit.
GameEngine& GetEngine();

// The sound thread: updates the sound manager every 100 ms while it runs; returns 0.
int SoundThreadProc(GameEngine* engine);
