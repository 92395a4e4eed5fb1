#include "engine/GameEngine.h"

#include <cstdlib>
#include <ctime>

#include "engine/EngineError.h"
#include "engine/EngineParticleWorld.h"
#include "engine/EnginePhysicsWorld.h"
#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "engine/media/InputManager.h"
#include "engine/media/SoundManager.h"
#include "gameplay/ParticleSystem.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/GameMode.h"
#include "platform/Clock.h"
#ifdef QUORVEL_COMPUTER_PLAYERS
#include "engine/EngineAIWorld.h"
#include "gameplay/ai/PlayerAIManager.h"
#endif

GameEngine& GetEngine() {
    // Deliberately never deleted: the managers live until the process ends, after SDL is gone.
    static GameEngine* engine = new GameEngine();
    return *engine;
}

GameEngine::GameEngine()
    : frontEnd_(std::make_unique<FrontEnd>()), playerStats_(std::make_unique<PlayerStats>(this)) {}

void GameEngine::SetFrontEnd(std::unique_ptr<FrontEnd> frontEnd) {
    frontEnd_ = frontEnd ? std::move(frontEnd) : std::make_unique<FrontEnd>();
}

PlayerAIManager* GameEngine::GetAIManager() const {
#ifdef QUORVEL_COMPUTER_PLAYERS
    return ai_.get();
#else
    return nullptr;
#endif
}

GameEngine::~GameEngine() {
    // An engine destroyed without Shutdown must still not leave modes listening.
    UnloadPlugins();
    soundThread_.Stop();
    for (Sprite* sprite : objects_) delete sprite;
}

bool GameEngine::Init(const platform::Services& services, int width, int height, int bitsPerPixel, int flag) {
    services_ = services;
    if (!services_.clock) services_.clock = &platform::SystemClock();
    GameClock::Instance().SetSource(*services_.clock);
    SetMessageSink(services_.messages);

    // The managers, each once, in their order; the others join here as they are built.
    if (!renderer_) renderer_ = std::make_unique<Renderer>(*this, services_, width, height, bitsPerPixel, flag != 0);
    if (!input_) input_ = std::make_unique<InputManager>(*this);
    if (!dataLoader_) dataLoader_ = std::make_unique<XMLDataLoader>(*this);
    frontEnd_->CreateGuiManager(*this);
    if (!physics_) {
        physicsWorld_ = std::make_unique<EnginePhysicsWorld>(*this);
        physics_ = std::make_unique<PhysicsEngine>(this, physicsWorld_.get());
    }
    frontEnd_->CreateGameHud(*this);
    if (!particles_) {
        particleWorld_ = std::make_unique<EngineParticleWorld>(*this);
        particles_ = std::make_unique<ParticleSystem>(this, particleWorld_.get());
    }
    if (!soundManager_) {
        soundManager_ = std::make_unique<SoundManager>(*this, services_.soundDevice, services_.oggDecoder);
    }
#ifdef QUORVEL_COMPUTER_PLAYERS
    if (!ai_) {
        aiWorld_ = std::make_unique<EngineAIWorld>(*this);
        ai_ = std::make_unique<PlayerAIManager>(this, aiWorld_.get());
    }
#endif
    frontEnd_->CreateAnnouncer(*this);

    GameClock::Instance().Update();
    SetGameState(STATE_IDLE);
    savedState_ = STATE_IDLE;
    showFps_ = false;
    showParticleCount_ = false;
    effectSprites_.fill(nullptr);
    selectedMap_.clear();
    running_ = true;
    removalPending_ = false;

    soundThread_.Start(*this);
    renderer_->Init();
    suspended_ = false;
    CreateCursorSprite();
    input_->Init(services_.input, *services_.clock);

    frontEnd_->InitAnnouncer();
    particles_->LoadTemplates();
    soundManager_->Init();  // the sound thread already runs its passes meanwhile
    frontEnd_->LoadGameTips();

    LoadGameModes(kGameModeFolder);
    dataLoader_->LoadSettings(settings_, "./data/players/init.xml");
    dataLoader_->LoadPowerUps(powerUpDefs_);
    dataLoader_->LoadPhysicDefines("./data/physics/physic_defines.xml");
    dataLoader_->ListMaps(mapFiles_);
    if (!mapFiles_.empty()) selectedMap_ = mapFiles_.front();
    SetCurrentMode("");
    frontEnd_->ShowIntro();
    LoadTimeFont();
    CreatePowerUpSprites();

    matchStartTime_ = GameClock::Instance().GetGameTime();
    // One generator for the whole process: the plug-ins share libc's rand state.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return true;
}

void GameEngine::Frame() {
    if (suspended_) return;
    // Removal pending is not cleared here: an object removed between two frames (the in-game
    // display drops the places of absent players while a match starts) would otherwise stay in
    // the list, and on screen, until something else was removed during a frame.
    GameClock& clock = GameClock::Instance();
    clock.Update();
    const std::int64_t now = clock.GetNow();
    if (firstFrame_) {
        previousSample_ = now;
        firstFrame_ = false;
    }
    // The raw clock, paused time included, so menus and the announcer animate during a pause.
    frameTime_ = static_cast<float>(now - previousSample_) * 0.001f;
    previousSample_ = now;

    if (renderer_) renderer_->RenderFrame();
    // Render, then poll input: every change is handled by its listeners before the frame goes on.
    if (input_) input_->Poll();
    frontEnd_->UpdateGui(frameTime_);
    frontEnd_->UpdateAnnouncer(frameTime_);
    // In STATE_RUNNING step the physics, the mode, the display, the particles on game time and
    // the computer players; in any other state only the confetti moves, on the raw clock.
    if (state_ == STATE_RUNNING) {
        if (physics_) physics_->Step();
        if (GameMode* mode = GetCurrentMode()) mode->Update();
        frontEnd_->UpdateHud();
        if (particles_) particles_->Update(true);
#ifdef QUORVEL_COMPUTER_PLAYERS
        if (ai_) ai_->UpdateAI();
#endif
    } else if (particles_) {
        particles_->Update(false);
    }
    if (showFps_) UpdateFpsText();
    if (showParticleCount_) UpdateParticleCountText();

    if (removalPending_) PurgeRemovedObjects();
}

void GameEngine::Shutdown() {
    ReleaseTimeFont();
    ReleasePowerUpSprites();
    // The modes go first: they may still refer to objects, and no mode hears ENGINE_QUIT.
    UnloadPlugins();
    DeleteAllObjects();
    EventDispatcher::Instance().Broadcast(GameEvent(ENGINE_QUIT));
    // The sound manager has stopped running; the thread is woken from its sleep and ends at
    // once, so it is joined rather than waited for. Then the channels and the device go, before
    // the platform pieces they play on.
    soundThread_.Stop();
#ifdef QUORVEL_COMPUTER_PLAYERS
    // The computer players (and their script's state) go before the sound, made before them.
    ai_.reset();
    aiWorld_.reset();
#endif
    soundManager_.reset();
    // The picture decoder's thread ends before the platform's loader it decodes with goes.
    if (renderer_) renderer_->GetDevice().StopDecoding();
    // The particles leave the dispatcher with the other managers that listen.
    particles_.reset();
    particleWorld_.reset();
    frontEnd_->Release();
}

void GameEngine::OnWindowActivation(bool active) {
    // Deactivation suspends first and then lets go of the input; activation resumes, restores
    // the display device and reacquires the input, in that order.
    SetSuspended(!active);
    if (active && renderer_) renderer_->RestoreDevice();
    if (!input_) return;
    if (active) {
        input_->Acquire();
    } else {
        input_->Unacquire();
    }
}

void GameEngine::Pause() {
    if (state_ != STATE_PAUSED) savedState_ = state_;
    SetGameState(STATE_PAUSED);
    GameClock::Instance().Pause();
    EventDispatcher::Instance().Broadcast(GameEvent(GAME_PAUSED));
}

void GameEngine::Resume() {
    if (state_ == STATE_PAUSED) {
        GameClock::Instance().Resume();
        SetGameState(savedState_);
    }
    EventDispatcher::Instance().Broadcast(GameEvent(GAME_RESUMED));
}

int GameEngine::GetGameTime() { return static_cast<int>(GameClock::Instance().GetGameTime()); }

std::int64_t GameEngine::GetClockNow() const { return GameClock::Instance().GetNow(); }

void GameEngine::AddObject(Sprite* sprite) {
    if (sprite) objects_.push_back(sprite);
}

void GameEngine::RemoveObject(Sprite* sprite) {
    if (!sprite) return;
    sprite->SetRemoved(true);
    removalPending_ = true;
}

void GameEngine::PurgeRemovedObjects() {
    removalPending_ = false;
    // Everyone who keeps pointers forgets the marked objects first, while all of them are still
    // alive, since forgetting one may look at its neighbours (a menu box at its items).
    for (Sprite* sprite : objects_) {
        if (!sprite->IsRemoved()) continue;
        ForgetMapSprite(sprite);
        ForgetMatchSprite(sprite);
        frontEnd_->ForgetObject(*sprite);
    }
    // Then one ordered pass: the marked objects go, the rest keep their places and order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Sprite* sprite = objects_[i];
        if (sprite->IsRemoved()) {
            if (renderer_) {
                for (const int texture : sprite->HeldTextures()) renderer_->ReleaseTexture(texture);
            }
            delete sprite;
        } else {
            objects_[kept++] = sprite;
        }
    }
    objects_.resize(kept);
}

void GameEngine::DeleteAllObjects() {
    map_ = nullptr;
    for (Sprite* sprite : objects_) frontEnd_->ForgetObject(*sprite);
    for (Sprite* sprite : objects_) delete sprite;
    objects_.clear();
    // Nothing of the engine's own may point into the deleted objects.
    effectSprites_.fill(nullptr);
    timeFont_.clear();
    powerUpTemplates_.clear();
    cursor_ = fpsText_ = particleText_ = nullptr;
    showFps_ = showParticleCount_ = false;
}
