#pragma once
// What the keys and a pad's buttons do in the map editor's edit modes, as plain rules: the
// GuiManager asks these and carries out the operation. The arrows (and a pad's stick) move
// whatever the mode moves for as long as they are held; every other operation acts as its key
// is let go.
#include <cstdint>

#include "frontend/GuiManager.h"

enum class EditorOp {
    None,           // not the editor's: the menus' own rules (Esc, F5) or nothing
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
    PreviousEntry,  // the palette's entry before the shown one
    NextEntry,
    Place,          // a copy of the shown entry where it stands
    PreviousItem,   // the map's item of the mode's kind before the selected one
    NextItem,
    Delete,         // the selected item goes
    End,            // back to the task screen's menu, as Esc
    AddOrDrop,      // AI nodes: a node at the cursor, or the selected node let go
    FindLinks,
    ToggleLinks,
    SaveNodes,
    LinkNarrower,
    LinkWider,
    LinkShorter,
    LinkLonger,
};

// The edit modes that the keys drive: placing, selecting and the AI nodes.
bool IsKeyEditMode(GuiMode mode);
bool IsPlaceMode(GuiMode mode);
bool IsSelectMode(GuiMode mode);

// The operation of a key in an edit mode; None outside them.
EditorOp EditorKeyOp(GuiMode mode, std::uint32_t key);

// The key a pad button stands for in the edit modes (0 for none): X deletes, the shoulders
// step back and on, Y finds the links, Back saves the graph, Start shows the links, the pad's
// cross changes the links' width and distance. The buttons bound to a player's thrust and
// special stay Enter and Esc. Numbers are the game controller's.
std::uint32_t EditorPadKey(std::uint32_t padButton);
