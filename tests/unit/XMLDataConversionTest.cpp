/*
 * Checks how XMLDataLoader turns attribute text into numbers, writes numbers back as text, and
 * maps names to codes and back. Each table test goes through AttributeTable. It writes every case
 * text as attribute a<i> of one element in a temporary cases.xml, parses it, and reads a<i> back
 * against case i. A round-trip test feeds the writers' output to the readers. The last four tests
 * cover the colour-key, bonus-type, behaviour and control name tables in both directions, plus the
 * fallback each gives for an unknown name or value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/XmlFile.h"
#include "engine/XMLDataLoader.h"
#include "tests/fakes/Fakes.h"

namespace {

// One element whose attributes a0, a1, ... hold the texts of a table of cases.
class AttributeTable {
public:
    // Case texts are pasted between double quotes without escaping, so a text holding a quote, '<'
    // or '&' would break the file. folder_ is declared first, so it is built before the file is
    // parsed and destroyed after file_ and element_.
    explicit AttributeTable(const std::vector<std::string>& texts) : folder_(false) {
        std::string xml = "<cases><c";
        for (std::size_t i = 0; i < texts.size(); ++i) xml += " a" + std::to_string(i) + "=\"" + texts[i] + "\"";
        xml += "/></cases>";
        folder_.Write("cases.xml", xml);
        // Parses the file just written, under the same relative name that Write used.
        file_ = std::make_unique<XmlFile>("cases.xml");
        // element_ points into file_'s tree, so it stays valid only as long as this table lives.
        element_ = file_->FirstChild(file_->GetRoot("cases"), "c");
    }
    const XmlFile& File() const { return *file_; }
    const XmlElement* Element() const { return element_; }
    // Gives the attribute name the constructor built for index i, e.g. 3 gives "a3".
    static std::string Name(std::size_t i) { return "a" + std::to_string(i); }

private:
    fakes::TempRunFolder folder_;
    std::unique_ptr<XmlFile> file_;
    XmlElement* element_ = nullptr;
};

}  // namespace

// The cases expect the reader to take leading digits and stop at the first other character. So
// "3.9" and "1e3" stop at the point or 'e', giving 3 and 1, and "12px" gives 12. Text with no
// leading digit gives 0. "2147483647" and "-2147483648" are the int32 limits and read exactly. One
// past the maximum gives 0 rather than a wrapped value.
TEST(XMLDataConversion, AttrToIntReadsAWholeNumberFromTheStartOrGivesZero) {
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"42", 42},          {"   42", 42},         {"-7", -7},
        {"+5", 5},           {"3.9", 3},           {"12px", 12},
        {"abc", 0},          {"", 0},              {"0x10", 0},
        {"2147483647", 2147483647},                {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", 0},   {"99999999999", 0},   {"-99999999999", 0},
        {"px12", 0},         {"- 3", 0},           {"1e3", 1},
    };
    // Texts are pushed in case order, so attribute a<i> holds cases[i].text.
    std::vector<std::string> texts;
    for (const Case& c : cases) texts.push_back(c.text);
    AttributeTable table(texts);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The case text is streamed into the failure message, so a failing row can be identified.
        EXPECT_EQ(XMLDataLoader::AttrToInt(table.File(), table.Element(), AttributeTable::Name(i)), cases[i].expected)
            << "\"" << cases[i].text << "\"";
    }
    // A missing attribute and a null element both give 0 rather than failing.
    EXPECT_EQ(XMLDataLoader::AttrToInt(table.File(), table.Element(), "absent"), 0);
    EXPECT_EQ(XMLDataLoader::AttrToInt(table.File(), nullptr, "a0"), 0);
}

// Leading spaces, a bare leading point and exponents all read. Overflow ("1e999" in either sign),
// "inf" and "nan" are all expected to give 0, never an infinity or a NaN.
TEST(XMLDataConversion, AttrToFloatReadsADecimalOrGivesZero) {
    struct Case {
        std::string text;
        float expected;
    };
    const std::vector<Case> cases = {
        {"0.5", 0.5f}, {"2", 2.0f},   {"1e3", 1000.0f}, {"-1.25", -1.25f}, {" 7.5", 7.5f}, {".25", 0.25f},
        {"3.5kg", 3.5f}, {"abc", 0.0f}, {"", 0.0f},      {"1e999", 0.0f},  {"-1e999", 0.0f}, {"inf", 0.0f},
        {"nan", 0.0f},
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) texts.push_back(c.text);
    AttributeTable table(texts);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // EXPECT_FLOAT_EQ allows a few units of last-place error, so decimal texts need not
        // convert bit-exactly.
        EXPECT_FLOAT_EQ(XMLDataLoader::AttrToFloat(table.File(), table.Element(), AttributeTable::Name(i)),
                        cases[i].expected)
            << "\"" << cases[i].text << "\"";
    }
    EXPECT_EQ(XMLDataLoader::AttrToFloat(table.File(), table.Element(), "absent"), 0.0f);
}

// Only decimal text reads: 4278190080 is 0xFF000000 in decimal, while the same value in hex gives
// 0. 4294967295 is the uint32 maximum and reads, but one more gives 0. A minus sign, even after
// spaces, gives 0 rather than a wrapped value, and a plus sign is accepted.
TEST(XMLDataConversion, AttrToUnsignedReadsDecimalColoursAndRefusesSignsAndOverflow) {
    struct Case {
        std::string text;
        std::uint32_t expected;
    };
    const std::vector<Case> cases = {
        {"4278190080", 0xFF000000u}, {"0xFF000000", 0u}, {"", 0u},           {"4294967295", 0xFFFFFFFFu},
        {"4294967296", 0u},          {"-1", 0u},         {"  -5", 0u},       {"abc", 0u},
        {"12px", 12u},               {" 200", 200u},     {"+9", 9u},
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) texts.push_back(c.text);
    AttributeTable table(texts);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(XMLDataLoader::AttrToUnsigned(table.File(), table.Element(), AttributeTable::Name(i)),
                  cases[i].expected)
            << "\"" << cases[i].text << "\"";
    }
    EXPECT_EQ(XMLDataLoader::AttrToUnsigned(table.File(), table.Element(), "absent"), 0u);
}

// The expected float texts follow default ostream formatting, with six significant digits. So
// 123456.7f rounds to "123457", 1e6f turns to "1e+06", and whole values drop the point, giving "1"
// and "-3".
TEST(XMLDataConversion, ValuesAreWrittenAsDefaultStreamText) {
    EXPECT_EQ(XMLDataLoader::IntToText(-7), "-7");
    EXPECT_EQ(XMLDataLoader::IntToText(0), "0");
    EXPECT_EQ(XMLDataLoader::IntToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(XMLDataLoader::UnsignedToText(4278190080u), "4278190080");
    const std::pair<float, const char*> floats[] = {
        {1.0f, "1"}, {0.25f, "0.25"}, {2.5f, "2.5"}, {-3.0f, "-3"}, {1e6f, "1e+06"}, {123456.7f, "123457"},
        {0.1f, "0.1"}, {0.0f, "0"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(XMLDataLoader::FloatToText(value), text) << value;
}

TEST(XMLDataConversion, WrittenNumbersReadBack) {
    // A scale of 1.0 saved into a map file reads back as the whole number 1.
    AttributeTable table({XMLDataLoader::FloatToText(1.0f), XMLDataLoader::UnsignedToText(0xFF811F22u),
                          XMLDataLoader::IntToText(-42), XMLDataLoader::FloatToText(0.75f)});
    EXPECT_EQ(XMLDataLoader::AttrToInt(table.File(), table.Element(), "a0"), 1);
    // 0xFF811F22 goes out as decimal text and comes back through the unsigned reader unchanged.
    EXPECT_EQ(XMLDataLoader::AttrToUnsigned(table.File(), table.Element(), "a1"), 0xFF811F22u);
    EXPECT_EQ(XMLDataLoader::AttrToInt(table.File(), table.Element(), "a2"), -42);
    EXPECT_FLOAT_EQ(XMLDataLoader::AttrToFloat(table.File(), table.Element(), "a3"), 0.75f);
}

// Each pair is checked both ways, so the table must be one-to-one.
TEST(XMLDataConversion, ColourKeysBothWaysWithBlackAsTheFallBack) {
    const std::pair<const char*, std::uint32_t> keys[] = {
        {"BLACK", 0xFF000000}, {"OFFBLACK", 0xFF000001}, {"WHITE", 0xFFFFFFFF}, {"BROWN", 0xFF811F22},
        {"ICE", 0xFFB7BCD1},   {"CRAZY", 0xFFF5D7B1},    {"JAPAN", 0xFF968B7E}, {"RED", 0xFFFF0000},
    };
    for (const auto& [name, value] : keys) {
        EXPECT_EQ(XMLDataLoader::ColourKeyFromName(name), value) << name;
        EXPECT_EQ(XMLDataLoader::ColourKeyName(value), name) << name;
    }
    // Matching is exact: lower case, empty text and surrounding spaces all fall back to
    // 0xFF000000, the value of "BLACK".
    for (const char* unknown : {"black", "", "PINK", " WHITE", "WHITE "}) {
        EXPECT_EQ(XMLDataLoader::ColourKeyFromName(unknown), 0xFF000000u) << unknown;
    }
    // Values missing from the table, including 0 and values one field away from a listed key, are
    // named "BLACK".
    for (std::uint32_t value : {0u, 0xFF811F11u, 0x00FFFFFFu, 0xFFFF0001u}) {
        EXPECT_EQ(XMLDataLoader::ColourKeyName(value), "BLACK") << value;
    }
}

TEST(XMLDataConversion, BonusTypesBothWaysWithHealthAsTheFallBack) {
    const char* names[] = {"HEALTH_BONUS",          "FUEL_BONUS",          "SPECIAL_BONUS",
                           "FREEZE_BONUS",          "BOMB_BONUS",          "CALTROP_BONUS",
                           "CALTROP1_BONUS",        "STAR_BONUS",          "DEATHBALL_LARGE_BONUS",
                           "DEATHBALL_MED_BONUS",   "DEATHBALL_SMALL_BONUS", "COIN_GOLD_BONUS",
                           "COIN_SILVER_BONUS",     "COIN_BRONZE_BONUS",   "BUBBLE_LARGE_BONUS",
                           "BUBBLE_MED_BONUS",      "BUBBLE_SMALL_BONUS"};
    // Bonus codes run 1 to 17 in the order of names, so code type is names[type - 1], e.g. 8 is
    // "STAR_BONUS".
    for (int type = 1; type <= 17; ++type) {
        EXPECT_EQ(XMLDataLoader::BonusTypeFromName(names[type - 1]), type);
        EXPECT_EQ(XMLDataLoader::BonusTypeName(type), names[type - 1]);
    }
    for (const char* unknown : {"BLANK_BONUS", "", "fuel_bonus", "COIN_BONUS"}) {
        EXPECT_EQ(XMLDataLoader::BonusTypeFromName(unknown), HEALTH_BONUS) << unknown;
    }
    // Codes outside 1 to 17, including 0, are named as the health bonus.
    for (int value : {0, 18, -1, 1000}) EXPECT_EQ(XMLDataLoader::BonusTypeName(value), "HEALTH_BONUS") << value;
}

TEST(XMLDataConversion, BehavioursBothWaysWithWaitAsTheFallBack) {
    const char* names[] = {"BEHAVE_WAIT", "BEHAVE_DESTROY", "BEHAVE_WRAP", "BEHAVE_RESPAWN"};
    // Behaviour codes run 0 to 3 in array order.
    for (int behaviour = 0; behaviour <= 3; ++behaviour) {
        EXPECT_EQ(XMLDataLoader::BehaviourFromName(names[behaviour]), behaviour);
        EXPECT_EQ(XMLDataLoader::BehaviourName(behaviour), names[behaviour]);
    }
    // A name without its "BEHAVE_" prefix is unknown and falls back to BEHAVE_WAIT.
    EXPECT_EQ(XMLDataLoader::BehaviourFromName("WRAP"), BEHAVE_WAIT);
    EXPECT_EQ(XMLDataLoader::BehaviourFromName(""), BEHAVE_WAIT);
    EXPECT_EQ(XMLDataLoader::BehaviourName(4), "BEHAVE_WAIT");
    EXPECT_EQ(XMLDataLoader::BehaviourName(-1), "BEHAVE_WAIT");
}

TEST(XMLDataConversion, ControlActionsBothWaysWithNoneAsTheFallBack) {
    const char* kinds[] = {"THRUST", "ROTATE_LEFT", "ROTATE_RIGHT", "SPECIAL"};
    for (int action = 1; action <= 16; ++action) {
        // Actions come in blocks of four per player: for action 10, (10-1)/4+1 gives player 3 and
        // (10-1)%4 gives kind 1, so the name is "P3_ROTATE_LEFT".
        const std::string name = "P" + std::to_string((action - 1) / 4 + 1) + "_" + kinds[(action - 1) % 4];
        EXPECT_EQ(XMLDataLoader::ControlFromName(name), action) << name;
        EXPECT_EQ(XMLDataLoader::ControlName(action), name);
    }
    // Unknown names, a fifth player, lower case and misspellings all give 0. That is the code
    // whose name is "NONE", so "NONE" also reads as 0.
    for (const char* unknown : {"NONE", "", "P5_THRUST", "p1_thrust", "P1_TRUST"}) {
        EXPECT_EQ(XMLDataLoader::ControlFromName(unknown), 0) << unknown;
    }
    for (int value : {0, 17, -1}) EXPECT_EQ(XMLDataLoader::ControlName(value), "NONE") << value;
}
