#pragma once
// The keys the menus act on, by the key codes the input manager posts (the DirectInput codes the
// bindings file uses too). Every other key does nothing in the menus, but types into a text box.
#include <cstdint>

enum MenuKey : std::uint32_t {
    KEY_ESCAPE = 1,
    KEY_MINUS = 12,         // AI-node editor: links shorter
    KEY_EQUALS = 13,        // AI-node editor: links longer
    KEY_BACKSPACE = 14,     // text boxes only
    KEY_TAB = 15,           // map editor: the next item or palette entry
    KEY_R = 19,             // AI-node editor: find the links
    KEY_LEFT_BRACKET = 26,  // AI-node editor: links narrower
    KEY_RIGHT_BRACKET = 27, // AI-node editor: links wider
    KEY_ENTER = 28,
    KEY_S = 31,             // AI-node editor: save the graph
    KEY_L = 38,             // AI-node editor: show the links
    KEY_SPACE = 57,
    KEY_F5 = 63,            // the frame-rate and particle counters
    KEY_F6 = 64,            // developer build: edit the in-game display's layout
    KEY_F7 = 65,            // developer build: save that layout
    KEY_NUMPAD_ENTER = 156,
    KEY_UP = 200,
    KEY_PAGE_UP = 201,      // map editor: the previous item or palette entry
    KEY_LEFT = 203,
    KEY_RIGHT = 205,
    KEY_DOWN = 208,
    KEY_PAGE_DOWN = 209,    // map editor: the next item or palette entry
    KEY_DELETE = 211,
};
