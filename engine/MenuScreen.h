#pragma once
// A menu screen as its file under ./data/GUI/menus/ describes it: a screen of boxes, each box a
// list of items (pictures, buttons, text boxes, the character selection's pictures). The data
// loader fills these records; the menu manager builds widgets from them and drops the record.
// Every field is named after its attribute and listed in the file's order; a new record has
// empty texts, no children and every number 0.
#include <cstdint>
#include <string>
#include <vector>

// What an item of a box becomes (box_item_type). Any other value makes nothing.
enum BoxItemType : std::int32_t {
    BOX_ITEM_ANIMATED = 2,           // a plain picture with animation, velocity and behaviour
    BOX_ITEM_TEXT_BOX = 3,
    BOX_ITEM_BUTTON = 4,
    BOX_ITEM_PORTRAIT_LEFT = 7,      // character selection, players 1 and 3 (shown)
    BOX_ITEM_PORTRAIT_RIGHT = 8,     // players 2 and 4 (hidden)
    BOX_ITEM_CHAR_EXTRA = 9,         // a picture that is only kept (shown)
    BOX_ITEM_NAME_LEFT = 10,
    BOX_ITEM_NAME_RIGHT = 11,
    BOX_ITEM_SPECIAL_LEFT = 12,
    BOX_ITEM_SPECIAL_RIGHT = 13,
    BOX_ITEM_VERSION_BUTTON = 14,    // a button that shows the version label
    BOX_ITEM_PLAYER_MARK_LEFT = 15,
    BOX_ITEM_PLAYER_MARK_RIGHT = 16,
    BOX_ITEM_SHIP_LEFT = 17,
    BOX_ITEM_SHIP_RIGHT = 18,
    BOX_ITEM_CONTINUE_PROMPT = 19,   // the game-tip screen's prompt (hidden until its time)
    BOX_ITEM_SIDE_RIGHT = 20,        // character selection: the frame of the side of players 2 and 4,
                                     // shown only when a player will choose there
    BOX_ITEM_HINT = 21,              // words as BOX_ITEM_ANIMATED has them, which the screen's
                                     // code may rewrite (the options' line under the grid)
    BOX_ITEM_SIDE_LEFT_HEADING = 22, // character selection: the heading of the side of players 1
                                     // and 3, shown only when more than one player chooses
    BOX_ITEM_PROGRESS_LINE = 23,     // the options' line by RESET PROGRESS: words as BOX_ITEM_HINT,
                                     // which the reset rewrites with what it did
    BOX_ITEM_SOUND_LINE = 24,        // the options' line under the volume sliders: words as
                                     // BOX_ITEM_HINT, which a volume change not kept rewrites
};

// menu_box_type: a list box shows a window onto a list of strings; any other value is a plain box.
enum MenuBoxType : std::int32_t {
    MENU_BOX_LIST = 5,
};

// unique_menu_box_type: tags for particular boxes.
enum UniqueMenuBoxType : std::int32_t {
    UNIQUE_BOX_MAP_DETAILS = 2,      // the editor's box of map name and description
    UNIQUE_BOX_MAP_FILES = 4,        // on a list box: the list shows the map files
};

// text_box_type: what a text box shows and edits. Any other value shows an error text.
enum TextBoxType : std::int32_t {
    TEXT_BOX_MAP_NAME = 1,
    TEXT_BOX_MAP_DESCRIPTION = 2,
};

// One item (box_item). Positions are relative to the box's top-left corner. The reader gives
// framewidth 0 the width, then message_box_width 0 the framewidth, then message_box_height 0 the
// height, in that order.
struct BoxItem {
    std::int32_t box_item_type = 0;
    std::string image;                 // for a button: its picture without the focus
    std::string down_image;            // a button's picture while it has the focus
    std::int32_t coordX = 0;
    std::int32_t coordY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t framewidth = 0;
    std::int32_t fps = 0;
    std::uint32_t alpha = 0;           // colour key of the picture (a colour-key name in the file)
    std::string message_message;       // text drawn on the item
    std::int32_t message_rel_posX = 0;  // a button's text rectangle, from the item's coordX, coordY
    std::int32_t message_rel_posY = 0;
    std::int32_t message_box_width = 0;
    std::int32_t message_box_height = 0;
    std::uint32_t message_color = 0;   // text colour; a text box's picture colour key
    std::int32_t button_type = 0;      // the button's action
    // The neighbour buttons, each named by its button_type; -1 is none. A file that leaves one
    // out reads 0, which names the first button of action 0: menu files write -1.
    std::int32_t up = 0;
    std::int32_t down = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t text_box_type = 0;
    float veloX = 0.0f;                // pixels per second
    float veloY = 0.0f;
    std::int32_t behave = 0;           // a SpriteBehaviour
    std::string entrance;              // "RIGHT", "LEFT", "TOP", "BOTTOM": the side it slides in from
};

// One box (menu_box): its picture, its place on the screen and its items in file order.
struct MenuBox {
    std::int32_t menu_box_type = 0;
    std::int32_t unique_menu_box_type = 0;
    std::string image;
    std::int32_t coordX = 0;           // top-left corner on the screen
    std::int32_t coordY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t framewidth = 0;       // kept; a box is always one frame
    std::int32_t fps = 0;
    std::uint32_t alpha = 0;
    std::vector<BoxItem> items;
};

// A whole screen (menu_screen). Only what_escape_does and the boxes are used; the rest is kept as
// read.
struct MenuScreen {
    std::string image;
    std::int32_t coordX = 0;
    std::int32_t coordY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t framewidth = 0;
    std::int32_t fps = 0;
    std::uint32_t alpha = 0;
    std::vector<MenuBox> boxes;
    // What Esc does on the screen: -1 resumes a paused match; any other value is the button
    // action that Esc runs.
    std::int32_t what_escape_does = 0;
};
