#pragma once
// The event record and the listener base shared by the program and every plug-in.
#include <cstdint>

// Every kind that crosses the event dispatcher. Kinds 1 to 32 are the players' controls:
// kind = 8 x (player - 1) + k, k from THRUST_ON 1 to SPECIAL_OFF 8.
enum EventKind : int {
    NOEVENT = 0,
    P1_THRUST_ON = 1, P1_THRUST_OFF, P1_ROTATE_LEFT_ON, P1_ROTATE_LEFT_OFF,
    P1_ROTATE_RIGHT_ON, P1_ROTATE_RIGHT_OFF, P1_SPECIAL_ON, P1_SPECIAL_OFF,
    P2_THRUST_ON = 9, P2_THRUST_OFF, P2_ROTATE_LEFT_ON, P2_ROTATE_LEFT_OFF,
    P2_ROTATE_RIGHT_ON, P2_ROTATE_RIGHT_OFF, P2_SPECIAL_ON, P2_SPECIAL_OFF,
    P3_THRUST_ON = 17, P3_THRUST_OFF, P3_ROTATE_LEFT_ON, P3_ROTATE_LEFT_OFF,
    P3_ROTATE_RIGHT_ON, P3_ROTATE_RIGHT_OFF, P3_SPECIAL_ON, P3_SPECIAL_OFF,
    P4_THRUST_ON = 25, P4_THRUST_OFF, P4_ROTATE_LEFT_ON, P4_ROTATE_LEFT_OFF,
    P4_ROTATE_RIGHT_ON, P4_ROTATE_RIGHT_OFF, P4_SPECIAL_ON, P4_SPECIAL_OFF,
    PLAYER_KEYBOARD_INPUT = 33,
    PLAYER_MOUSE_INPUT = 34,
    PLAYER_GAMEPAD_INPUT = 35,
    SHIPS_COLLIDE = 36,        // CollisionPair*
    SHIP_HITS_OBJECT = 37,     // CollisionPair*
    WALL_BOUNCE = 38,          // WallHit*
    WALL_CONTACT = 39,         // WallHit*
    SHIP_CRASH = 40,           // WallHit*
    OBJECT_HIT_WALL = 41,      // object id in the data word
    SHIP_THRUSTING = 42,       // Ship*
    SHIP_SMOKING = 43,         // Ship*
    PLAYER_DIED = 44,          // player index in the data word
    ANNOUNCER_SHOW = 45,       // AnnounceRequest*
    ANNOUNCER_HIDE = 46,       // AnnounceRequest*
    ANNOUNCER_STRIP = 47,      // AnnounceRequest*
    PLAY_SOUND = 48,           // SoundRequest*
    PLAY_MUSIC = 49,           // MusicRequest*
    SET_SFX_VOLUME = 50,       // int* level 0..10
    SET_MUSIC_VOLUME = 51,     // int* level 0..10
    GAME_PAUSED = 52,
    GAME_RESUMED = 53,
    OBJECT_REMOVED = 54,       // object id in the data word
    ENGINE_QUIT = 55,
    BOMB_TRAIL = 56,           // object id in the data word
    AI_MOVE_TO = 57,           // MoveToRequest*
    CONFETTI_BURST = 58,       // ConfettiRequest*
    PLAYER_TEXT_INPUT = 59,    // TextInput*: characters typed, for the text boxes
    FILE_NOT_KEPT = 60,        // NotKeptFile*: a player's file a plug-in could not write
};

// A kind and one pointer-sized data word: a pointer to the poster's record (valid only until
// the broadcast returns) or, for kinds 41, 44, 54 and 56, the value itself.
struct GameEvent {
    int kind = NOEVENT;
    std::intptr_t data = 0;

    GameEvent() = default;
    GameEvent(int k, std::intptr_t value) : kind(k), data(value) {}
    GameEvent(int k, const void* record) : kind(k), data(reinterpret_cast<std::intptr_t>(record)) {}
    explicit GameEvent(int k) : kind(k) {}

    // The record a pointer kind carries; the caller knows the type from the kind.
    template <class T> const T* Record() const { return reinterpret_cast<const T*>(data); }
    int Value() const { return static_cast<int>(data); }
};

// Base of everything that hears events. Listeners are told apart by address.
class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void OnEvent(const GameEvent& event) = 0;
};
