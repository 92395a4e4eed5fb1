// The map editor: the palettes, the ship and power-up spawn markers, placing and deleting, the
// map's details and saving. The scene shows the loaded map with whatever the current edit mode
// put over it; the lists only point into the engine's object list.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "common/GameLog.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/InputManager.h"
#include "engine/media/Renderer.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/TextBox.h"
#include "frontend/Widget.h"
#include "gameplay/Map.h"
#include "gameplay/PowerUp.h"
#include "interfaces/ArenaGeometry.h"

namespace {

constexpr std::int32_t kMarkerSize = 20;
constexpr std::uint32_t kBlackKey = 0xFF000000;
constexpr std::uint32_t kOpaque = 0xFF000000;
// What waits to be placed is drawn see-through, so that it is told apart from what is placed,
// which is drawn whole (a copy takes no colour from its entry).
constexpr std::uint32_t kWaitingAlpha = 0x90;

void ShowWaiting(Sprite& entry) { entry.SetColour((entry.GetColour() & ~kOpaque) | (kWaitingAlpha << 24)); }

// "(x, y)": where the strip says something was placed.
std::string Where(const Sprite& placed) {
    const Vec2i at = placed.GetPositionInt();
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}
// Where the save question's file puts the map's name.
const char* const kMapNameMark = "{map}";

// Whatever the entry is, a copy stands where it stands and looks as it looks.
SpriteDef CopyOf(const Sprite& entry, SpriteLayer layer) {
    const Vec2i size = entry.GetTextureSize();
    return SpriteDef{.image = entry.GetName(),
                     .textureWidth = size.x,
                     .textureHeight = size.y,
                     .frameWidth = entry.GetFrameWidth(),
                     .fps = entry.GetFps(),
                     .position = entry.GetPositionInt(),
                     .pivot = entry.GetPivot(),
                     .scale = entry.GetScale(),
                     .colourKey = entry.GetColourKey(),
                     .layer = layer};
}

// The first entry with the sprite's object id goes from the list; false when there is none.
bool EraseById(std::vector<Sprite*>& list, const Sprite* sprite) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [sprite](const Sprite* entry) { return entry->GetId() == sprite->GetId(); });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

// --- modes ---

void GuiManager::LeaveEditMode() {
    keyEditor_.End();
    switch (guiMode_) {
        case GUI_EDIT_OBJECTS:
        case GUI_PLACE_OBJECT:
            RemoveEditorSprites(palette_);
            break;
        case GUI_EDIT_POWERUPS:
        case GUI_PLACE_POWERUP:
            StorePowerUpMarkers();
            break;
        case GUI_EDIT_SPAWNS:
        case GUI_PLACE_SPAWN:
            StoreSpawnMarkers();
            break;
        case GUI_EDIT_AI_NODES:
            ClearNodeMarkers();
            // The links are part of the nodes' display: left on, they would stand over the
            // editor's menus and, once another map is chosen, show the last one's graph over it.
            if (Renderer* renderer = engine_.GetRenderer()) renderer->SetShowLinks(false);
            break;
        default:
            break;
    }
    guiMode_ = GUI_MENU;
}

void GuiManager::EnterEditMode(GuiMode mode) {
    LeaveEditMode();
    guiMode_ = mode;
#ifdef QUORVEL_DEVELOPER
    // The palette follows the mouse only once it moves: a mouse at rest leaves it to the keys.
    if (const InputManager* input = engine_.GetInputManager()) lastMouse_ = {input->GetCursorX(), input->GetCursorY()};
#endif
}

void GuiManager::RemoveEditorSprites(std::vector<Sprite*>& sprites) {
    for (Sprite* sprite : sprites) {
        if (focus_ == sprite) focus_ = nullptr;
        engine_.RemoveObject(sprite);
    }
    sprites.clear();
}

Sprite* GuiManager::MakeSpawnMarker(std::int32_t x, std::int32_t y) {
    return engine_.CreateObject({.image = kSpawnMarkerImage,
                                 .textureWidth = kMarkerSize,
                                 .textureHeight = kMarkerSize,
                                 .frameWidth = kMarkerSize,
                                 .position = {x, y},
                                 .colourKey = kBlackKey,
                                 .layer = LAYER_SPAWN_POINT});
}

// --- ship spawn points ---

void GuiManager::ShowSpawnMarkers() {
    // Markers left by a mode that was never left would otherwise stay in the scene for good.
    RemoveEditorSprites(spawnMarkers_);
    Map* map = engine_.GetMap();
    if (!map) return;
    for (const Vec2i point : map->GetShipSpawns()) spawnMarkers_.push_back(MakeSpawnMarker(point.x, point.y));
}

void GuiManager::StoreSpawnMarkers() {
    if (Map* map = engine_.GetMap()) {
        map->GetShipSpawns().clear();
        for (const Sprite* marker : spawnMarkers_) {
            const Vec2i at = marker->GetPositionInt();
            map->AddShipSpawn(at.x, at.y);
        }
    }
    RemoveEditorSprites(spawnMarkers_);
    RemoveEditorSprites(palette_);
}

// --- power-up spawn points ---

void GuiManager::ShowPowerUpMarkers() {
    RemoveEditorSprites(powerUpMarkers_);
    unshownPowerUpSpawns_.clear();
    Map* map = engine_.GetMap();
    if (!map) return;
    for (Sprite* powerUp : map->GetPowerUps()) engine_.RemoveObject(powerUp);
    map->GetPowerUps().clear();
    // Copied: spawning a marker marks its record occupied.
    const std::vector<PowerUpSpawn> records = map->GetPowerUpSpawns();
    for (const PowerUpSpawn& record : records) {
        PowerUp* marker = engine_.SpawnPowerUp(record.bonusType, record.x, record.y, 1.0f, 1.0f, record.id);
        if (!marker) {
            // No picture to show it by; it is put back as it was when the markers are stored.
            WriteGameLog("Power-up spawn point without a power-up definition kept unshown: type " +
                         std::to_string(record.bonusType));
            unshownPowerUpSpawns_.push_back(record);
            continue;
        }
        marker->SetFadingIn(false);
        marker->SetFadeInTime(0.0f);
        marker->SetColour(marker->GetColour() | kOpaque);
        powerUpMarkers_.push_back(marker);
    }
}

void GuiManager::StorePowerUpMarkers() {
    if (Map* map = engine_.GetMap()) {
        map->GetPowerUpSpawns().clear();
        for (Sprite* sprite : powerUpMarkers_) {
            auto* marker = dynamic_cast<PowerUp*>(sprite);
            if (!marker) continue;
            const Vec2i at = marker->GetPositionInt();
            map->AddPowerUpSpawn(PowerUpSpawn{.bonusType = marker->GetBonusType(), .x = at.x, .y = at.y});
        }
        for (PowerUpSpawn record : unshownPowerUpSpawns_) {
            record.occupied = 0;
            map->AddPowerUpSpawn(record);
        }
        map->GetPowerUps().clear();
    }
    unshownPowerUpSpawns_.clear();
    RemoveEditorSprites(powerUpMarkers_);
    RemoveEditorSprites(palette_);
}

// --- palettes ---

void GuiManager::LoadObjectPalette() {
    RemoveEditorSprites(palette_);
    paletteIndex_ = 0;
    if (XMLDataLoader* loader = engine_.GetDataLoader()) loader->LoadMapObjects(palette_);
    for (Sprite* entry : palette_) {
        entry->SetVisible(false);
        ShowWaiting(*entry);
    }
    if (!palette_.empty()) palette_.front()->SetVisible(true);
}

void GuiManager::LoadPowerUpPalette() {
    RemoveEditorSprites(palette_);
    paletteIndex_ = 0;
    // The definitions are in ascending order of bonus type.
    for (const auto& [bonusType, def] : engine_.GetPowerUpDefs()) {
        if (def.image.empty()) continue;
        auto* entry = engine_.CreateObject<PowerUp>({.image = def.image,
                                                     .textureWidth = def.width,
                                                     .textureHeight = def.height,
                                                     .frameWidth = def.framewidth,
                                                     .colourKey = kBlackKey,
                                                     .layer = LAYER_POWERUP,
                                                     .visible = false});
        entry->SetFadingIn(false);
        ShowWaiting(*entry);
        entry->SetBonusType(bonusType);
        palette_.push_back(entry);
    }
    if (!palette_.empty()) palette_.front()->SetVisible(true);
}

void GuiManager::CreateSpawnCursor() {
    RemoveEditorSprites(palette_);
    paletteIndex_ = 0;
    Sprite* cursor = MakeSpawnMarker(0, 0);
    ShowWaiting(*cursor);
    palette_.push_back(cursor);
}

Sprite* GuiManager::ShownPaletteEntry() const {
    if (paletteIndex_ < 0 || paletteIndex_ >= static_cast<std::int32_t>(palette_.size())) return nullptr;
    return palette_[static_cast<std::size_t>(paletteIndex_)];
}

void GuiManager::CyclePalette(int direction) {
    // 0 and 1 both step forward, as the arrows did; a negative direction steps back. An empty
    // palette has nothing to step to.
    if (palette_.empty()) return;
    const auto size = static_cast<std::int32_t>(palette_.size());
    const Sprite* shown = ShownPaletteEntry();
    // The next entry stands where the shown one stood, centre on centre.
    const Vec2i centre = shown ? Vec2i{shown->GetPositionInt().x + shown->GetFrameWidth() / 2,
                                       shown->GetPositionInt().y + shown->GetTextureSize().y / 2}
                               : kArenaCentre;
    if (shown) palette_[static_cast<std::size_t>(paletteIndex_)]->SetVisible(false);
    const std::int32_t from = std::clamp(paletteIndex_, -1, size);
    paletteIndex_ = direction < 0 ? (from - 1 + size) % size : (from + 1) % size;
    Sprite* next = palette_[static_cast<std::size_t>(paletteIndex_)];
    next->SetVisible(true);
    next->SetPositionInt(centre.x - next->GetFrameWidth() / 2, centre.y - next->GetTextureSize().y / 2);
}

void GuiManager::MovePaletteObject(std::int32_t x, std::int32_t y) {
    if (Sprite* shown = ShownPaletteEntry()) shown->SetPositionInt(x, y);
}

// --- placing ---

void GuiManager::PlaceMapObject() {
    const Sprite* entry = ShownPaletteEntry();
    Map* map = engine_.GetMap();
    if (!entry || !map) return;
    if (editForeground_) {
        map->AddFgAnim(engine_.CreateObject(CopyOf(*entry, LAYER_FG_ANIM)));
    } else {
        map->AddBgAnim(engine_.CreateObject(CopyOf(*entry, LAYER_BG_ANIM)));
    }
    MarkMapEdited();
    keyEditor_.Say("Placed " + std::filesystem::path(entry->GetName()).stem().string() + " at " + Where(*entry) +
                   (editForeground_ ? ", in front of the ships." : ", behind the ships."));
}

void GuiManager::PlacePowerUpSpawn() {
    auto* entry = dynamic_cast<PowerUp*>(ShownPaletteEntry());
    if (!entry) return;
    if (const std::string why = keyEditor_.PlacementProblem(*entry, entry->GetPositionInt()); !why.empty()) {
        keyEditor_.Refuse(why);
        return;
    }
    auto* marker = engine_.CreateObject<PowerUp>(CopyOf(*entry, LAYER_POWERUP));
    marker->SetBonusType(entry->GetBonusType());
    powerUpMarkers_.push_back(marker);
    MarkMapEdited();
    keyEditor_.Say("Placed a power-up at " + Where(*marker) + ".");
}

void GuiManager::PlaceShipSpawn() {
    const Sprite* entry = ShownPaletteEntry();
    if (!entry) return;
    // A spawn point where no ship fits would make a map no match can be played on.
    if (const std::string why = keyEditor_.PlacementProblem(*entry, entry->GetPositionInt()); !why.empty()) {
        keyEditor_.Refuse(why);
        return;
    }
    spawnMarkers_.push_back(engine_.CreateObject(CopyOf(*entry, LAYER_SPAWN_POINT)));
    MarkMapEdited();
    keyEditor_.Say("Placed ship spawn point " + std::to_string(spawnMarkers_.size()) + " at " + Where(*entry) + ".");
}

// --- deleting ---

void GuiManager::DeleteSelected() {
    Sprite* selected = focus_;
    if (!selected) return;
    bool taken = false;
    switch (selected->GetLayer()) {
        case LAYER_FG_ANIM:
            // Only the map's own animations: a palette entry shares the layer.
            if (Map* map = engine_.GetMap(); map && map->FindFgAnim(selected) != -1) {
                map->RemoveFgAnim(selected);
                taken = true;
            }
            break;
        case LAYER_BG_ANIM:
            // Backdrop objects go as the foreground ones do: the editor can place them, so it
            // can take them away.
            if (Map* map = engine_.GetMap(); map && map->FindBgAnim(selected) != -1) {
                map->RemoveBgAnim(selected);
                taken = true;
            }
            break;
        case LAYER_POWERUP:
            taken = EraseById(powerUpMarkers_, selected);
            break;
        case LAYER_SPAWN_POINT:
            if (spawnMarkers_.size() <= kSpawnPointsNeeded &&
                std::find(spawnMarkers_.begin(), spawnMarkers_.end(), selected) != spawnMarkers_.end()) {
                keyEditor_.Refuse("A map keeps at least " + std::to_string(kSpawnPointsNeeded) +
                                  " ship spawn points: move this one instead.");
                return;
            }
            taken = EraseById(spawnMarkers_, selected);
            break;
        default:
            break;
    }
    if (!taken) return;
    engine_.RemoveObject(selected);
    SetFocus(nullptr);
    MarkMapEdited();
}

// --- details and saving ---

std::optional<GuiManager::MapDetails> GuiManager::TypedDetails() const {
    Map* map = engine_.GetMap();
    if (!screenRoot_ || screenRoot_->GetUniqueType() != UNIQUE_BOX_MAP_DETAILS || !map) return std::nullopt;
    MapDetails details{map->GetName(), map->GetDescription()};
    for (Widget* child : screenRoot_->GetChildren()) {
        const TextBox* field = TextBox::From(child);
        if (!field) continue;
        if (field->GetBoxType() == TEXT_BOX_MAP_NAME) details.name = field->GetText();
        if (field->GetBoxType() == TEXT_BOX_MAP_DESCRIPTION) details.description = field->GetText();
    }
    return details;
}

void GuiManager::KeepTypedDetails() {
    const std::optional<MapDetails> typed = TypedDetails();
    if (!typed) return;
    Map* map = engine_.GetMap();
    const bool own = map->GetName() == typed->name && map->GetDescription() == typed->description;
    detailsTyped_ = own ? std::nullopt : typed;
}

void GuiManager::ApplyDetails(const MapDetails& details) {
    Map* map = engine_.GetMap();
    if (!map || (map->GetName() == details.name && map->GetDescription() == details.description)) return;
    map->SetName(details.name);
    map->SetDescription(details.description);
    MarkMapEdited();
}

void GuiManager::ApplyMapDetails() {
    if (const std::optional<MapDetails> typed = TypedDetails()) ApplyDetails(*typed);
}

bool GuiManager::SaveMap() {
    Map* map = engine_.GetMap();
    if (!map) {
        WriteGameLog("Map not saved: no map is loaded");
        ShowHint(kChooseMapFirst);
        return false;
    }
    XMLDataLoader* loader = engine_.GetDataLoader();
    std::string file;
    XMLDataLoader::MapXmlPath(map->Sprite::GetName(), file);
    if (!loader || !loader->SaveMap(map)) {
        ShowHint(NotSavedHint(file));
        return false;
    }
    mapEdited_ = false;
    ShowHint("Saved " + ShownPath(file));
    return true;
}

std::string GuiManager::ShownPath(const std::string& path) { return path.rfind("./", 0) == 0 ? path.substr(2) : path; }

std::string GuiManager::NotSavedHint(const std::string& path) {
    return "Not saved: " + ShownPath(path) + " could not be written (logs/XMLParserLog.txt says why).";
}

// --- the question before unsaved edits are lost ---

bool GuiManager::HasUnsavedMapEdits() const {
    Map* map = engine_.GetMap();
    if (!map) return false;
    // Words typed into the details and not applied: on their screen, or kept from it.
    const std::optional<MapDetails> shown = TypedDetails();
    const std::optional<MapDetails>& typed = shown ? shown : detailsTyped_;
    const bool detailsTyped =
        typed && (typed->name != map->GetName() || typed->description != map->GetDescription());
    return mapEdited_ || nodesEdited_ || detailsTyped;
}

GuiManager::EditorPlace GuiManager::WhereThePlayerIs() const {
    EditorPlace place{.screen = menuFile_, .mode = guiMode_};
    if (EntryActionOf(guiMode_, editForeground_) != BUTTON_NONE) {
        place.selection = keyEditor_.GetSelection();
    } else if (screenRoot_) {
        const std::vector<Widget*>& items = screenRoot_->GetChildren();
        const auto focused = std::find(items.begin(), items.end(), focus_);
        if (focused != items.end()) place.focusItem = static_cast<std::int32_t>(focused - items.begin());
    }
    return place;
}

void GuiManager::ReturnTo(const EditorPlace& place) {
    ClearScreen();
    // The screen as the player left it; an edit mode is entered from it as its button enters it.
    if (place.screen == kEditorMainScreen) {
        ShowEditorScreen();
    } else if (!LoadScreen(place.screen)) {
        ShowEditorScreen();
        return;
    }
    const std::int32_t entry = EntryActionOf(place.mode, editForeground_);
    if (entry != BUTTON_NONE) {
        RunAction(entry);
        keyEditor_.Restore(place.selection);
        return;
    }
    if (!screenRoot_) return;
    const std::vector<Widget*>& items = screenRoot_->GetChildren();
    if (place.focusItem >= 0 && place.focusItem < static_cast<std::int32_t>(items.size())) {
        // Part of the screen's making: no change sound.
        building_ = true;
        SetFocus(items[static_cast<std::size_t>(place.focusItem)]);
        building_ = false;
    }
}

bool GuiManager::AskToSaveFirst(std::int32_t action) {
    if (!HasUnsavedMapEdits() || engine_.GetGameState() != STATE_EDITING) return false;
    const EditorPlace here = WhereThePlayerIs();
    // A mode's markers reach the map only when they are stored; SAVE must find them there.
    LeaveEditMode();
    UnhighlightFocused();
    ClearScreen();
    // The question stands only as long as its screen: clearing the screen ends it.
    leavingBy_ = action;
    askedFrom_ = here;
    // Without its screen there is no asking: the player stays where they were, and with them the
    // edits.
    if (!LoadScreen(kSaveQuestionScreen, kMapNameMark, engine_.GetMap()->GetName())) {
        leavingBy_ = BUTTON_NONE;
        ReturnTo(here);
    }
    return true;
}

void GuiManager::AnswerSaveQuestion(std::int32_t answer) {
    const std::int32_t leaving = leavingBy_;
    // An answer without a question asked is no way out of anything.
    if (leaving == BUTTON_NONE) return;
    if (answer == BUTTON_KEEP_EDITING) {
        ReturnTo(askedFrom_);
        return;
    }
    if (answer == BUTTON_SAVE_CHANGES) {
        if (detailsTyped_) ApplyDetails(*std::exchange(detailsTyped_, std::nullopt));
        // Not written: the edits are still only here, and so are the question and the player,
        // its hint line saying why.
        if (mapEdited_ && !SaveMap()) return;
        if (nodesEdited_ && !SaveAINodes()) return;
    } else {
        // The map as its file holds it, so that nothing discarded lingers on screen; the graph is
        // read from its file when it is next wanted.
        if (const Map* map = engine_.GetMap()) {
            const std::string path = map->Sprite::GetName();
            engine_.UnloadMap();
            engine_.LoadMap(path);
        }
        ForgetEdits();
        aiStartedForMap_ = false;
    }
    leavingBy_ = BUTTON_NONE;
    RunAction(leaving);
}

bool GuiManager::AskBeforeClosing() {
    if (IsSaveQuestionShown() || !HasUnsavedMapEdits() || engine_.GetGameState() != STATE_EDITING) return false;
    AskToSaveFirst(BUTTON_QUIT);
    return IsSaveQuestionShown();
}

// --- the editor's main screen and its hint line ---

void GuiManager::ShowEditorScreen(std::int32_t focusAction) {
    if (!LoadScreen(kEditorMainScreen) || !screenRoot_) return;
    if (Map* map = engine_.GetMap()) {
        ShowHint(std::string("Editing \"") + kMapNameMark +
                     "\". Up/Down or the stick: a task; Enter or A opens it. SAVE MAP writes the file.",
                 kMapNameMark, map->GetName());
    }
    for (Widget* item : screenRoot_->GetChildren()) {
        MenuButton* button = MenuButton::From(item);
        if (!button || focusAction == BUTTON_NONE || button->GetAction() != focusAction) continue;
        // Part of the screen's making: no change sound.
        building_ = true;
        SetFocus(button);
        building_ = false;
        break;
    }
}

void GuiManager::SayWhetherFull() {
    const TextBox* box = TextBox::From(focus_);
    if (!box || !box->IsFull()) {
        ShowHint(std::string());
        return;
    }
    const char* what = box->GetBoxType() == TEXT_BOX_MAP_NAME          ? "name"
                       : box->GetBoxType() == TEXT_BOX_MAP_DESCRIPTION ? "description"
                                                                        : "box";
    ShowHint(std::string("The ") + what + " is full: " + std::to_string(box->GetMaxLength()) +
             " characters at most. Backspace erases.");
}
