#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/media/TextLayout.h"

namespace {

// Ten pixels a character, lines of 20.
std::vector<TextLine> Lay(const std::string& text, platform::Rect rect, std::uint32_t flags) {
    // The width counts bytes, not characters, so a two-byte character measures 20. In the 50-wide
    // box two of them (40) fit and a third (60) does not, which is why that case comes out in
    // pairs.
    return TextLayout::Lay(text, rect, flags, [](const std::string& s) { return static_cast<int>(s.size()) * 10; },
                           20);
}

// In these cases the rect reads as left, top, right, bottom: {5, 5, 105, 95} is a box 100 wide
// whose lines start at x 5 and y 5. Each expected vector runs in line order.
struct LayoutCase {
    const char* name;
    std::string text;
    platform::Rect rect;
    std::uint32_t flags;
    std::vector<std::string> lines;
    std::vector<int> xs;
    std::vector<int> ys;
};

// Lets gtest print a failing case by its name instead of by the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class TextLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutTest, PlacesTheLines) {
    const LayoutCase& c = GetParam();
    const std::vector<TextLine> lines = Lay(c.text, c.rect, c.flags);
    std::vector<std::string> texts;
    std::vector<int> xs;
    std::vector<int> ys;
    for (const TextLine& line : lines) {
        texts.push_back(line.text);
        xs.push_back(line.x);
        ys.push_back(line.y);
    }
    EXPECT_EQ(texts, c.lines);
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(ys, c.ys);
}

constexpr std::uint32_t kWrap = TextLayout::kWordBreak;
// With kCentre each line starts half the spare width in. 'ab cdefgh' measures 90, so x = (100 -
// 90) / 2 = 5, and 'ij' measures 20, so x = 40.
constexpr std::uint32_t kWrapCentre = TextLayout::kWordBreak | TextLayout::kCentre;

// End-in-view fills the last line from the end. 'abcdefghijklmno' measures 150, so a box 100 wide
// and 25 high shows its last ten bytes 'fghijklmno', not the 'klmno' that a break from the front
// would leave. A box 45 high holds two whole lines, so 'a b c d' shows 'c' and 'd' at y 0 and 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(
        LayoutCase{"WrapsBeforeTheWordThatPassesTheEdge", "one two three", {5, 5, 105, 95}, kWrap,
                   {"one two", "three"}, {5, 5}, {5, 25}},
        LayoutCase{"ExactFitStaysOnTheLine", "abcd efghi", {0, 0, 100, 100}, kWrap, {"abcd efghi"}, {0}, {0}},
        LayoutCase{"CentresEachLineOnTheWidth", "ab cdefgh ij", {0, 0, 100, 100}, kWrapCentre,
                   {"ab cdefgh", "ij"}, {5, 40}, {0, 20}},
        // A word wider than the box is broken where it reaches the edge, never cut by it; the next
        // word may join its last piece.
        LayoutCase{"AWordWiderThanTheBoxIsBrokenBetweenItsCharacters", "abcdefghijklmno x", {0, 0, 100, 100},
                   kWrapCentre, {"abcdefghij", "klmno x"}, {0, 15}, {0, 20}},
        LayoutCase{"AWordTooWideForAnyLineStartsOneOfItsOwn", "ab cdefghijklm", {0, 0, 100, 100}, kWrap,
                   {"ab", "cdefghijkl", "m"}, {0, 0, 0}, {0, 20, 40}},
        LayoutCase{"ACharacterOfSeveralBytesIsNeverParted", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                   {0, 0, 50, 100}, kWrap, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
                   {0, 0, 0}, {0, 20, 40}},
        LayoutCase{"ABoxNarrowerThanALetterStillShowsEveryLetter", "abc", {0, 0, 5, 100}, kWrap, {"a", "b", "c"},
                   {0, 0, 0}, {0, 20, 40}},
        LayoutCase{"LineBreaksOfEveryKind", "a\nb\r\nc\rd", {0, 0, 100, 100}, kWrap, {"a", "b", "c", "d"},
                   {0, 0, 0, 0}, {0, 20, 40, 60}},
        LayoutCase{"AnEmptyLineTakesItsPlace", "a\n\nb", {0, 0, 100, 100}, kWrap, {"a", "b"}, {0, 0}, {0, 40}},
        LayoutCase{"OpeningSpacesStaySpacesAtABreakGo", "  ab    cdefghij", {0, 0, 100, 100}, kWrap,
                   {"  ab", "cdefghij"}, {0, 0}, {0, 20}},
        LayoutCase{"LinesBelowTheBoxAreLeftOut", "a b c d", {0, 0, 10, 45}, kWrap, {"a", "b", "c"}, {0, 0, 0},
                   {0, 20, 40}},
        // The end of a text being typed: the last lines the box holds whole, from its top.
        LayoutCase{"WithTheEndInViewTheLastLinesTheBoxHoldsWholeAreShown", "a b c d", {0, 0, 10, 45},
                   kWrap | TextLayout::kEndInView, {"c", "d"}, {0, 0}, {0, 20}},
        LayoutCase{"WithTheEndInViewABoxLowerThanALineShowsTheLast", "a b c d", {0, 0, 10, 15},
                   kWrap | TextLayout::kEndInView, {"d"}, {0}, {0}},
        // The lines shown take as much of the end as they hold, not what the lines above left.
        LayoutCase{"WithTheEndInViewAWordTooLongForTheBoxShowsItsEndAsWideAsTheBox", "abcdefghijklmno",
                   {0, 0, 100, 25}, kWrapCentre | TextLayout::kEndInView, {"fghijklmno"}, {0}, {0}},
        LayoutCase{"WithTheEndInViewTheLastWordsFillTheLine", "abc de fg", {0, 0, 60, 25},
                   kWrap | TextLayout::kEndInView, {"de fg"}, {0}, {0}},
        LayoutCase{"WithTheEndInViewEveryLineShownIsFilledFromTheEndsStart", "abcdefghijklmnopqrstuvwxy",
                   {0, 0, 100, 45}, kWrap | TextLayout::kEndInView, {"fghijklmno", "pqrstuvwxy"}, {0, 0}, {0, 20}},
        LayoutCase{"WithTheEndInViewATextThatFitsStandsAsEver", "a b", {0, 0, 10, 45},
                   kWrap | TextLayout::kEndInView, {"a", "b"}, {0, 0}, {0, 20}},
        LayoutCase{"WithoutWordBreakNothingWraps", "one two three", {0, 0, 50, 100}, 0, {"one two three"}, {0},
                   {0}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
