#include "engine/media/TextLayout.h"

#include <algorithm>

#include "common/Utf8.h"

namespace {

std::vector<std::string> SplitParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            paragraphs.emplace_back();
        } else {
            paragraphs.back() += c;
        }
    }
    return paragraphs;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// A piece of text wider than available in lines that are not, each as long as it can be and
// parted only between whole characters; every line has at least one character, so even a
// rectangle narrower than a letter shows them all.
void BreakBetweenCharacters(const std::string& piece, int available, const TextLayout::Measure& width,
                            std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < piece.size()) {
        std::size_t end = NextCharacter(piece, start);
        while (end < piece.size()) {
            const std::size_t next = NextCharacter(piece, end);
            if (width(piece.substr(start, next - start)) > available) break;
            end = next;
        }
        lines.push_back(piece.substr(start, end - start));
        start = end;
    }
}

// Greedy wrap of one paragraph into lines no wider than available, words kept whole where a
// line can hold them.
void Wrap(const std::string& paragraph, int available, const TextLayout::Measure& width,
          std::vector<std::string>& lines) {
    std::string line;
    bool lineStarted = false;
    bool firstOfParagraph = true;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t wordStart = i;
        while (wordStart < paragraph.size() && IsSpace(paragraph[wordStart])) ++wordStart;
        if (wordStart == paragraph.size()) break;  // trailing spaces change nothing on screen
        std::size_t wordEnd = wordStart;
        while (wordEnd < paragraph.size() && !IsSpace(paragraph[wordEnd])) ++wordEnd;
        const std::string spaces = paragraph.substr(i, wordStart - i);
        const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;

        bool fits = true;
        if (!lineStarted) {
            // Spaces that open the paragraph are kept; those at a break are dropped.
            line = firstOfParagraph ? spaces + word : word;
            lineStarted = true;
            fits = width(line) <= available;
        } else {
            std::string candidate = line + spaces + word;
            if (width(candidate) > available) {
                lines.push_back(line);
                line = word;
                fits = width(line) <= available;
            } else {
                line = std::move(candidate);
            }
        }
        if (!fits) {
            // Only a word that is wider than a whole line on its own gets here: its last piece
            // goes on as the line, to which the next word may still be added.
            std::vector<std::string> pieces;
            BreakBetweenCharacters(line, available, width, pieces);
            line = std::move(pieces.back());
            pieces.pop_back();
            lines.insert(lines.end(), pieces.begin(), pieces.end());
        }
        firstOfParagraph = false;
    }
    lines.push_back(line);
}

// The text's lines, wrapped when the flags ask for it.
std::vector<std::string> Break(const std::string& text, int available, std::uint32_t flags,
                               const TextLayout::Measure& width) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : SplitParagraphs(text)) {
        if (flags & TextLayout::kWordBreak) {
            Wrap(paragraph, available, width, lines);
        } else {
            lines.push_back(paragraph);
        }
    }
    return lines;
}

}  // namespace

std::vector<TextLine> TextLayout::Lay(const std::string& text, const platform::Rect& rect, std::uint32_t flags,
                                      const Measure& width, int lineHeight) {
    const int available = rect.right - rect.left;
    std::vector<std::string> lines = Break(text, available, flags, width);

    std::size_t first = 0;
    if ((flags & kEndInView) && lineHeight > 0) {
        const auto room = static_cast<std::size_t>(std::max(1, (rect.bottom - rect.top) / lineHeight));
        if (lines.size() > room) {
            // The lines shown hold as much of the text's end as they can: the longest end of it
            // that the room takes, laid from where that end starts. The last lines of the whole
            // text would show only what the lines above left over (a name one line too long: its
            // last few letters, in a box as wide as the name's end would fill). Fewer characters
            // never take more lines, so the shortest start that fits is found by halving.
            std::vector<std::size_t> starts;
            for (std::size_t at = 0; at < text.size(); at = NextCharacter(text, at)) starts.push_back(at);
            const auto fits = [&](std::size_t start) {
                return Break(text.substr(starts[start]), available, flags, width).size() <= room;
            };
            if (!starts.empty() && fits(starts.size() - 1)) {
                std::size_t low = 0;
                std::size_t high = starts.size() - 1;
                while (low < high) {
                    const std::size_t middle = low + (high - low) / 2;
                    if (fits(middle)) {
                        high = middle;
                    } else {
                        low = middle + 1;
                    }
                }
                // Where the end is cut from the text, spaces open no line.
                std::size_t from = starts[low];
                while (from < text.size() && IsSpace(text[from])) ++from;
                lines = Break(text.substr(from), available, flags, width);
            }
            if (lines.size() > room) first = lines.size() - room;
        }
    }

    std::vector<TextLine> placed;
    int y = rect.top;
    for (std::size_t i = first; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (y >= rect.bottom) break;
        TextLine out;
        out.x = rect.left;
        if (flags & kCentre) out.x += (available - width(line)) / 2;
        out.y = y;
        out.text = std::move(line);
        if (!out.text.empty()) placed.push_back(std::move(out));
        y += lineHeight;
    }
    return placed;
}
