/*
 * Sorts the GUI modes into placing, selecting and AI-node modes, and turns a key into an editor
 * operation according to that kind. The arrows move in every key edit mode. Place modes then read
 * Enter and the page keys as palette steps. Select and AI-node modes step through items and
 * delete. Only the AI-node mode reaches the link and save keys. EditorPadKey gives the key a pad
 * button stands for, so pad input can be passed through the same key rules.
 */
#include "frontend/EditorKeys.h"

#include "frontend/MenuKeys.h"
#include "interfaces/InputCodes.h"

bool IsPlaceMode(GuiMode mode) {
    return mode == GUI_PLACE_OBJECT || mode == GUI_PLACE_POWERUP || mode == GUI_PLACE_SPAWN;
}

bool IsSelectMode(GuiMode mode) {
    return mode == GUI_EDIT_OBJECTS || mode == GUI_EDIT_POWERUPS || mode == GUI_EDIT_SPAWNS;
}

bool IsKeyEditMode(GuiMode mode) { return IsPlaceMode(mode) || IsSelectMode(mode) || mode == GUI_EDIT_AI_NODES; }

namespace {

EditorOp MoveOp(std::uint32_t key) {
    switch (key) {
        case KEY_LEFT: return EditorOp::MoveLeft;
        case KEY_RIGHT: return EditorOp::MoveRight;
        case KEY_UP: return EditorOp::MoveUp;
        case KEY_DOWN: return EditorOp::MoveDown;
        default: return EditorOp::None;
    }
}

// Space and numpad Enter count as Enter wherever Enter is read.
bool IsEnter(std::uint32_t key) { return key == KEY_ENTER || key == KEY_NUMPAD_ENTER || key == KEY_SPACE; }

}  // namespace

EditorOp EditorKeyOp(GuiMode mode, std::uint32_t key) {
    if (!IsKeyEditMode(mode)) return EditorOp::None;
    // The arrows are checked before any mode rule, so they move in all three kinds of mode.
    if (const EditorOp move = MoveOp(key); move != EditorOp::None) return move;
    if (IsPlaceMode(mode)) {
        if (IsEnter(key)) return EditorOp::Place;
        if (key == KEY_PAGE_UP) return EditorOp::PreviousEntry;
        // Tab steps forward like Page Down; nothing steps back except Page Up.
        if (key == KEY_PAGE_DOWN || key == KEY_TAB) return EditorOp::NextEntry;
        return EditorOp::None;
    }
    // Selecting, in the map's edit modes and among the AI nodes alike.
    if (key == KEY_PAGE_UP) return EditorOp::PreviousItem;
    if (key == KEY_PAGE_DOWN || key == KEY_TAB) return EditorOp::NextItem;
    if (key == KEY_DELETE) return EditorOp::Delete;
    // Select modes stop here, so R, L, S, the brackets, minus and equals do nothing in them; Enter
    // ends the mode instead of adding a node.
    if (IsSelectMode(mode)) return IsEnter(key) ? EditorOp::End : EditorOp::None;
    // Only GUI_EDIT_AI_NODES gets this far, since place and select modes have both returned above.
    switch (key) {
        case KEY_R: return EditorOp::FindLinks;
        case KEY_L: return EditorOp::ToggleLinks;
        case KEY_S: return EditorOp::SaveNodes;
        case KEY_LEFT_BRACKET: return EditorOp::LinkNarrower;
        case KEY_RIGHT_BRACKET: return EditorOp::LinkWider;
        case KEY_MINUS: return EditorOp::LinkShorter;
        case KEY_EQUALS: return EditorOp::LinkLonger;
        default: return IsEnter(key) ? EditorOp::AddOrDrop : EditorOp::None;
    }
}

std::uint32_t EditorPadKey(std::uint32_t padButton) {
    switch (padButton) {
        case PadButton(2): return KEY_DELETE;
        case PadButton(3): return KEY_R;
        case PadButton(4): return KEY_S;
        case PadButton(6): return KEY_L;
        case PadButton(9): return KEY_PAGE_UP;
        case PadButton(10): return KEY_PAGE_DOWN;
        case PadButton(11): return KEY_EQUALS;
        case PadButton(12): return KEY_MINUS;
        case PadButton(13): return KEY_LEFT_BRACKET;
        case PadButton(14): return KEY_RIGHT_BRACKET;
        // Any other button gives 0, which stands for no key.
        default: return 0;
    }
}
