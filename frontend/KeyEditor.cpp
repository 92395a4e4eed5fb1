#include "frontend/KeyEditor.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/media/Renderer.h"
#include "frontend/EditorKeys.h"
#include "frontend/GuiManager.h"
#include "gameplay/Map.h"
#include "interfaces/ArenaGeometry.h"
#include "interfaces/SoundId.h"

namespace {

// What a marker needs to fit: free ground this far round its middle (from its point), inside
// the screen; and what the strip says when it does not fit.
struct FitRule {
    Vec2i middle;
    std::int32_t clearance;
    const char* refusal;
};
// The arena checker's rule for a spawning ship: its turning circle about its pivot must be free.
constexpr FitRule kShipFit{kShipPivot, 44, "No ship fits here: a wall or the screen's edge is too near."};
// A power-up is drawn from its point as a 32-pixel square and wants free ground round its middle.
constexpr FitRule kPowerUpFit{{16, 16}, 20, "No power-up fits here: a wall or the screen's edge is too near."};
// An AI node's marker stands centred on its node.
constexpr std::int32_t kNodeMarkerHalf = 10;
// The editor's pictures are drawn with black as their colour key.
constexpr std::uint32_t kBlackKey = 0xFF000000;

// The arrows: one pixel at once, then after a moment (seconds) a glide that starts slow and
// speeds up to a top speed (pixels a second); a stalled frame must not throw the object across
// the arena, so no step of the glide counts for longer than the longest step.
struct GlideRule {
    float delay;
    float start;
    float gain;
    float top;
    float longestStep;
};
constexpr GlideRule kGlide{.delay = 0.25f, .start = 60.0f, .gain = 500.0f, .top = 600.0f, .longestStep = 0.1f};

// The selection's frame: a corner (a frame of its picture) at each corner of what is selected,
// this far outside it; the AI nodes' cursor is framed as a square of this size.
constexpr std::int32_t kCornerSize = 24;
constexpr std::int32_t kFrameMargin = 4;
constexpr std::int32_t kCursorSize = 24;

// The strip at the screen's edge: how much of it at least stands on the screen; its picture,
// taller than any strip shown (the rest lies beyond the edge); how far in its text starts from
// its long edges and from the screen's sides; its text, white in the small font.
struct StripLayout {
    std::int32_t least;
    std::int32_t picture;
    std::int32_t inset;
    std::int32_t side;
    std::uint32_t colour;
    std::int32_t font;
};
constexpr StripLayout kStrip{.least = 52, .picture = 200, .inset = 8, .side = 16, .colour = 0xFFFFFFFF, .font = 18};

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

// Where a nudge by `by` along one axis takes an item of that size at `at`: exactly that far,
// except that it never goes further out of the arena than it is. Inside means wholly inside, or
// for an item larger than the arena, covering it; an item partly out goes back in pixel by pixel.
std::int32_t Nudge(std::int32_t at, std::int32_t by, std::int32_t size, std::int32_t extent) {
    const std::int32_t low = std::min(0, extent - size);
    const std::int32_t high = std::max(0, extent - size);
    const std::int32_t to = at + by;
    if (by > 0 && to > high) return std::max(at, high);
    if (by < 0 && to < low) return std::min(at, low);
    return to;
}

Vec2i Nudged(const Sprite& sprite, Vec2i by) {
    const Vec2i at = sprite.GetPositionInt();
    const Vec2i size = SizeOf(sprite);
    return {Nudge(at.x, by.x, size.x, kArenaWidth), Nudge(at.y, by.y, size.y, kArenaHeight)};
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

KeyEditor::KeyEditor(GuiManager& gui, GameEngine& engine) : gui_(gui), engine_(engine), nodeCursor_(kArenaCentre) {}

void KeyEditor::Begin() {
    End();
    message_.clear();
    const GuiMode mode = gui_.GetGuiMode();
    if (IsPlaceMode(mode)) {
        // Every entry waits at the arena's centre, where the player can see it.
        for (Sprite* entry : gui_.GetPalette()) {
            const Vec2i size = SizeOf(*entry);
            entry->SetPositionInt(kArenaCentre.x - size.x / 2, kArenaCentre.y - size.y / 2);
        }
    }
    if (IsSelectMode(mode)) {
        gui_.SetFocus(nullptr);
        SelectItem(1);
    }
    if (mode == GUI_EDIT_AI_NODES) nodeCursor_ = kArenaCentre;
    for (std::size_t corner = 0; corner < frame_.size(); ++corner) {
        frame_[corner] = engine_.CreateObject({.image = kFrameImage,
                                               .textureWidth = kCornerSize * static_cast<std::int32_t>(frame_.size()),
                                               .textureHeight = kCornerSize,
                                               .frameWidth = kCornerSize,
                                               .colourKey = kBlackKey,
                                               .layer = LAYER_CURSOR,
                                               .visible = false});
        frame_[corner]->SetFrame(static_cast<std::int32_t>(corner));
    }
    // The AI nodes have their own help beside the graph.
    if (mode != GUI_EDIT_AI_NODES) {
        hintStrip_ = engine_.CreateObject({.image = kStripImage,
                                           .textureWidth = kArenaWidth,
                                           .textureHeight = kStrip.picture,
                                           .frameWidth = kArenaWidth,
                                           .position = {0, kArenaHeight - kStrip.least},
                                           .colourKey = kBlackKey,
                                           .layer = LAYER_HUD});
        hintStrip_->SetFont(kStrip.font);
    }
    UpdateOverlay();
}

KeyEditor::Selection KeyEditor::GetSelection() const {
    Selection selection;
    selection.entry = gui_.GetPaletteIndex();
    if (const Sprite* entry = gui_.ShownPaletteEntry()) selection.entryAt = entry->GetPositionInt();
    const std::vector<Sprite*> items = SelectableItems();
    const auto found = std::find(items.begin(), items.end(), Selected());
    if (found != items.end()) selection.item = static_cast<std::int32_t>(found - items.begin());
    selection.cursor = nodeCursor_;
    if (const Renderer* renderer = engine_.GetRenderer()) selection.links = renderer->GetShowLinks();
    return selection;
}

void KeyEditor::Restore(const Selection& selection) {
    const GuiMode mode = gui_.GetGuiMode();
    if (IsPlaceMode(mode)) {
        // The palette is set up at its first entry, from the same definitions.
        for (std::int32_t k = 0; k < selection.entry && gui_.GetPaletteIndex() != selection.entry; ++k) {
            gui_.CyclePalette(1);
        }
        if (Sprite* entry = gui_.ShownPaletteEntry()) entry->SetPositionInt(selection.entryAt.x, selection.entryAt.y);
    }
    if (IsSelectMode(mode) || mode == GUI_EDIT_AI_NODES) {
        const std::vector<Sprite*> items = SelectableItems();
        const bool kept = selection.item >= 0 && selection.item < static_cast<std::int32_t>(items.size());
        gui_.SetFocus(kept ? items[static_cast<std::size_t>(selection.item)] : nullptr);
    }
    if (mode == GUI_EDIT_AI_NODES) {
        nodeCursor_ = selection.cursor;
        if (Renderer* renderer = engine_.GetRenderer()) renderer->SetShowLinks(selection.links);
    }
    UpdateOverlay();
}

void KeyEditor::End() {
    for (Sprite** overlay : {&frame_[0], &frame_[1], &frame_[2], &frame_[3], &hintStrip_}) {
        if (*overlay) engine_.RemoveObject(*overlay);
        *overlay = nullptr;
    }
    stripArea_ = {};
    held_.fill(false);
    heldSeconds_ = 0.0f;
    glide_ = {};
}

void KeyEditor::Forget(const Sprite* sprite) {
    for (Sprite** overlay : {&frame_[0], &frame_[1], &frame_[2], &frame_[3], &hintStrip_}) {
        if (*overlay == sprite) *overlay = nullptr;
    }
}

bool KeyEditor::OnKey(std::uint32_t key, bool pressed, bool released) {
    const GuiMode mode = gui_.GetGuiMode();
    const EditorOp op = EditorKeyOp(mode, key);
    if (op == EditorOp::None) return false;
    // What was refused is said until the next key.
    if (pressed) {
        refusalSounded_ = false;
        message_.clear();
    }
    if (const int direction = MoveDirection(op); direction >= 0) {
        const auto slot = static_cast<std::size_t>(direction);
        if (pressed && !held_[slot]) {
            held_[slot] = true;
            const Vec2i step = Step(direction);
            Move(step.x, step.y);
        }
        if (released) held_[slot] = false;
        return true;
    }
    // Everything else acts as the key comes up.
    if (!released) return true;
    switch (op) {
        case EditorOp::PreviousEntry:
            gui_.CyclePalette(-1);
            break;
        case EditorOp::NextEntry:
            gui_.CyclePalette(1);
            break;
        case EditorOp::Place:
            if (mode == GUI_PLACE_OBJECT) gui_.PlaceMapObject();
            if (mode == GUI_PLACE_POWERUP) gui_.PlacePowerUpSpawn();
            if (mode == GUI_PLACE_SPAWN) gui_.PlaceShipSpawn();
            break;
        case EditorOp::PreviousItem:
        case EditorOp::NextItem:
            SelectItem(op == EditorOp::PreviousItem ? -1 : 1);
            break;
        case EditorOp::Delete: {
            // Nothing selected, nothing to delete: the selection is not moved onto an item either.
            if (!Selected()) break;
            if (mode == GUI_EDIT_AI_NODES) {
                gui_.DeleteAINode(gui_.GetFocus());
                break;
            }
            const std::vector<Sprite*> before = SelectableItems();
            const auto at = std::find(before.begin(), before.end(), gui_.GetFocus()) - before.begin();
            gui_.DeleteSelected();
            // The next item takes the selection, so Delete can go on removing.
            const std::vector<Sprite*> after = SelectableItems();
            if (!gui_.GetFocus() && !after.empty()) {
                gui_.SetFocus(after[std::min(static_cast<std::size_t>(at), after.size() - 1)]);
            }
            break;
        }
        case EditorOp::End:
            gui_.OnEscape();
            break;
        case EditorOp::AddOrDrop:
            if (Selected()) {
                gui_.SetFocus(nullptr);
            } else {
                gui_.AddAINodeAt(nodeCursor_.x, nodeCursor_.y);
            }
            break;
        case EditorOp::FindLinks:
            gui_.FindAILinks();
            break;
        case EditorOp::ToggleLinks:
            if (Renderer* renderer = engine_.GetRenderer()) renderer->SetShowLinks(!renderer->GetShowLinks());
            break;
        case EditorOp::SaveNodes:
            gui_.SaveAINodes();
            break;
        case EditorOp::LinkNarrower:
        case EditorOp::LinkWider:
            gui_.ChangeLinkWidth(op == EditorOp::LinkWider);
            break;
        case EditorOp::LinkShorter:
        case EditorOp::LinkLonger:
            gui_.ChangeLinkDistance(op == EditorOp::LinkLonger);
            break;
        default:
            break;
    }
    return true;
}

void KeyEditor::Move(std::int32_t dx, std::int32_t dy) {
    const GuiMode mode = gui_.GetGuiMode();
    if (IsPlaceMode(mode)) {
        // The palette entry is a cursor: it goes anywhere in the arena, and placing judges it.
        if (Sprite* entry = gui_.ShownPaletteEntry()) {
            const Vec2i to = Nudged(*entry, {dx, dy});
            entry->SetPositionInt(to.x, to.y);
        }
        return;
    }
    if (mode == GUI_EDIT_AI_NODES) {
        nodeCursor_ = {std::clamp(nodeCursor_.x + dx, 0, kArenaWidth - 1),
                       std::clamp(nodeCursor_.y + dy, 0, kArenaHeight - 1)};
        if (Sprite* node = Selected()) gui_.MoveAINode(node, nodeCursor_.x, nodeCursor_.y);
        return;
    }
    Sprite* item = Selected();
    if (!item) return;
    const Vec2i from = item->GetPositionInt();
    const Vec2i to = Nudged(*item, {dx, dy});
    if (to.x == from.x && to.y == from.y) return;
    // From free ground a marker goes only where it still fits; one that stands where it does not
    // fit (a map made by hand) may be moved out.
    if (const std::string why = PlacementProblem(*item, to); !why.empty() && PlacementProblem(*item, from).empty()) {
        Refuse(why);
        return;
    }
    item->SetPositionInt(to.x, to.y);
    if (Map* map = engine_.GetMap(); map && mode == GUI_EDIT_OBJECTS) {
        map->MoveAnimHome(item, to.x - from.x, to.y - from.y);
    }
    gui_.MarkMapEdited();
}

void KeyEditor::Update(float seconds) {
    StepGlide(seconds);
    UpdateOverlay();
}

void KeyEditor::StepGlide(float seconds) {
    if (!IsKeyEditMode(gui_.GetGuiMode())) {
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
    seconds = std::clamp(seconds, 0.0f, kGlide.longestStep);
    heldSeconds_ += seconds;
    if (heldSeconds_ < kGlide.delay) return;
    const float speed = std::min(kGlide.top, kGlide.start + kGlide.gain * (heldSeconds_ - kGlide.delay));
    glide_.x += static_cast<float>(dx) * speed * seconds;
    glide_.y += static_cast<float>(dy) * speed * seconds;
    const auto mx = static_cast<std::int32_t>(glide_.x);
    const auto my = static_cast<std::int32_t>(glide_.y);
    glide_.x -= static_cast<float>(mx);
    glide_.y -= static_cast<float>(my);
    if (mx != 0 || my != 0) Move(mx, my);
}

std::vector<Sprite*> KeyEditor::SelectableItems() const {
    Map* map = engine_.GetMap();
    switch (gui_.GetGuiMode()) {
        case GUI_EDIT_OBJECTS:
            if (!map) return {};
            return gui_.IsEditForeground() ? map->GetFgAnims() : map->GetBgAnims();
        case GUI_EDIT_POWERUPS:
            return gui_.GetPowerUpMarkers();
        case GUI_EDIT_SPAWNS:
            return gui_.GetSpawnMarkers();
        case GUI_EDIT_AI_NODES: {
            // The list holds the help text too.
            std::vector<Sprite*> nodes;
            for (Sprite* marker : gui_.GetSpawnMarkers()) {
                if (marker->GetLayer() == LAYER_SPAWN_POINT) nodes.push_back(marker);
            }
            return nodes;
        }
        default:
            return {};
    }
}

Sprite* KeyEditor::Selected() const {
    Sprite* focus = gui_.GetFocus();
    const std::vector<Sprite*> items = SelectableItems();
    return focus && std::find(items.begin(), items.end(), focus) != items.end() ? focus : nullptr;
}

void KeyEditor::SelectItem(int direction) {
    const std::vector<Sprite*> items = SelectableItems();
    const bool nodes = gui_.GetGuiMode() == GUI_EDIT_AI_NODES;
    if (items.empty()) {
        if (!nodes) gui_.SetFocus(nullptr);
        return;
    }
    const auto n = static_cast<std::int32_t>(items.size());
    const auto found = std::find(items.begin(), items.end(), gui_.GetFocus());
    std::int32_t index = 0;
    if (found == items.end()) {
        index = direction < 0 ? n - 1 : 0;
    } else {
        index = (static_cast<std::int32_t>(found - items.begin()) + (direction < 0 ? -1 : 1) + n) % n;
    }
    Sprite* item = items[static_cast<std::size_t>(index)];
    gui_.SetFocus(item);
    if (nodes) {
        const Vec2i at = item->GetPositionInt();
        nodeCursor_ = {at.x + kNodeMarkerHalf, at.y + kNodeMarkerHalf};
    }
}

std::string KeyEditor::PlacementProblem(const Sprite& marker, Vec2i at) const {
    const bool ship = marker.GetLayer() == LAYER_SPAWN_POINT && gui_.GetGuiMode() != GUI_EDIT_AI_NODES;
    const bool powerUp = marker.GetLayer() == LAYER_POWERUP;
    if (!ship && !powerUp) return {};
    const FitRule& rule = ship ? kShipFit : kPowerUpFit;
    const std::int32_t cx = at.x + rule.middle.x;
    const std::int32_t cy = at.y + rule.middle.y;
    const std::int32_t r = rule.clearance;
    const char* const blocked = rule.refusal;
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
        for (const Sprite* other : gui_.GetSpawnMarkers()) {
            if (other == &marker || other->IsRemoved()) continue;
            const Vec2i there = other->GetPositionInt();
            if (std::abs(there.x - at.x) < kShipSpawnSpacing && std::abs(there.y - at.y) < kShipSpawnSpacing) {
                return "Too near another ship spawn point: the ships would start as one.";
            }
        }
    }
    return {};
}

void KeyEditor::Say(const std::string& what) {
    message_ = what;
    UpdateOverlay();
}

void KeyEditor::Refuse(const std::string& why) {
    if (!refusalSounded_) gui_.PlaySound(SOUND_SPEC_NOAMMO);
    refusalSounded_ = true;
    Say(why);
}

void KeyEditor::UpdateOverlay() {
    const GuiMode mode = gui_.GetGuiMode();
    if (!IsKeyEditMode(mode)) return;
    Sprite* selected = Selected();
    // The frame: a corner at each corner of the selection's drawn rectangle, a little outside it.
    Vec2i at{};
    Vec2i size{};
    if (selected) {
        at = selected->GetPositionInt();
        size = SizeOf(*selected);
    } else if (mode == GUI_EDIT_AI_NODES) {
        at = {nodeCursor_.x - kCursorSize / 2, nodeCursor_.y - kCursorSize / 2};
        size = {kCursorSize, kCursorSize};
    }
    const EdgeRect frame{at.y - kFrameMargin, at.y + size.y + kFrameMargin, at.x - kFrameMargin,
                         at.x + size.x + kFrameMargin};
    const Vec2i corners[] = {{frame.left, frame.top},
                             {frame.right - kCornerSize, frame.top},
                             {frame.left, frame.bottom - kCornerSize},
                             {frame.right - kCornerSize, frame.bottom - kCornerSize}};
    for (std::size_t corner = 0; corner < frame_.size(); ++corner) {
        if (!frame_[corner]) continue;
        frame_[corner]->SetVisible(size.x > 0 && size.y > 0);
        frame_[corner]->SetPositionInt(corners[corner].x, corners[corner].y);
    }
    // The AI nodes show what a key did under their own help, which stands for the strip there.
    if (mode == GUI_EDIT_AI_NODES) gui_.ShowNodeHelp();
    if (!hintStrip_) return;
    // As tall as its lines need, so that the reason for a refusal shows whole under the keys.
    std::string text = ModeKeys(mode);
    if (!message_.empty()) text += "\n" + message_;
    const std::int32_t textWidth = kArenaWidth - 2 * kStrip.side;
    Renderer* renderer = engine_.GetRenderer();
    const std::int32_t textHeight = renderer ? renderer->TextRectHeight(text, kStrip.font, textWidth) : 0;
    const std::int32_t height = std::clamp(textHeight + 2 * kStrip.inset, kStrip.least, kStrip.picture);
    // The strip keeps out of the way of what is being edited: at the bottom, or at the top
    // while that is near the bottom. Its picture reaches past the screen's edge, so the rule on
    // its inner edge is the one that shows.
    const Sprite* edited = IsPlaceMode(mode) ? gui_.ShownPaletteEntry() : selected;
    const bool atTop = edited && edited->GetPositionInt().y + SizeOf(*edited).y > kArenaHeight - height - kStrip.least;
    stripArea_ = atTop ? EdgeRect{0, height, 0, kArenaWidth}
                       : EdgeRect{kArenaHeight - height, kArenaHeight, 0, kArenaWidth};
    hintStrip_->SetPositionInt(0, atTop ? height - kStrip.picture : stripArea_.top);
    hintStrip_->SetText(text,
                        EdgeRect{stripArea_.top + kStrip.inset, stripArea_.bottom - kStrip.inset, kStrip.side,
                                 kArenaWidth - kStrip.side},
                        kStrip.colour);
}
