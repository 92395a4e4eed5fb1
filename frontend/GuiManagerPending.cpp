// The entry points of the screens still to come: the options, the mode and player-count lists,
// the character and level selection, the map editor and the AI-node editor. The buttons, keys
// and flow already call them; until a screen is built, its loader shows what its menu file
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

// --- The map editor ---

void GuiManager::LeaveEditMode() { guiMode_ = GUI_MENU; }
void GuiManager::ShowPowerUpMarkers() {}
void GuiManager::LoadPowerUpPalette() {}
void GuiManager::ShowSpawnMarkers() {}
void GuiManager::CreateSpawnCursor() {}
void GuiManager::LoadObjectPalette() {}
void GuiManager::ApplyMapDetails() {}
void GuiManager::SaveMap() {}
void GuiManager::PlaceMapObject() {}
void GuiManager::PlacePowerUpSpawn() {}
void GuiManager::PlaceShipSpawn() {}
void GuiManager::CyclePalette(int /*direction*/) {}
void GuiManager::DeleteSelected() {}
void GuiManager::MovePaletteObject(std::int32_t /*x*/, std::int32_t /*y*/) {}

// --- The AI-node editor ---

void GuiManager::EditAINodeLinks() {}
void GuiManager::ChangeLinkWidth(bool /*wider*/) {}
void GuiManager::ChangeLinkDistance(bool /*longer*/) {}
void GuiManager::DeleteAINode(Sprite* /*marker*/) {}
void GuiManager::FindAILinks() {}
void GuiManager::SaveAINodes() {}
void GuiManager::AddAINode() {}
void GuiManager::MoveAINode(Sprite* /*marker*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
