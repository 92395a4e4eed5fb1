// Setting a match up around the current game mode and tearing it down again.
#include "engine/GameEngine.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/GameMode.h"

namespace {
constexpr int kRandomCharacter = 8;
}  // namespace

void GameEngine::SetPlayerCount(int count) {
    if (GameMode* mode = GetCurrentMode()) {
        if (count < mode->GetMinPlayers()) count = mode->GetMinPlayers();
        if (count > mode->GetMaxPlayers()) count = mode->GetMaxPlayers();
    }
    playerStats_->RemoveAllPlayers();
    for (int p = 0; p < count; ++p) AddPlayer(kRandomCharacter, false);
}
