#include "engine/media/TextLayout.h"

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

// Greedy wrap of one paragraph into lines no wider than available, words kept whole.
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

        if (!lineStarted) {
            // Spaces that open the paragraph are kept; those at a break are dropped.
            line = firstOfParagraph ? spaces + word : word;
            lineStarted = true;
        } else {
            std::string candidate = line + spaces + word;
            if (width(candidate) > available) {
                lines.push_back(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
        }
        firstOfParagraph = false;
    }
    lines.push_back(line);
}

}  // namespace

std::vector<TextLine> TextLayout::Lay(const std::string& text, const platform::Rect& rect, std::uint32_t flags,
                                      const Measure& width, int lineHeight) {
    const int available = rect.right - rect.left;
    std::vector<std::string> lines;
    for (const std::string& paragraph : SplitParagraphs(text)) {
        if (flags & kWordBreak) {
            Wrap(paragraph, available, width, lines);
        } else {
            lines.push_back(paragraph);
        }
    }

    std::vector<TextLine> placed;
    int y = rect.top;
    for (std::string& line : lines) {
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
