// Setting a match up around the current game mode and tearing it down again.
#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "engine/media/Renderer.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/SoundId.h"
#ifdef QUORVEL_COMPUTER_PLAYERS
#include "gameplay/ai/PlayerAIManager.h"
#endif

namespace {
constexpr int kRandomCharacter = 8;
const char* const kSettingsFile = "./data/players/init.xml";
}  // namespace

void GameEngine::SetPlayerCount(int count) {
    if (GameMode* mode = GetCurrentMode()) {
        if (count < mode->GetMinPlayers()) count = mode->GetMinPlayers();
        if (count > mode->GetMaxPlayers()) count = mode->GetMaxPlayers();
    }
    playerStats_->RemoveAllPlayers();
    for (int p = 0; p < count; ++p) AddPlayer(kRandomCharacter, false);
}

void GameEngine::StartMatch() {
    GameMode* mode = GetCurrentMode();
    if (!mode) return;
    // A mode with a map of its own plays there; that map stays selected afterwards.
    if (const std::string& modeMap = mode->GetMapFile(); !modeMap.empty()) selectedMap_ = modeMap;

    // One frame puts the game tip on the display while the match loads; the announcer takes a
    // whole second's step first, so a strip still on its way is moved along before that frame.
    frontEnd_->ShowGameTip();
    frontEnd_->UpdateAnnouncer(1.0f);
    if (renderer_) renderer_->RenderFrame();
    LoadMap(selectedMap_);
    CreateEffectSprites();
    if (physics_) physics_->Reset();
    mode->StartMatch();
    frontEnd_->BuildHud(mode->GetHudFile());
    const MusicRequest music{1, 0};
    Broadcast(GameEvent(PLAY_MUSIC, &music));
    // The match stands paused behind the game tip and the start screen; the announcer resumes
    // it when that screen closes. A pause the menus left open (the main menu's strip, the
    // post-match menu) ends here first: restarted by the match's own, its stretch would count
    // as played, and the match's clock would jump past the ships' start at the first resume.
    GameClock::Instance().Resume();
    SetGameState(STATE_RUNNING);
    Pause();
#ifdef QUORVEL_COMPUTER_PLAYERS
    if (ai_) ai_->StartAI();
#endif
    if (settings_.firsttime != 0) {
        settings_.firsttime = 0;
        dataLoader_->SaveSettings(settings_, kSettingsFile);
    }
    matchStartTime_ = GameClock::Instance().GetGameTime();
}

void GameEngine::EndMatch() {
    SetGameState(STATE_IDLE);
    const SoundRequest thrustStop{0, 0, -1.0f, SOUND_THRUST};
    Broadcast(GameEvent(PLAY_SOUND, &thrustStop));
    const MusicRequest musicStop{0, 0};
    Broadcast(GameEvent(PLAY_MUSIC, &musicStop));
    if (GameMode* mode = GetCurrentMode()) mode->EndMatch();
    RemoveAllPowerUps();
    RemoveAllShips();
    ReleaseEffectSprites();
    frontEnd_->ClearHud();
    UnloadMap();
    playerStats_->ResetPlayers();
    PurgeRemovedObjects();
#ifdef QUORVEL_COMPUTER_PLAYERS
    if (ai_) ai_->ClearStates();
#endif
}

void GameEngine::RestartMatch() {
    EndMatch();
    StartMatch();
}

void GameEngine::ShowMatchResult() { frontEnd_->ShowMatchResult(); }
