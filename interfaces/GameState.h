#pragma once
enum GameState : int {
    STATE_RUNNING = 0,   // a match runs
    STATE_IDLE = 1,      // menus; the state after start-up and after a match
    STATE_PAUSED = 2,
    STATE_EDITING = 3,   // the map editor is open
};
