#pragma once
// The data records that events carry. A poster fills one on its own stack and broadcasts its
// address in a GameEvent; the record lives only until the broadcast returns, so a listener that
// needs it later keeps a copy. Every record is a plain aggregate: posters may brace-fill it
// field by field, in the order declared here.
#include <cstdint>
#include <string>

// The state word of a raw input event.
enum InputState : int {
    INPUT_RELEASED = 0,
    INPUT_PRESSED = 1,
    INPUT_HELD = 2,  // a mouse button still down: repeated while it is held
    INPUT_CURSOR_REPORT = 3,  // developer build: a mouse button that stays up, for the cursor
};

// PLAYER_KEYBOARD_INPUT, PLAYER_MOUSE_INPUT, PLAYER_GAMEPAD_INPUT: one changed input.
struct InputEvent {
    std::int32_t cursorX = 0;        // the input manager's cursor when the event was posted
    std::int32_t cursorY = 0;
    std::uint32_t button = 0;        // key code, mouse button 0..7 or pad code
    std::int32_t state = INPUT_RELEASED;  // an InputState
    std::int32_t deviceNumber = 0;   // pad number; 0 for keyboard and mouse
    std::int32_t value = 0;          // -1 or +1 for a pad axis, else 0
};

// PLAYER_TEXT_INPUT: the characters the keys made since the last poll, as the keyboard layout
// gives them (UTF-8). The key events of the same keys come as well, under their key codes.
struct TextInput {
    const char* text = "";
};

// PLAY_SOUND: start or stop one effect.
struct SoundRequest {
    std::uint8_t play = 0;       // 1 start, 0 stop
    std::uint8_t loop = 0;       // 1 loops until stopped
    float seconds = -1.0f;       // how long to play; -1.0 is no limit
    std::int32_t soundId = 0;    // a SoundId
};

// PLAY_MUSIC: start or stop the music.
struct MusicRequest {
    std::uint8_t play = 0;       // 1 start, 0 stop
    std::uint8_t interface = 0;  // 1 the menus' music, 0 a match track
};

// SHIPS_COLLIDE: the ship that was touched and the ship being moved.
// SHIP_HITS_OBJECT: the ship and the power-up it touched.
struct CollisionPair {
    std::int32_t firstId = 0;    // object id
    std::int32_t secondId = 0;   // object id
};

// WALL_BOUNCE, WALL_CONTACT, SHIP_CRASH: a ship against the map.
struct WallHit {
    std::int32_t shipId = 0;         // object id of the ship
    std::int32_t mapId = 0;          // object id of the map sprite
    std::uint8_t firstContact = 0;   // 1 for the first wall report of the ship's physics step;
                                     // wall damage applies only then
};

// ANNOUNCER_SHOW, ANNOUNCER_HIDE, ANNOUNCER_STRIP: where the announcer's strip moves and which
// screen it shows.
struct AnnounceRequest {
    std::int32_t startX = 0;       // where the strip starts, pixels
    std::int32_t startY = 0;
    std::int32_t targetX = 0;      // where the strip goes
    std::int32_t targetY = 0;
    float speed = 0.0f;            // pixels per second
    std::string screenFile;        // announcer screen file; empty shows no elements
    std::int32_t stripKind = 0;    // 1 the announcer strip, any other value the button strip
    std::uint8_t isStartScreen = 0;  // 1 a match's start screen, 0 its end screen
    std::uint8_t skippable = 0;      // 1 lets a key dismiss the screen
};

// CONFETTI_BURST: one confetti particle.
struct ConfettiRequest {
    std::int32_t x = 0;     // screen position
    std::int32_t y = 0;
    float vx = 0.0f;        // pixels per second; a negative vy goes up
    float vy = 0.0f;
};

// AI_MOVE_TO: send a computer player's ship to a point.
struct MoveToRequest {
    std::int32_t x = 0;       // goal in arena pixels
    std::int32_t y = 0;
    std::int32_t player = 0;  // player index
};

// FILE_NOT_KEPT: a file of the players' (a puzzle mode's records) that a plug-in could not write.
// A plug-in has no screen of its own: the front end says so where the player asked for the change.
struct NotKeptFile {
    const char* path = "";  // as the plug-in names it ("./data/gamemodes/.../SkarnvaleSettings.xml")
    const char* why = "";   // the system's reason, as strerror words it
};
