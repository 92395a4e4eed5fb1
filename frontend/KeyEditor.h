#pragma once
// The map editor and the AI-node editor without a mouse. While an edit mode runs, the arrows (or
// a pad's stick) move the palette entry, the selected item or the nodes' cursor for as long as
// they are held; other keys step through the palette and through the map's items, place, delete
// and end. A frame of amber corners stands round the selection and a strip at the screen's edge
// names the mode's keys and says why an edit was refused.
//
// The GuiManager owns one, starts it once a mode's markers or palette are set up, ends it when
// the mode ends, hands it the keys of an edit mode and steps it every frame. The edits themselves
// (placing, deleting, the AI nodes) are the GuiManager's operations; this class decides which,
// moves what the arrows move and keeps what it drew. The sprites it makes belong to the engine's
// object list; the GuiManager has it forget each one at its purge.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/MathUtils.h"

class GameEngine;
class GuiManager;
class Sprite;

class KeyEditor {
public:
    static constexpr const char* kFrameImage = "./data/GUI/menus/editor/select_frame.png";
    static constexpr const char* kStripImage = "./data/GUI/menus/editor/editor_hint.png";

    KeyEditor(GuiManager& gui, GameEngine& engine);
    KeyEditor(const KeyEditor&) = delete;
    KeyEditor& operator=(const KeyEditor&) = delete;

    // What a mode has in hand: the palette entry shown and where it stands (placing), the
    // selected item by its place among the mode's items (selecting, the AI nodes), the AI nodes'
    // cursor and whether their links show.
    struct Selection {
        std::int32_t entry = 0;
        Vec2i entryAt{};
        std::int32_t item = -1;  // -1: none selected
        Vec2i cursor{};
        bool links = false;
    };

    // After a mode's set-up: the palette stands at the arena's centre, the first of the map's
    // items is selected, the frame and the strip with the mode's keys are shown.
    void Begin();
    // What the mode that runs has in hand now.
    Selection GetSelection() const;
    // After Begin, in a mode set up again from the same map and palette: the same entry shown
    // where it stood, the same item selected, the cursor and the links as they were.
    void Restore(const Selection& selection);
    // The frame and the strip go; nothing is held any more.
    void End();
    // A key of an edit mode; false when the mode leaves it to the menus' rules.
    bool OnKey(std::uint32_t key, bool pressed, bool released);
    // Every frame: the glide of a held arrow, then the frame and the strip follow what they show.
    void Update(float seconds);

    // The arrows' one step: the shown palette entry, the selected item or the AI nodes' cursor
    // (and the selected node with it) by exactly (dx, dy), except that nothing goes further out
    // of the arena than it already is. A spawn point or a power-up is not moved from free ground
    // to where it does not fit.
    void Move(std::int32_t dx, std::int32_t dy);
    // The next (or, direction < 0, the previous) of the mode's items, wrapping round.
    void SelectItem(int direction);
    // The map's items that the mode selects, in their order.
    std::vector<Sprite*> SelectableItems() const;
    // Why a spawn marker or a power-up marker does not fit at (x, y): a ship needs its turning
    // circle free of walls and inside the screen, and a spawn point distinct from the others; a
    // power-up needs free ground. Empty when it fits, and for any other sprite.
    std::string PlacementProblem(const Sprite& marker, Vec2i at) const;
    // The strip says what the last edit did, under the keys, until the next key (the AI nodes'
    // help says it in that mode, which has no strip).
    void Say(const std::string& what);
    // The error sound (once per key press), and the strip says why until the next key.
    void Refuse(const std::string& why);

    // What the last edit did or why it was refused, said until the next key; empty otherwise.
    const std::string& GetMessage() const { return message_; }
    // The frame's corners (top left, top right, bottom left, bottom right), each a frame of its
    // picture at its own size; null while no mode runs.
    const std::array<Sprite*, 4>& GetFrameCorners() const { return frame_; }
    // The frame's top-left corner, which stands where the frame does.
    Sprite* GetSelectFrame() const { return frame_[0]; }
    // The strip and the part of the screen it covers (its picture reaches beyond the screen).
    Sprite* GetHintStrip() const { return hintStrip_; }
    EdgeRect GetStripArea() const { return stripArea_; }
    Vec2i GetNodeCursor() const { return nodeCursor_; }

    // The engine is about to delete the sprite: any pointer to it is forgotten.
    void Forget(const Sprite* sprite);

private:
    // The frame follows the selection (or the AI nodes' cursor); the strip shows the keys.
    void UpdateOverlay();
    // The glide while an arrow is held: it starts after a moment and speeds up.
    void StepGlide(float seconds);
    // The selected item of the mode, or null when the focus is on none of them.
    Sprite* Selected() const;

    GuiManager& gui_;
    GameEngine& engine_;
    // The arrows held (by NavigateDirection), how long, the glide's part pixel.
    std::array<bool, 4> held_{};
    float heldSeconds_ = 0.0f;
    Vec2 glide_{};
    // This key press was refused with a sound already.
    bool refusalSounded_ = false;
    Vec2i nodeCursor_{};
    std::array<Sprite*, 4> frame_{};
    Sprite* hintStrip_ = nullptr;
    EdgeRect stripArea_{};
    std::string message_;
};
