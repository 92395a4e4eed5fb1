// The entry points of the screens still to come: the options, the mode and player-count lists,
// the character and level selection. The buttons, keys and flow already call them; until a screen is built, its loader shows what its menu file
// gives (a file that is not there leaves one line in the game log and the screen's way back)
// and its other steps do nothing. Each concern's own file takes its block over.
#include "frontend/GuiManager.h"

// --- Options: control rebinding, volume and reset ---

void GuiManager::LoadOptionsScreen(const std::string& path) { LoadScreen(path); }
void GuiManager::BeginRebind() {}
void GuiManager::ConfigureControls(const InputEvent& /*input*/, int /*kind*/) { capturePending_ = false; }
void GuiManager::ChangeVolume(bool /*up*/) {}
void GuiManager::ShowResetConfirm(bool show) { resetConfirmShown_ = show; }
void GuiManager::ResetProgress() {}

// --- The mode and player-count lists ---

void GuiManager::LoadModeScreen(const std::string& path) { LoadScreen(path); }
void GuiManager::LoadPlayerCountScreen(const std::string& path) { LoadScreen(path); }

// --- Character selection ---

void GuiManager::BeginCharacterChoice() {}
void GuiManager::ChooseCharacter(std::int32_t /*action*/) {}
void GuiManager::ShowCharacterPreview() {}

// --- Level selection ---

void GuiManager::NavigateLevels(bool /*previous*/) {}
void GuiManager::ChooseLevel() {}
void GuiManager::CloseLevelSelect() { levelSelectOpen_ = false; }
