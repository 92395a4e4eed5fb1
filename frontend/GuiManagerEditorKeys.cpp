// The map editor and the AI-node editor without a mouse: the arrows (or a pad's stick) move the
// palette entry, the selected item or the nodes' cursor for as long as they are held; other keys
// step through the palette and through the map's items, place, delete and end. A frame shows the
// selection and a strip at the screen's edge names the mode's keys and says why an edit was
// refused.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/media/InputManager.h"
#include "engine/media/Renderer.h"
#include "frontend/EditorKeys.h"
#include "frontend/GuiManager.h"
#include "frontend/Widget.h"
#include "gameplay/Map.h"
#include "interfaces/SoundId.h"

namespace {

constexpr std::int32_t kArenaWidth = 1024;
constexpr std::int32_t kArenaHeight = 768;
constexpr Vec2i kArenaCentre{kArenaWidth / 2, kArenaHeight / 2};

// The arena checker's rules for a spawning ship: its centre is the spawn point plus the ship's
// pivot, and its turning circle must be free; the spawn choice takes points nearer than 60 in x
// and in y for one.
constexpr std::int32_t kShipPivotX = 26;
constexpr std::int32_t kShipPivotY = 15;
constexpr std::int32_t kShipClearance = 44;
constexpr std::int32_t kSpawnApart = 60;
// A power-up is drawn from its point as a 32-pixel square and wants free ground around its middle.
constexpr std::int32_t kPowerUpHalf = 16;
constexpr std::int32_t kPowerUpClearance = 20;

// The arrows: one pixel at once, then after a moment a glide that speeds up (pixels a second).
constexpr float kGlideDelay = 0.25f;
constexpr float kGlideStart = 60.0f;
constexpr float kGlideGain = 500.0f;
constexpr float kGlideTop = 600.0f;
// A stalled frame must not throw the object across the arena.
constexpr float kLongestGlideStep = 0.1f;

constexpr std::int32_t kFrameSize = 64;  // the selection frame's picture
constexpr std::int32_t kFrameMargin = 4;
constexpr std::int32_t kCursorSize = 24;  // the AI nodes' cursor, framed
constexpr std::int32_t kNodeMarkerHalf = 10;
constexpr std::int32_t kStripHeight = 52;
constexpr std::uint32_t kBlackKey = 0xFF000000;
constexpr std::uint32_t kStripTextColour = 0xFFFFFFFF;
constexpr std::int32_t kSmallFont = 18;

const char* const kNoMapHint = "Choose a map first: CHOOSE MAP, then Enter. Changes reach the file only with SAVE MAP.";

// The direction of an arrow's operation; -1 for the others.
int MoveDirection(EditorOp op) {
    switch (op) {
        case EditorOp::MoveUp: return NAVIGATE_UP;
        case EditorOp::MoveDown: return NAVIGATE_DOWN;
        case EditorOp::MoveLeft: return NAVIGATE_LEFT;
        case EditorOp::MoveRight: return NAVIGATE_RIGHT;
        default: return -1;
    }
}

Vec2i Step(int direction) {
    switch (direction) {
        case NAVIGATE_UP: return {0, -1};
        case NAVIGATE_DOWN: return {0, 1};
        case NAVIGATE_LEFT: return {-1, 0};
        default: return {1, 0};
    }
}

// A sprite's drawn size; one drawn at no size (a scale of 0) is framed at its frame's size, so
// that the player still sees where it is.
Vec2i SizeOf(const Sprite& sprite) {
    const std::int32_t height = sprite.GetFrameHeight() > 0 ? sprite.GetFrameHeight() : sprite.GetTextureSize().y;
    const auto scaled = [](std::int32_t size, float scale) {
        return scale > 0.0f ? static_cast<std::int32_t>(static_cast<float>(size) * scale) : size;
    };
    return {scaled(sprite.GetFrameWidth(), sprite.GetScale().x), scaled(height, sprite.GetScale().y)};
}

// The place nearest to (x, y) where the whole sprite is inside the arena (its corner, when it is
// larger than the arena).
Vec2i InsideArena(const Sprite& sprite, Vec2i at) {
    const Vec2i size = SizeOf(sprite);
    return {std::clamp(at.x, 0, std::max(0, kArenaWidth - size.x)),
            std::clamp(at.y, 0, std::max(0, kArenaHeight - size.y))};
}

// The keys each mode answers to, in the words of this build.
std::string ModeKeys(GuiMode mode) {
    std::string keys;
    switch (mode) {
        case GUI_PLACE_OBJECT:
        case GUI_PLACE_POWERUP:
            keys = std::string("Arrows/stick: move   PgUp/PgDn or LB/RB: another ") +
                   (mode == GUI_PLACE_OBJECT ? "object" : "power-up") + "   Enter or A: place   Esc or B: back";
#ifdef QUORVEL_DEVELOPER
            keys += "   Mouse: move, click places";
#endif
            break;
        case GUI_PLACE_SPAWN:
            keys = "Arrows/stick: move   Enter or A: place a ship spawn point   Esc or B: back";
#ifdef QUORVEL_DEVELOPER
            keys += "   Mouse: move, click places";
#endif
            break;
        case GUI_EDIT_OBJECTS:
        case GUI_EDIT_POWERUPS:
        case GUI_EDIT_SPAWNS:
            keys = "PgUp/PgDn or LB/RB: select   Arrows/stick: move it   Delete or X: remove   Enter, Esc or B: back";
#ifdef QUORVEL_DEVELOPER
            keys += "   Mouse: click selects, drag moves";
#endif
            break;
        default:
            break;
    }
    return keys;
}

}  // namespace

void GuiManager::BeginKeyEditing() {
    EndKeyEditing();
    editorMessage_.clear();
    if (const InputManager* input = engine_.GetInputManager()) lastMouse_ = {input->GetCursorX(), input->GetCursorY()};
    if (IsPlaceMode(guiMode_)) {
        // Every entry waits at the arena's centre, where the player can see it.
        for (Sprite* entry : palette_) {
            const Vec2i size = SizeOf(*entry);
            entry->SetPositionInt(kArenaCentre.x - size.x / 2, kArenaCentre.y - size.y / 2);
        }
    }
    if (IsSelectMode(guiMode_)) {
        SetFocus(nullptr);
        SelectItem(1);
    }
    if (guiMode_ == GUI_EDIT_AI_NODES) nodeCursor_ = kArenaCentre;
    selectFrame_ = engine_.CreateObject({.image = kSelectFrameImage,
                                         .textureWidth = kFrameSize,
                                         .textureHeight = kFrameSize,
                                         .frameWidth = kFrameSize,
                                         .colourKey = kBlackKey,
                                         .layer = LAYER_CURSOR,
                                         .visible = false});
    // The AI nodes have their own help beside the graph.
    if (guiMode_ != GUI_EDIT_AI_NODES) {
        hintStrip_ = engine_.CreateObject({.image = kHintStripImage,
                                           .textureWidth = kArenaWidth,
                                           .textureHeight = kStripHeight,
                                           .frameWidth = kArenaWidth,
                                           .position = {0, kArenaHeight - kStripHeight},
                                           .colourKey = kBlackKey,
                                           .layer = LAYER_HUD});
        hintStrip_->SetFont(kSmallFont);
    }
    UpdateEditorOverlay();
}

void GuiManager::EndKeyEditing() {
    for (Sprite** overlay : {&selectFrame_, &hintStrip_}) {
        if (*overlay) engine_.RemoveObject(*overlay);
        *overlay = nullptr;
    }
    held_.fill(false);
    heldSeconds_ = 0.0f;
    glide_ = {};
}

bool GuiManager::OnEditorKey(std::uint32_t key, bool pressed, bool released) {
    const EditorOp op = EditorKeyOp(guiMode_, key);
    if (op == EditorOp::None) return false;
    if (pressed) refusalSounded_ = false;
    if (const int direction = MoveDirection(op); direction >= 0) {
        const auto slot = static_cast<std::size_t>(direction);
        if (pressed && !held_[slot]) {
            held_[slot] = true;
            const Vec2i step = Step(direction);
            MoveEdited(step.x, step.y);
        }
        if (released) held_[slot] = false;
        return true;
    }
    // Everything else acts as the key comes up.
    if (!released) return true;
    switch (op) {
        case EditorOp::PreviousEntry:
            CyclePalette(-1);
            break;
        case EditorOp::NextEntry:
            CyclePalette(1);
            break;
        case EditorOp::Place: {
            editorMessage_.clear();
            if (guiMode_ == GUI_PLACE_OBJECT) PlaceMapObject();
            if (guiMode_ == GUI_PLACE_POWERUP) PlacePowerUpSpawn();
            if (guiMode_ == GUI_PLACE_SPAWN) PlaceShipSpawn();
            break;
        }
        case EditorOp::PreviousItem:
        case EditorOp::NextItem:
            editorMessage_.clear();
            SelectItem(op == EditorOp::PreviousItem ? -1 : 1);
            break;
        case EditorOp::Delete: {
            if (guiMode_ == GUI_EDIT_AI_NODES) {
                DeleteAINode(focus_);
                break;
            }
            const std::vector<Sprite*> before = SelectableItems();
            const auto at = std::find(before.begin(), before.end(), focus_) - before.begin();
            DeleteSelected();
            // The next item takes the selection, so Delete can go on removing.
            const std::vector<Sprite*> after = SelectableItems();
            if (!focus_ && !after.empty()) {
                SetFocus(after[std::min(static_cast<std::size_t>(at), after.size() - 1)]);
            }
            break;
        }
        case EditorOp::End:
            OnEscape();
            break;
        case EditorOp::AddOrDrop: {
            const std::vector<Sprite*> nodes = SelectableItems();
            if (focus_ && std::find(nodes.begin(), nodes.end(), focus_) != nodes.end()) {
                SetFocus(nullptr);
            } else {
                AddAINodeAt(nodeCursor_.x, nodeCursor_.y);
            }
            break;
        }
        case EditorOp::FindLinks:
            FindAILinks();
            break;
        case EditorOp::ToggleLinks:
            if (Renderer* renderer = engine_.GetRenderer()) renderer->SetShowLinks(!renderer->GetShowLinks());
            break;
        case EditorOp::SaveNodes:
            SaveAINodes();
            break;
        case EditorOp::LinkNarrower:
        case EditorOp::LinkWider:
            ChangeLinkWidth(op == EditorOp::LinkWider);
            break;
        case EditorOp::LinkShorter:
        case EditorOp::LinkLonger:
            ChangeLinkDistance(op == EditorOp::LinkLonger);
            break;
        default:
            break;
    }
    return true;
}

void GuiManager::MoveEdited(std::int32_t dx, std::int32_t dy) {
    if (IsPlaceMode(guiMode_)) {
        // The palette entry is a cursor: it goes anywhere in the arena, and placing judges it.
        if (Sprite* entry = ShownPaletteEntry()) {
            const Vec2i at = entry->GetPositionInt();
            const Vec2i to = InsideArena(*entry, {at.x + dx, at.y + dy});
            entry->SetPositionInt(to.x, to.y);
        }
        return;
    }
    if (guiMode_ == GUI_EDIT_AI_NODES) {
        nodeCursor_ = {std::clamp(nodeCursor_.x + dx, 0, kArenaWidth - 1),
                       std::clamp(nodeCursor_.y + dy, 0, kArenaHeight - 1)};
        const std::vector<Sprite*> nodes = SelectableItems();
        if (focus_ && std::find(nodes.begin(), nodes.end(), focus_) != nodes.end()) {
            MoveAINode(focus_, nodeCursor_.x, nodeCursor_.y);
        }
        return;
    }
    if (!IsSelectMode(guiMode_)) return;
    const std::vector<Sprite*> items = SelectableItems();
    Sprite* item = focus_;
    if (!item || std::find(items.begin(), items.end(), item) == items.end()) return;
    const Vec2i from = item->GetPositionInt();
    const Vec2i to = InsideArena(*item, {from.x + dx, from.y + dy});
    if (to.x == from.x && to.y == from.y) return;
    // From free ground a marker goes only where it still fits; one that stands where it does not
    // fit (a map made by hand) may be moved out.
    if (const std::string why = PlacementProblem(*item, to); !why.empty() && PlacementProblem(*item, from).empty()) {
        RefuseEdit(why);
        return;
    }
    item->SetPositionInt(to.x, to.y);
    if (Map* map = engine_.GetMap(); map && guiMode_ == GUI_EDIT_OBJECTS) {
        map->MoveAnimHome(item, to.x - from.x, to.y - from.y);
    }
    MarkMapEdited();
    editorMessage_.clear();
}

void GuiManager::StepEditorGlide(float seconds) {
    if (!IsKeyEditMode(guiMode_)) {
        held_.fill(false);
        heldSeconds_ = 0.0f;
        glide_ = {};
        return;
    }
    const auto on = [this](int direction) { return held_[static_cast<std::size_t>(direction)] ? 1 : 0; };
    const int dx = on(NAVIGATE_RIGHT) - on(NAVIGATE_LEFT);
    const int dy = on(NAVIGATE_DOWN) - on(NAVIGATE_UP);
    if (dx == 0 && dy == 0) {
        heldSeconds_ = 0.0f;
        glide_ = {};
        return;
    }
    seconds = std::clamp(seconds, 0.0f, kLongestGlideStep);
    heldSeconds_ += seconds;
    if (heldSeconds_ < kGlideDelay) return;
    const float speed = std::min(kGlideTop, kGlideStart + kGlideGain * (heldSeconds_ - kGlideDelay));
    glide_.x += static_cast<float>(dx) * speed * seconds;
    glide_.y += static_cast<float>(dy) * speed * seconds;
    const auto mx = static_cast<std::int32_t>(glide_.x);
    const auto my = static_cast<std::int32_t>(glide_.y);
    glide_.x -= static_cast<float>(mx);
    glide_.y -= static_cast<float>(my);
    if (mx != 0 || my != 0) MoveEdited(mx, my);
}

std::vector<Sprite*> GuiManager::SelectableItems() const {
    Map* map = engine_.GetMap();
    switch (guiMode_) {
        case GUI_EDIT_OBJECTS:
            if (!map) return {};
            return editForeground_ ? map->GetFgAnims() : map->GetBgAnims();
        case GUI_EDIT_POWERUPS:
            return powerUpMarkers_;
        case GUI_EDIT_SPAWNS:
            return spawnMarkers_;
        case GUI_EDIT_AI_NODES: {
            // The list holds the help text too.
            std::vector<Sprite*> nodes;
            for (Sprite* marker : spawnMarkers_) {
                if (marker->GetLayer() == LAYER_SPAWN_POINT) nodes.push_back(marker);
            }
            return nodes;
        }
        default:
            return {};
    }
}

void GuiManager::SelectItem(int direction) {
    const std::vector<Sprite*> items = SelectableItems();
    if (items.empty()) {
        if (guiMode_ != GUI_EDIT_AI_NODES) SetFocus(nullptr);
        return;
    }
    const auto n = static_cast<std::int32_t>(items.size());
    const auto found = std::find(items.begin(), items.end(), focus_);
    std::int32_t index = 0;
    if (found == items.end()) {
        index = direction < 0 ? n - 1 : 0;
    } else {
        index = (static_cast<std::int32_t>(found - items.begin()) + (direction < 0 ? -1 : 1) + n) % n;
    }
    Sprite* item = items[static_cast<std::size_t>(index)];
    SetFocus(item);
    if (guiMode_ == GUI_EDIT_AI_NODES) {
        const Vec2i at = item->GetPositionInt();
        nodeCursor_ = {at.x + kNodeMarkerHalf, at.y + kNodeMarkerHalf};
    }
}

std::string GuiManager::PlacementProblem(const Sprite& marker, Vec2i at) const {
    const bool ship = marker.GetLayer() == LAYER_SPAWN_POINT && guiMode_ != GUI_EDIT_AI_NODES;
    const bool powerUp = marker.GetLayer() == LAYER_POWERUP;
    if (!ship && !powerUp) return {};
    const std::int32_t cx = at.x + (ship ? kShipPivotX : kPowerUpHalf);
    const std::int32_t cy = at.y + (ship ? kShipPivotY : kPowerUpHalf);
    const std::int32_t r = ship ? kShipClearance : kPowerUpClearance;
    const char* const blocked = ship ? "No ship fits here: a wall or the screen's edge is too near."
                                     : "No power-up fits here: a wall or the screen's edge is too near.";
    if (cx - r < 0 || cy - r < 0 || cx + r >= kArenaWidth || cy + r >= kArenaHeight) return blocked;
    if (const Renderer* renderer = engine_.GetRenderer()) {
        const CollisionMask& mask = renderer->GetMask();
        for (std::int32_t y = cy - r; y <= cy + r; ++y) {
            for (std::int32_t x = cx - r; x <= cx + r; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && mask.IsObstacle(x, y)) return blocked;
            }
        }
    }
    if (ship) {
        for (const Sprite* other : spawnMarkers_) {
            if (other == &marker || other->IsRemoved()) continue;
            const Vec2i there = other->GetPositionInt();
            if (std::abs(there.x - at.x) < kSpawnApart && std::abs(there.y - at.y) < kSpawnApart) {
                return "Too near another ship spawn point: the ships would start as one.";
            }
        }
    }
    return {};
}

void GuiManager::RefuseEdit(const std::string& why) {
    editorMessage_ = why;
    if (!refusalSounded_) PlaySound(SOUND_SPEC_NOAMMO);
    refusalSounded_ = true;
    UpdateEditorOverlay();
}

void GuiManager::UpdateEditorOverlay() {
    if (!IsKeyEditMode(guiMode_)) return;
    const std::vector<Sprite*> items = SelectableItems();
    Sprite* selected = focus_ && std::find(items.begin(), items.end(), focus_) != items.end() ? focus_ : nullptr;
    if (selectFrame_) {
        Vec2i at{};
        Vec2i size{};
        if (selected) {
            at = selected->GetPositionInt();
            size = SizeOf(*selected);
        } else if (guiMode_ == GUI_EDIT_AI_NODES) {
            at = {nodeCursor_.x - kCursorSize / 2, nodeCursor_.y - kCursorSize / 2};
            size = {kCursorSize, kCursorSize};
        }
        selectFrame_->SetVisible(size.x > 0 && size.y > 0);
        selectFrame_->SetPositionInt(at.x - kFrameMargin, at.y - kFrameMargin);
        selectFrame_->SetScale(static_cast<float>(size.x + 2 * kFrameMargin) / kFrameSize,
                               static_cast<float>(size.y + 2 * kFrameMargin) / kFrameSize);
    }
    if (hintStrip_) {
        // The strip keeps out of the way of what is being edited: at the bottom, or at the top
        // while that is near the bottom.
        const Sprite* edited = IsPlaceMode(guiMode_) ? ShownPaletteEntry() : selected;
        std::int32_t y = kArenaHeight - kStripHeight;
        if (edited && edited->GetPositionInt().y + SizeOf(*edited).y > kArenaHeight - 2 * kStripHeight) y = 0;
        hintStrip_->SetPositionInt(0, y);
        std::string text = ModeKeys(guiMode_);
        if (!editorMessage_.empty()) text += "\n" + editorMessage_;
        hintStrip_->SetText(text, EdgeRect{y + 8, y + kStripHeight, 16, kArenaWidth - 16}, kStripTextColour);
    }
}

void GuiManager::ShowEditorHint() {
    Map* map = engine_.GetMap();
    if (!map || !screenRoot_) return;
    for (Widget* item : screenRoot_->GetChildren()) {
        if (item->GetText() != kNoMapHint) continue;
        item->SetText("Editing \"" + map->GetName() +
                          "\". Up/Down or the stick: a task; Enter or A opens it. SAVE MAP writes "
                          "the file.",
                      item->GetTextRect(), item->GetTextColour());
    }
}
