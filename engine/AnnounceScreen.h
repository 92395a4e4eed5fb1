#pragma once
// One announcement as its screen file describes it: how long its timetable runs, whether a key
// may end it and whether it ends by itself, and its elements, each a picture (or a text the
// announcer fills in from the game, or words) with a place, a size, a time window and its way in and out.
#include <cstdint>
#include <string>
#include <vector>

struct AnnounceElement {
    std::string image;               // picture file; some types replace it from the game
    std::int32_t coordX = 0;         // home position: top-left corner, pixels
    std::int32_t coordY = 0;
    std::int32_t width = 0;          // the whole picture
    std::int32_t height = 0;
    std::int32_t framewidth = 0;     // one frame of a row of frames; a file's 0 or nothing reads as width
    std::int32_t fps = 0;
    std::uint32_t alpha = 0;         // the picture's colour key (ARGB)
    float displaystart = 0.0f;       // seconds of the screen's clock: shown once the clock is past it
    float displaytime = 0.0f;        // and until displaystart + displaytime
    std::string type;                // a keyword that fills the element from the game; other text: a plain picture
    std::string text;                // words drawn over the element's rectangle in the normal font, its
                                     // controls' names in braces naming their keys ("{P1_THRUST}");
                                     // of a NOT_KEPT note, what was not kept
    std::string entrance;            // "FADE", "LEFT", "RIGHT", "TOP", "BOTTOM"; other text: none
    std::string exit;                // "FADE" fades out over 0.2 s; other text: gone at once
};

struct AnnounceScreen {
    std::string title;               // how a menu names what the screen announces ("lesson 1 of 5,
                                     // HOVERING" for a lesson's start); empty when the file gives none
    float displaytime = 0.0f;        // seconds the timetable runs once the strip has arrived
    std::uint8_t canskip = 0;        // a key may end the screen at once
    std::uint8_t auto_dis = 0;       // the screen ends by itself when its time has run out
    std::vector<AnnounceElement> elements;  // in file order
};
