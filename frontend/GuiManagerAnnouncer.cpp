// The menus' requests to the announcer: the start and end screens of a match and the resting
// strip of the main menu.
#include "engine/GameEngine.h"
#include "frontend/GuiManager.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"

namespace {

// A screen request: the announcer strip slides in from the right edge to rest beside the middle
// of the screen; a key may end the screen.
AnnounceRequest ScreenRequest(const std::string& screenFile, bool startScreen) {
    return AnnounceRequest{.startX = 1024,
                           .startY = 200,
                           .targetX = 600,
                           .targetY = 200,
                           .speed = 600.0f,
                           .screenFile = screenFile,
                           .stripKind = 1,
                           .isStartScreen = static_cast<std::uint8_t>(startScreen ? 1 : 0),
                           .skippable = 1};
}

}  // namespace

void GuiManager::PostStartAnnouncer() {
    whatEscapeDoes_ = 0;
    GameMode* mode = engine_.GetCurrentMode();
    if (!mode) return;
    const AnnounceRequest request = ScreenRequest(mode->GetStartScreen(), true);
    engine_.Broadcast(GameEvent(ANNOUNCER_SHOW, &request));
}

void GuiManager::PostEndAnnouncer() {
    whatEscapeDoes_ = 0;
    GameMode* mode = engine_.GetCurrentMode();
    if (!mode || mode->GetEndScreen().empty()) return;
    const AnnounceRequest request = ScreenRequest(mode->GetEndScreen(), false);
    engine_.Broadcast(GameEvent(ANNOUNCER_SHOW, &request));
}

void GuiManager::PostAnnouncerStrip(bool strip) {
    // The button strip stands still where it is shown: start and target are the same place.
    const AnnounceRequest request{.startX = 600, .startY = 200, .targetX = 600, .targetY = 200, .speed = 0.0f};
    engine_.Broadcast(GameEvent(strip ? ANNOUNCER_STRIP : ANNOUNCER_HIDE, &request));
}
