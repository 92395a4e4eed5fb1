// The entry points of the screens still to come: the map editor and the AI-node editor. The
// buttons, keys and flow already call them; until a screen is built, its loader shows what its menu file
// gives (a file that is not there leaves one line in the game log and the screen's way back)
// and its other steps do nothing. Each concern's own file takes its block over.
#include "frontend/GuiManager.h"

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
