#pragma once
// Where the lines of a text go in its rectangle: the word wrap and alignment of the text draws
// (top-aligned; line breaks at "\r\n", "\n" or "\r"; with word breaking, a line ends before the
// word that would pass the right edge and the spaces at the break are dropped, and a word wider
// than the rectangle starts a line of its own and is broken between two of its characters
// wherever it reaches the edge, so that no line runs past the rectangle and no letter is cut;
// centred lines are centred on the rectangle's width). Clipping to the rectangle is the
// drawing's business.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/DisplayPort.h"

struct TextLine {
    std::string text;
    int x = 0;  // top-left corner of the line
    int y = 0;
};

class TextLayout {
public:
    static constexpr std::uint32_t kCentre = 0x01;
    static constexpr std::uint32_t kWordBreak = 0x10;
    // When the lines are more than the rectangle holds whole, the text's end is shown, from the
    // rectangle's top: as much of it as the lines it holds whole (at least one) take, laid from
    // where that end starts, so that the end of a text being typed stays in view and fills them.
    static constexpr std::uint32_t kEndInView = 0x100;

    // Width in pixels of a piece of text in the chosen font.
    using Measure = std::function<int(const std::string&)>;

    // The lines of text in rect, each with its position; lines that start below the rectangle
    // are left out.
    static std::vector<TextLine> Lay(const std::string& text, const platform::Rect& rect, std::uint32_t flags,
                                     const Measure& width, int lineHeight);
};
