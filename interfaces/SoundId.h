#pragma once
// Every sound the game can ask for. 0 is the music slot; 1 to 27 are the effects, each loaded
// from its own file under ./data/sound/effects/ onto a channel of its own. The plug-ins post
// these ids too, so the numbers must never move.
enum SoundId : int {
    SOUND_MUSIC = 0,
    SOUND_CRASH_SMALL = 1,
    SOUND_CRASH_MID = 2,
    SOUND_CRASH_LARGE = 3,
    SOUND_SPEC_NOAMMO = 4,
    SOUND_SPEC_FIRE = 5,
    SOUND_SPEC_LOOP_ENGAGED = 6,
    SOUND_SPEC_PETE = 7,
    SOUND_SPEC_RAID = 8,
    SOUND_SPEC_GASTRO = 9,
    SOUND_SPEC_BLARF = 10,
    SOUND_SPEC_KITTY = 11,
    SOUND_SPEC_SAMUI = 12,
    SOUND_SPEC_RICK = 13,
    SOUND_SPEC_ESTEBAN = 14,
    SOUND_THRUST = 15,
    SOUND_THRUST_END = 16,
    SOUND_EXPLODE = 17,
    SOUND_SUCCESS = 18,
    SOUND_PLAYER_RETIRE = 19,
    SOUND_PANEL_SWISH = 20,
    SOUND_PANEL_SWISH_2 = 21,  // the same file as SOUND_PANEL_SWISH, so both can sound at once
    SOUND_SPEC_PICKUP = 22,
    SOUND_BUBBLE_POP = 23,
    SOUND_TAG = 24,
    SOUND_MENU_CHANGE = 25,
    SOUND_MENU_CONF = 26,
    SOUND_MENU_BACK = 27,
};
