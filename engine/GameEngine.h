#pragma once
// The engine object: owns the managers, the master object list and the player records, runs
// the frames and the sound thread. One per process in the game (GetEngine); tests make their own.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/SpriteDef.h"
#include "engine/FrontEnd.h"
#include "engine/GameModeEntry.h"
#include "engine/MainLoop.h"
#include "engine/Settings.h"
#include "engine/SoundThread.h"
#include "engine/XMLDataLoader.h"
#include "interfaces/EventListener.h"
#include "interfaces/GameState.h"
#include "interfaces/HostInterface.h"
#include "interfaces/PhysicDefines.h"
#include "platform/Services.h"

class Renderer;
class InputManager;
class Map;
class EnginePhysicsWorld;
class EngineParticleWorld;
class ParticleSystem;
class PlayerStats;
class Sprite;
class SoundManager;
class PlayerAIManager;
class EngineAIWorld;

// The mode map: keyed by plug-in path, walked in byte-wise order of the keys, which is also the
// order of the front end's mode lists.
using GameModeMap = std::map<std::string, GameModeEntry>;

// The engine is the game modes' host: its HostInterface base is what each plug-in's CreatePlugin
// receives. The host operations are implemented in GameEngineHost.cpp (objects, sprites, time,
// events) and GameEnginePlayers.cpp (ships, players, power-ups); the plug-in loader in
// GameEnginePlugins.cpp.
class GameEngine : public EventListener, public HostInterface, public MainLoopTarget {
public:
    GameEngine();
    ~GameEngine() override;
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // The engine never listens; it only posts.
    void OnEvent(const GameEvent&) override {}

    // The positional form of SetUpSprite, kept in its place in the engine's table: image and
    // pose only, a null sprite ignored; the sprite keeps its layer and visibility. New code
    // fills a SpriteDef instead.
    virtual void InitSprite(Sprite* sprite, const std::string& image, int textureWidth, int textureHeight,
                            int frameWidth, int fps, int x, int y, int pivotX, int pivotY, float scaleX, float scaleY,
                            std::uint32_t colourKey);
    // As InitSprite, for a sheet of several rows of frames of frameHeight each.
    virtual void InitSpriteGrid(Sprite* sprite, const std::string& image, int textureWidth, int textureHeight,
                                int frameWidth, int frameHeight, int fps, int x, int y, int pivotX, int pivotY,
                                float scaleX, float scaleY, std::uint32_t colourKey);

    // The front end the engine calls at its points of Init, Frame, the match and the renderer;
    // installed before Init. Without one the engine runs with no menus, display or announcer.
    void SetFrontEnd(std::unique_ptr<FrontEnd> frontEnd);
    FrontEnd& GetFrontEnd() { return *frontEnd_; }
    // The platform pieces Init was given.
    const platform::Services& GetServices() const { return services_; }

    bool Init(const platform::Services& services, int width, int height, int bitsPerPixel, int flag);
    void Frame() override;
    void Shutdown() override;
    bool IsRunning() const override { return running_; }
    void Quit() { running_ = false; }
    void OnWindowActivation(bool active) override;
    // The front end may keep the window open to ask about unsaved work first.
    bool OnWindowClose() override { return !frontEnd_->AskBeforeClosing(); }

    // Game state, pause and time (host slots 54 to 57, 64, 65).
    GameState GetGameState() override { return state_; }  // the sound thread reads it too
    void SetGameState(GameState state) override { state_ = state; }
    void Pause() override;
    void Resume() override;
    void SetSuspended(bool suspended) override { suspended_ = suspended; }
    bool IsSuspended() const { return suspended_; }
    int GetGameTime() override;
    std::int64_t GetClockNow() const;
    float GetFrameTime() const { return frameTime_; }  // seconds, raw clock, of the last frame
    // Game time (ms) at which the current match started; the ships' start phase counts from it.
    std::int64_t GetMatchStartTime() const { return matchStartTime_; }

    // Objects. The engine owns every object in the list; removal only marks, the purge deletes.
    //
    // Appends an object that the engine owns from now on and answers it, for the caller to set
    // up; null adds nothing and answers null.
    //     Map* map = engine.AddObject(std::make_unique<Map>());
    template <class T>
    T* AddObject(std::unique_ptr<T> object) {
        static_assert(std::is_base_of_v<Sprite, T>, "the object list holds sprites");
        if (!object) return nullptr;
        objects_.push_back(object.get());
        return object.release();
    }
    // The same for an object already made with new: the engine owns it from here.
    void AddObject(Sprite* sprite);
    // Sets a sprite up from its definition: the image through the texture cache (one that does
    // not load leaves the sprite without a texture but otherwise as asked), then the frames, the
    // pose, the colour key, the layer and the visibility. The animation starts now.
    void SetUpSprite(Sprite& sprite, const SpriteDef& def);
    // A new object of type T (a plain Sprite unless named), appended to the object list and set
    // up from the definition; the engine owns it.
    //     Sprite* glyph = engine.CreateObject({.image = "./data/TimeFont/0.png", .textureWidth = 17,
    //                                          .textureHeight = 19, .frameWidth = 17, .layer = LAYER_HUD});
    //     PowerUp* powerUp = engine.CreateObject<PowerUp>(def);
    template <class T = Sprite>
    T* CreateObject(const SpriteDef& def) {
        T* object = AddObject(std::make_unique<T>());
        SetUpSprite(*object, def);
        return object;
    }
    const std::vector<Sprite*>& GetObjects() const { return objects_; }
    void RemoveObject(Sprite* sprite);
    void PurgeRemovedObjects();
    void DeleteAllObjects();
    // The first object of the list with that id, or null.
    Sprite* FindObject(int objectId);

    // The renderer, made by Init; null before.
    Renderer* GetRenderer() const { return renderer_.get(); }
    // The particle system, made by Init and let go by Shutdown; null before and after.
    ParticleSystem* GetParticleSystem() const { return particles_.get(); }

    // Game-mode plug-ins. LoadGameModes loads every "*.gmd" of the folder in name order; a file
    // that is no library, has no CreatePlugin or whose CreatePlugin answers null is skipped.
    void LoadGameModes(const std::string& folder);
    // The plug-in file names of the folder (names only), sorted byte-wise.
    void ListPlugins(const std::string& folder, std::vector<std::string>& names);
    // Loads one library and records its mode under the path; false when nothing was recorded,
    // in which case the library is closed again.
    bool LoadPlugin(const std::string& path);
    // Destroys every mode, then closes its library; the map is empty afterwards.
    void UnloadPlugins();
    GameMode* FindMode(const std::string& key);
    // Deactivates every mode, then activates the one under key; an unknown or empty key leaves
    // no mode current.
    void SetCurrentMode(const std::string& key);
    GameMode* GetCurrentMode();
    GameModeMap& GetModeMap() { return modes_; }

    // --- HostInterface (each operation's contract is in interfaces/HostInterface.h) ---
    // Objects, lists, managers, events.
    std::vector<Sprite*>& GetObjectList() override { return objects_; }
    InputManager* GetInputManager() override { return input_.get(); }  // null until Init has made it
    GuiManager* GetGuiManager() override;
    std::vector<std::string>& GetMapList() override { return mapFiles_; }
    XMLDataLoader* GetDataLoader() override { return dataLoader_.get(); }
    PhysicsEngine* GetPhysicsEngine() override;
    PhysicDefines* GetPhysicDefines() override { return &physicDefines_; }
    int CreateSpriteGrid(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight,
                         int frameWidth, int frameHeight, int fps, int x, int y, int pivotX, int pivotY, float scaleX,
                         float scaleY, std::uint32_t colourKey) override;
    int CreateSprite(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight, int frameWidth,
                     int fps, int x, int y, int pivotX, int pivotY, float scaleX, float scaleY,
                     std::uint32_t colourKey) override;
    int GetPlayerOfObject(int objectId) override;
    void DestroyObject(int objectId) override;
    Vec2 GetObjectVector(int selector, int objectId) override;
    void SetObjectVector(int selector, int objectId, float x, float y) override;
    int GetObjectFrame(int selector, int objectId) override;
    void SetObjectFrame(int selector, int objectId, int frame) override;
    void SetObjectValue(int selector, int objectId, int value) override;
    void SetObjectVisible(int selector, int objectId, bool visible) override;
    void CopyPhysicDefines(PhysicDefines* destination) override;
    void RemoveObject(int objectId) override;
    std::vector<Ship*>& GetShipList() override { return ships_; }
    std::vector<PlayerRecord>& GetPlayerRecords() override { return playerRecords_; }
    std::vector<PowerUpSpawn>& GetPowerUpSpawnList() override;
    std::vector<Vec2i>& GetShipSpawnList() override;
    void EndMatch() override;
    void SetMapFile(const std::string& mapFile) override;
    void PauseWithScreen(const std::string& menuScreenFile) override;
    void AddListener(EventListener* listener) override;
    EventListener* RemoveListener(EventListener* listener) override;
    void Broadcast(const GameEvent* event) override;
    void Broadcast(const GameEvent& event);
    void ShowMatchResult() override;
    float CosDeg(int degrees) override;
    float SinDeg(int degrees) override;
    int GetPowerUpType(int objectId) override;

    // Ships, players and power-ups.
    // The ship picture of a character; any value that is no character gives the robot ship.
    static const char* ImagesForCharacter(int character);
    int CreateShip(int character, int textureWidth, int textureHeight, int frameWidth, int fps, int x, int y,
                   int pivotX, int pivotY, float scaleX, float scaleY, std::uint32_t colourKey) override;
    void RemoveAllShips() override;
    PowerUp* SpawnPowerUp(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) override;
    int SpawnPowerUpId(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) override;
    void SetIt(int player) override;
    void HideShip(int ship) override;
    void ExplodePlayer(int player) override;
    void ResetShipEffects(int ship) override;
    double GetPlayerCount() override;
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
    int GetShipCount() override;
    Ship* GetShip(int ship) override;
    int GetShipSpawnCount() override;
    Vec2i GetShipSpawnPoint(int index) override;
    int GetPowerUpSpawnCount() override;
    PowerUpSpawn GetPowerUpSpawnPoint(int index) override;
    void SetZeroGravity(bool on, float seconds) override;
    void FreezeShip(int ship, float seconds) override;
    void ShowWinner(int player) override;
    bool FireSpecial(int player, bool sound) override;
    void RemoveAllPlayers() override;
    ContactGrid CopyContactGrid(int ship) override;
    int StampSpecialTime(int ship) override;

    // The players' records through the game's rules; made with the engine, never null.
    PlayerStats* GetPlayerStats() { return playerStats_.get(); }
    // Player records for a new match: the count is brought within the current mode's player
    // limits (none without a mode), and every player is made anew with a random character.
    void SetPlayerCount(int count);
    // A match with the current mode on the selected map (or the mode's own): map, effect sprites,
    // the mode's ships, the match music; it stands paused until the start screen closes. Without
    // a current mode nothing starts.
    void StartMatch();
    // EndMatch (the host's) and StartMatch again: the players keep their characters.
    void RestartMatch();
    // Takes every power-up in play that is on no spawn point out of the match (removed at the
    // next purge) and empties the list.
    void RemoveAllPowerUps();
    const std::vector<PowerUp*>& GetPowerUpsInPlay() const { return powerUps_; }

    // --- The engine's own sprites ---
    // The shared ship-effect sprites, in the order they are made; the renderer draws them at the
    // ships that need them.
    enum EffectSprite : int {
        EFFECT_FROZEN,
        EFFECT_TAGGED_STRIP,
        EFFECT_FLASH,
        EFFECT_LOW_FUEL,
        EFFECT_THRUST,
        EFFECT_GREEN_SHIP,
        EFFECT_BOUNCY_SHIELD,
        EFFECT_STRIKE_SHIELD,
        EFFECT_PROF_SHIELD,
        EFFECT_SPECIAL_ON,
        EFFECT_ATTRACTION,
        EFFECT_REPEL,
        EFFECT_PLAYER_NUMBERS,
        EFFECT_SPAWN_POINT,
        EFFECT_SPRITE_COUNT,
    };
    // Makes the fourteen, hidden, at each match start; a picture that does not load still gives
    // its sprite. Released at the match end: removed at the next purge, the fields cleared.
    void CreateEffectSprites();
    void ReleaseEffectSprites();
    // Each effect sprite, null outside a match.
    Sprite* GetFrozenSprite() const { return effectSprites_[EFFECT_FROZEN]; }
    Sprite* GetTaggedStripSprite() const { return effectSprites_[EFFECT_TAGGED_STRIP]; }
    Sprite* GetFlashSprite() const { return effectSprites_[EFFECT_FLASH]; }
    Sprite* GetLowFuelSprite() const { return effectSprites_[EFFECT_LOW_FUEL]; }
    Sprite* GetThrustSprite() const { return effectSprites_[EFFECT_THRUST]; }
    Sprite* GetGreenShipSprite() const { return effectSprites_[EFFECT_GREEN_SHIP]; }
    Sprite* GetBouncyShieldSprite() const { return effectSprites_[EFFECT_BOUNCY_SHIELD]; }
    Sprite* GetStrikeShieldSprite() const { return effectSprites_[EFFECT_STRIKE_SHIELD]; }
    Sprite* GetProfShieldSprite() const { return effectSprites_[EFFECT_PROF_SHIELD]; }
    Sprite* GetSpecialOnSprite() const { return effectSprites_[EFFECT_SPECIAL_ON]; }
    Sprite* GetAttractionSprite() const { return effectSprites_[EFFECT_ATTRACTION]; }
    Sprite* GetRepelSprite() const { return effectSprites_[EFFECT_REPEL]; }
    Sprite* GetPlayerNumbersSprite() const { return effectSprites_[EFFECT_PLAYER_NUMBERS]; }
    Sprite* GetSpawnPointSprite() const { return effectSprites_[EFFECT_SPAWN_POINT]; }

    // The twelve time-font glyphs, hidden: "0" to "9", then the colon and the minus sign. Made at
    // start-up; released at shutdown (marked removed, deleted with every other object).
    void LoadTimeFont();
    void ReleaseTimeFont();
    std::vector<Sprite*>& GetTimeFontSprites() { return timeFont_; }
    // One hidden sprite per power-up definition, in bonus-type order, holding its texture in the
    // cache for the power-ups spawned later. Made at start-up, released at shutdown.
    void CreatePowerUpSprites();
    void ReleasePowerUpSprites();
    const std::vector<Sprite*>& GetPowerUpTemplates() const { return powerUpTemplates_; }
    // The mouse cursor, made once at start-up; the input manager moves it.
    void CreateCursorSprite();
    Sprite* GetCursorSprite() const { return cursor_; }

    // The diagnostic counters: each toggle makes or removes its text sprite; while shown, each
    // frame refreshes it (frames per second after more than a second of game time; the live
    // particles after a whole second).
    void ToggleFpsText();
    void ToggleParticleCountText();
    void UpdateFpsText();
    void UpdateParticleCountText();
    bool IsFpsTextShown() const { return showFps_; }
    bool IsParticleCountShown() const { return showParticleCount_; }

    // The engine's own data files, read at start-up.
    Settings& GetSettings() { return settings_; }
    const PowerUpDefs& GetPowerUpDefs() const { return powerUpDefs_; }

    // Maps. The map list (GetMapList) holds the map paths found at start-up ("./maps/" +
    // foreground file name); the selected map is the one the next match loads, in the same form.
    //
    // The selected map becomes the map list's entry at index; an index outside the list changes
    // nothing.
    void SelectMap(int index);
    // The loaded map of the current match (or of the map editor), null when none is.
    Map* GetMap() const { return map_; }
    // Selects the map and loads it: a new Map in the object list, filled from its file, given its
    // own image (the collision image, 1024 x 768, in the map's colour key) on LAYER_OBSTACLE, and
    // the collision mask built from it. A file that does not load gives a map without elements.
    void LoadMap(const std::string& mapPath);
    // Discards the live particles, removes the loaded map, its background, animations, obstacles
    // and power-ups in play (at the next purge) and empties its lists; no map is loaded
    // afterwards. Without a map: nothing.
    void UnloadMap();

    // The computer players' manager: made by Init in the build with computer players, null in
    // every other build.
    PlayerAIManager* GetAIManager() const;

    // The sound thread's side of the engine.
    SoundManager* GetSoundManager() { return soundManager_.get(); }
    SoundThread& GetSoundThread() { return soundThread_; }
    void SetSoundThreadDone() { soundThread_.SetDone(); }
    bool HasSoundThread() const { return soundThread_.IsStarted(); }

    // The map of the next match, as the map list names it.
    const std::string& GetSelectedMap() const { return selectedMap_; }

private:
    // A sprite about to be deleted leaves the loaded map's lists, so the map never refers to a
    // deleted sprite; the map itself leaves the engine.
    void ForgetMapSprite(Sprite* sprite);
    // Likewise a deleted power-up or ship leaves the engine's lists of them: a mode may remove
    // one by its id, which touches no list.
    void ForgetMatchSprite(Sprite* sprite);
    // The texture of a sprite's image through the renderer's texture cache; -1 when it does not load.
    int LoadSpriteTexture(const std::string& image, int textureWidth, int textureHeight, std::uint32_t colourKey);
    // Posts PLAY_SOUND for one effect, with no time limit.
    void PostSound(int soundId, bool play = true, bool loop = false);
    bool IsPlayer(int player) const;
    // The ship list's entry, or null when the index is outside it.
    Ship* ShipAt(int ship);
    // A text sprite without an image for a counter, at (0, y).
    Sprite* MakeCounterSprite(int y, const std::string& text, const EdgeRect& rect, std::uint32_t colour);
    int LiveParticleCount() const;

    platform::Services services_;
    std::unique_ptr<FrontEnd> frontEnd_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<InputManager> input_;
    std::unique_ptr<PlayerStats> playerStats_;
    bool suspended_ = false;
    bool showFps_ = false;
    bool showParticleCount_ = false;
    std::string selectedMap_;
    std::vector<Sprite*> objects_;
    std::unique_ptr<XMLDataLoader> dataLoader_;
    std::unique_ptr<EnginePhysicsWorld> physicsWorld_;
    std::unique_ptr<PhysicsEngine> physics_;
    std::unique_ptr<EngineParticleWorld> particleWorld_;
    std::unique_ptr<ParticleSystem> particles_;
    std::vector<std::string> mapFiles_;
    Map* map_ = nullptr;  // not owning: the object list owns the map
    std::vector<Ship*> ships_;  // not owning: the object list owns the ships
    std::vector<PowerUp*> powerUps_;  // in play and on no spawn point; not owning
    std::vector<PlayerRecord> playerRecords_;
    PowerUpDefs powerUpDefs_;
    PhysicDefines physicDefines_;
    // Stand in for the map's spawn lists while no map is loaded; always empty when handed out.
    std::vector<PowerUpSpawn> noPowerUpSpawns_;
    std::vector<Vec2i> noShipSpawns_;
    std::unique_ptr<SoundManager> soundManager_;
#ifdef QUORVEL_COMPUTER_PLAYERS
    std::unique_ptr<EngineAIWorld> aiWorld_;
    std::unique_ptr<PlayerAIManager> ai_;
#endif
    // After the sound manager, so that even without Shutdown the thread ends before it goes.
    SoundThread soundThread_;
    std::atomic<GameState> state_{STATE_IDLE};
    GameState savedState_ = STATE_IDLE;
    bool running_ = false;
    bool removalPending_ = false;  // an object was marked through RemoveObject since the last purge
    std::int64_t matchStartTime_ = 0;
    std::array<Sprite*, EFFECT_SPRITE_COUNT> effectSprites_{};  // not owning, as every field below
    std::vector<Sprite*> timeFont_;
    std::vector<Sprite*> powerUpTemplates_;
    Sprite* cursor_ = nullptr;
    Sprite* fpsText_ = nullptr;
    int framesCounted_ = 0;
    int lastFpsRefresh_ = 0;        // ms of game time
    Sprite* particleText_ = nullptr;
    int lastParticleRefresh_ = 0;   // ms of game time
    GameModeMap modes_;
    std::string currentModeKey_;
    Settings settings_;

    bool firstFrame_ = true;
    std::int64_t previousSample_ = 0;
    float frameTime_ = 0.0f;
};

// The process's engine, made on first use and never destroyed before exit.
GameEngine& GetEngine();
