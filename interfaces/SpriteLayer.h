#pragma once
// Draw order and object kind of a sprite; the renderer sorts the object list by it.
enum SpriteLayer : int {
    LAYER_BACKGROUND = 0,
    LAYER_BG_ANIM = 1,
    LAYER_IT_STRIP = 2,
    LAYER_OBSTACLE = 3,
    LAYER_SPAWN_POINT = 4,
    LAYER_POWERUP = 5,
    LAYER_SHIP = 6,
    LAYER_EFFECT = 7,          // the default of every new sprite
    LAYER_FG_ANIM = 8,
    LAYER_HUD = 9,
    LAYER_WIDGET = 10,
    LAYER_MENU_OVERLAY = 11,
    LAYER_CURSOR = 12,
};

// What a drifting map animation does when it has left the screen.
enum SpriteBehaviour : int {
    BEHAVE_WAIT = 0,
    BEHAVE_DESTROY = 1,
    BEHAVE_WRAP = 2,
    BEHAVE_RESPAWN = 3,
};
