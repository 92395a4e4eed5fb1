// The editor's key rules, mode by mode, and the pad buttons that stand for keys there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontend/EditorKeys.h"
#include "frontend/MenuKeys.h"
#include "interfaces/InputCodes.h"

namespace {

// One expectation: pressing key in the mode under test gives op, EditorOp::None when the key has
// no editor meaning there.
struct Rule {
    std::uint32_t key;
    EditorOp op;
};

// Checks every rule and names the mode and key in a failure, so one bad rule does not hide the
// others.
void ExpectRules(GuiMode mode, const std::vector<Rule>& rules) {
    for (const Rule& rule : rules) {
        EXPECT_EQ(EditorKeyOp(mode, rule.key), rule.op) << "mode " << mode << ", key " << rule.key;
    }
}

// Keys that each mode leaves to the menus' rules or to nothing: Esc, F5, Backspace, a letter.
const std::vector<Rule> kNotTheEditors = {
    {KEY_ESCAPE, EditorOp::None}, {KEY_F5, EditorOp::None}, {KEY_BACKSPACE, EditorOp::None}, {30, EditorOp::None}};

// The arrows move the same way in every key edit mode: place, select and AI nodes alike.
const std::vector<Rule> kArrows = {{KEY_LEFT, EditorOp::MoveLeft},
                                   {KEY_RIGHT, EditorOp::MoveRight},
                                   {KEY_UP, EditorOp::MoveUp},
                                   {KEY_DOWN, EditorOp::MoveDown}};

}  // namespace

// Page Up and Page Down step back and forth through the palette entries, Tab steps forward only,
// and Enter, keypad Enter and Space place; Delete, R and S mean nothing while placing.
TEST(EditorKeys, PlaceModesMoveTheEntryStepThePaletteAndPlace) {
    for (const GuiMode mode : {GUI_PLACE_OBJECT, GUI_PLACE_POWERUP, GUI_PLACE_SPAWN}) {
        ExpectRules(mode, kArrows);
        ExpectRules(mode, kNotTheEditors);
        ExpectRules(mode, {{KEY_PAGE_UP, EditorOp::PreviousEntry},
                           {KEY_PAGE_DOWN, EditorOp::NextEntry},
                           {KEY_TAB, EditorOp::NextEntry},
                           {KEY_ENTER, EditorOp::Place},
                           {KEY_NUMPAD_ENTER, EditorOp::Place},
                           {KEY_SPACE, EditorOp::Place},
                           {KEY_DELETE, EditorOp::None},
                           {KEY_R, EditorOp::None},
                           {KEY_S, EditorOp::None}});
    }
}

// Here the keys step through placed items instead of palette entries, Delete removes, and Enter or
// Space ends the mode; the AI graph keys L and [ mean nothing.
TEST(EditorKeys, SelectModesStepMoveDeleteAndEnd) {
    for (const GuiMode mode : {GUI_EDIT_OBJECTS, GUI_EDIT_POWERUPS, GUI_EDIT_SPAWNS}) {
        ExpectRules(mode, kArrows);
        ExpectRules(mode, kNotTheEditors);
        ExpectRules(mode, {{KEY_PAGE_UP, EditorOp::PreviousItem},
                           {KEY_PAGE_DOWN, EditorOp::NextItem},
                           {KEY_TAB, EditorOp::NextItem},
                           {KEY_DELETE, EditorOp::Delete},
                           {KEY_ENTER, EditorOp::End},
                           {KEY_SPACE, EditorOp::End},
                           {KEY_L, EditorOp::None},
                           {KEY_LEFT_BRACKET, EditorOp::None}});
    }
}

// The AI node mode keeps the select modes' stepping and Delete, but Enter adds or drops rather
// than ending, and letters and punctuation drive the links.
TEST(EditorKeys, TheAINodesHaveTheSelectKeysAndTheGraphsOwn) {
    ExpectRules(GUI_EDIT_AI_NODES, kArrows);
    ExpectRules(GUI_EDIT_AI_NODES, kNotTheEditors);
    ExpectRules(GUI_EDIT_AI_NODES, {{KEY_PAGE_UP, EditorOp::PreviousItem},
                                    {KEY_PAGE_DOWN, EditorOp::NextItem},
                                    {KEY_DELETE, EditorOp::Delete},
                                    {KEY_ENTER, EditorOp::AddOrDrop},
                                    {KEY_R, EditorOp::FindLinks},
                                    {KEY_L, EditorOp::ToggleLinks},
                                    {KEY_S, EditorOp::SaveNodes},
                                    {KEY_LEFT_BRACKET, EditorOp::LinkNarrower},
                                    {KEY_RIGHT_BRACKET, EditorOp::LinkWider},
                                    {KEY_MINUS, EditorOp::LinkShorter},
                                    {KEY_EQUALS, EditorOp::LinkLonger}});
}

TEST(EditorKeys, OutsideTheEditModesNoKeyIsTheEditors) {
    // Two named modes and the raw value 0 are none of the key edit modes, and each answers None
    // even for keys that mean something in those modes.
    for (const GuiMode mode : {GUI_MENU, GUI_EDIT_HUD, static_cast<GuiMode>(0)}) {
        EXPECT_FALSE(IsKeyEditMode(mode));
        for (const std::uint32_t key : {KEY_LEFT, KEY_ENTER, KEY_DELETE, KEY_PAGE_DOWN, KEY_R}) {
            EXPECT_EQ(EditorKeyOp(mode, key), EditorOp::None) << mode << " " << key;
        }
    }
}

TEST(EditorKeys, PadButtonsStandForTheEditorsKeys) {
    // Each pair is a pad button number and the key it stands for in the editor; 0 means it stands
    // for none.
    const std::vector<std::pair<int, std::uint32_t>> buttons = {
        {2, KEY_DELETE}, {3, KEY_R},     {4, KEY_S},          {6, KEY_L},           {9, KEY_PAGE_UP},
        {10, KEY_PAGE_DOWN}, {11, KEY_EQUALS}, {12, KEY_MINUS}, {13, KEY_LEFT_BRACKET}, {14, KEY_RIGHT_BRACKET},
        // Thrust and special are the bindings' Enter and Esc; the rest stand for nothing.
        {0, 0u}, {1, 0u}, {5, 0u}, {7, 0u}, {15, 0u}, {19, 0u}};
    for (const auto& [button, key] : buttons) EXPECT_EQ(EditorPadKey(PadButton(button)), key) << button;
    // An axis stands for no key either.
    EXPECT_EQ(EditorPadKey(PAD_AXIS_X), 0u);
}
