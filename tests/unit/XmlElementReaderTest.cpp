// The typed element reader every data file goes through, and the writers' ReplaceChildren.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/XmlElementReader.h"
#include "common/XmlFile.h"
#include "engine/XMLDataLoader.h"
#include "tests/fakes/Fakes.h"

namespace {

// Path of the parser's log; the tests read it back whole, so any line the reader itself wrote
// would show up.
const char* const kLog = "logs/XMLParserLog.txt";

// What each typed read gives for one attribute text, with defaults that no text reads as.
struct Case {
    // The attribute text exactly as written into the XML, so leading blanks such as "   42" reach
    // the reader unchanged.
    std::string text;
    // What Int gives with kIntDefault; text above 2147483647, such as "2147483648", is rejected
    // and gives the default.
    std::int32_t asInt;
    // What UInt gives with kUIntDefault: "-7" gives the default instead of a wrapped value, and
    // "4294967296", one past the largest unsigned 32-bit value, also gives the default.
    std::uint32_t asUInt;
    // What Float gives with kFloatDefault: "1e3" reads as 1000, but "1e999" overflows a float and
    // gives the default, while the integer reads stop at the 'e' and give 1.
    float asFloat;
    // What Bool gives with kBoolDefault: true for any number but 0, so "0x10" gives false because
    // the decimal read stops at the 'x' and leaves 0.
    bool asBool;
};
constexpr std::int32_t kIntDefault = -99;
constexpr std::uint32_t kUIntDefault = 77;
constexpr float kFloatDefault = 2.5f;
// Any nonzero number also reads as true, so for Bool only the rows expecting false tell a real
// read apart from the default.
constexpr bool kBoolDefault = true;

// Nineteen rows become attributes a0 to a18, with the empty text last; "12px" reads 12 because a
// read keeps the leading number, and "3.9" reads 3 as an integer.
const std::vector<Case> kCases = {
    {"42", 42, 42u, 42.0f, true},
    {"   42", 42, 42u, 42.0f, true},
    {"+9", 9, 9u, 9.0f, true},
    {"-7", -7, kUIntDefault, -7.0f, true},  // no unsigned number: not wrapped round
    {"  -5", -5, kUIntDefault, -5.0f, true},
    {"3.9", 3, 3u, 3.9f, true},
    {"12px", 12, 12u, 12.0f, true},
    {"0", 0, 0u, 0.0f, false},             // a written 0 is 0, not the default
    {"0.5", 0, 0u, 0.5f, true},            // a flag is any number but 0
    {"0x10", 0, 0u, 0.0f, false},          // decimal only
    {"1e3", 1, 1u, 1000.0f, true},
    {"4278190080", kIntDefault, 0xFF000000u, 4278190080.0f, true},
    {"2147483648", kIntDefault, 2147483648u, 2147483648.0f, true},
    {"4294967296", kIntDefault, kUIntDefault, 4294967296.0f, true},
    {"1e999", 1, 1u, kFloatDefault, kBoolDefault},
    {"abc", kIntDefault, kUIntDefault, kFloatDefault, kBoolDefault},
    {"- 3", kIntDefault, kUIntDefault, kFloatDefault, kBoolDefault},
    {"nan", kIntDefault, kUIntDefault, kFloatDefault, kBoolDefault},
    {"", kIntDefault, kUIntDefault, kFloatDefault, kBoolDefault},
};

// One element holding each case's text in the attributes a0, a1, ...
class CaseFile {
public:
    // folder_ is declared before file_, so the temporary folder exists before cases.xml is written
    // and loaded, and file_ is destroyed before folder_. No case text holds a quote or an
    // ampersand, so the texts go into the attributes unescaped.
    CaseFile() : folder_(false) {
        std::string xml = "<cases><c";
        for (std::size_t i = 0; i < kCases.size(); ++i) xml += " " + Name(i) + "=\"" + kCases[i].text + "\"";
        xml += "/></cases>";
        folder_.Write("cases.xml", xml);
        // The XmlFile reads the file when it is constructed, so it is made only after Write.
        file_ = std::make_unique<XmlFile>("cases.xml");
    }
    XmlFile& File() { return *file_; }
    // Goes to the root "cases" and then its first "c"; each call builds a new reader over the same
    // element.
    XmlElementReader Element() { return XmlElementReader(file_->GetRoot("cases")).Child("c"); }
    static std::string Name(std::size_t i) { return "a" + std::to_string(i); }

private:
    fakes::TempRunFolder folder_;
    std::unique_ptr<XmlFile> file_;
};

}  // namespace

// Every row is read four ways, each with its default; Has is true for any non-empty text,
// including rejected ones such as "abc", so Has reports presence, not whether the text converts.
TEST(XmlElementReader, EachTypedReadConvertsTheTextOrGivesItsDefault) {
    CaseFile cases;
    const XmlElementReader c = cases.Element();
    ASSERT_TRUE(c.Exists());
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        const Case& k = kCases[i];
        const std::string name = CaseFile::Name(i);
        EXPECT_EQ(c.Int(name, kIntDefault), k.asInt) << "\"" << k.text << "\"";
        EXPECT_EQ(c.UInt(name, kUIntDefault), k.asUInt) << "\"" << k.text << "\"";
        EXPECT_FLOAT_EQ(c.Float(name, kFloatDefault), k.asFloat) << "\"" << k.text << "\"";
        EXPECT_EQ(c.Bool(name, kBoolDefault), k.asBool) << "\"" << k.text << "\"";
        EXPECT_EQ(c.Has(name), !k.text.empty()) << "\"" << k.text << "\"";
    }
    // An attribute that was never written gives each default, just as the empty a18 does.
    EXPECT_EQ(c.Int("absent", kIntDefault), kIntDefault);
    EXPECT_EQ(c.UInt("absent", kUIntDefault), kUIntDefault);
    EXPECT_EQ(c.Float("absent", kFloatDefault), kFloatDefault);
    EXPECT_EQ(c.Bool("absent", kBoolDefault), kBoolDefault);
    EXPECT_FALSE(c.Has("absent"));
}

// The one-argument reads are checked against XMLDataLoader's AttrTo conversions row by row, so a
// change to the rules of either side fails here.
TEST(XmlElementReader, WithDefaultZeroItReadsExactlyAsTheDataLoadersConversions) {
    CaseFile cases;
    // The same raw element goes to both the reader and the loader, so both read identical
    // attributes.
    const XmlElement* element = cases.Element().GetElement();
    const XmlElementReader c(element);
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        const std::string name = CaseFile::Name(i);
        EXPECT_EQ(c.Int(name), XMLDataLoader::AttrToInt(cases.File(), element, name)) << kCases[i].text;
        EXPECT_EQ(c.UInt(name), XMLDataLoader::AttrToUnsigned(cases.File(), element, name)) << kCases[i].text;
        // EXPECT_EQ, not EXPECT_FLOAT_EQ: the two floats must be exactly equal.
        EXPECT_EQ(c.Float(name), XMLDataLoader::AttrToFloat(cases.File(), element, name)) << kCases[i].text;
    }
}

// String returns the decoded text with its spaces kept; " " and "0" count as text, and only an
// empty or absent attribute gives the default, which is "" when none is passed.
TEST(XmlElementReader, TextsKeepTheirBlanksAndDecodeEntitiesAndOnlyAbsentOrEmptyGiveTheDefault) {
    fakes::TempRunFolder folder(false);
    folder.Write("a.xml", "<root empty=\"\" blank=\" \" text=\" Tag &amp; run \" zero=\"0\"/>");
    XmlFile file("a.xml");
    const XmlElementReader root(file.GetRoot("root"));
    EXPECT_EQ(root.String("text", "FADE"), " Tag & run ");
    EXPECT_EQ(root.String("blank", "FADE"), " ");
    EXPECT_EQ(root.String("zero", "FADE"), "0");
    EXPECT_EQ(root.String("empty", "FADE"), "FADE");
    EXPECT_EQ(root.String("absent", "FADE"), "FADE");
    EXPECT_EQ(root.String("absent"), "");
}

// Five ways to end up with no element: a null pointer, a root of the wrong name, a root of a file
// that failed to load, a missing child, and a child of a child that has none of that name.
TEST(XmlElementReader, AMissingElementReadsEveryDefaultAndHasNoChildren) {
    fakes::TempRunFolder folder(false);
    folder.Write("a.xml", "<hud><hud_image width=\"5\"/></hud>");
    XmlFile file("a.xml");
    XmlFile missing("none.xml");
    for (const XmlElementReader nothing :
         {XmlElementReader(nullptr), XmlElementReader(file.GetRoot("menu_screen")),
          XmlElementReader(missing.GetRoot("hud")), XmlElementReader(file.GetRoot("hud")).Child("menu_box"),
          XmlElementReader(file.GetRoot("hud")).Child("hud_image").Child("hud_image")}) {
        EXPECT_FALSE(nothing.Exists());
        EXPECT_EQ(nothing.GetElement(), nullptr);
        EXPECT_FALSE(nothing.Has("width"));
        EXPECT_EQ(nothing.Int("width", 3), 3);
        EXPECT_EQ(nothing.UInt("alpha", 0xFF000000u), 0xFF000000u);
        EXPECT_EQ(nothing.Float("displaytime", 1.5f), 1.5f);
        EXPECT_TRUE(nothing.Bool("canskip", true));
        EXPECT_EQ(nothing.String("entrance", "FADE"), "FADE");
        EXPECT_FALSE(nothing.Child("x").Exists());
        int children = 0;
        // A child that does not exist would add 100 and one that does would add 1, so any yield at
        // all makes the count nonzero.
        for (const XmlElementReader child : nothing.Children("hud_image")) children += child.Exists() ? 1 : 100;
        EXPECT_EQ(children, 0);
    }
    // The same file still reads its real width of 5, so the defaults above come from the missing
    // elements, not from the file.
    EXPECT_EQ(XmlElementReader(file.GetRoot("hud")).Child("hud_image").Int("width", 3), 5) << "the real one reads";
    // Only the failed load of none.xml is logged; none of the reads on missing elements adds a
    // line.
    EXPECT_EQ(folder.Read(kLog), "File failed to load:none.xml\n\n") << "the reader itself logs nothing";
}

// Children visits only direct children of the given name: it skips the comment, <other> and
// <note>, and each box lists only its own items, so box 2 shows none.
TEST(XmlElementReader, ChildrenOfOneNameComeInDocumentOrderPastOtherElements) {
    fakes::TempRunFolder folder(false);
    folder.Write("a.xml",
                 "<menu_screen><menu_box n=\"1\"><box_item n=\"1a\"/><box_item n=\"1b\"/></menu_box>"
                 "<!-- note --><other n=\"x\"/><menu_box n=\"2\"/>"
                 "<menu_box n=\"3\"><note/><box_item n=\"3a\"/></menu_box></menu_screen>");
    XmlFile file("a.xml");
    const XmlElementReader root(file.GetRoot("menu_screen"));
    std::string seen;
    for (const XmlElementReader box : root.Children("menu_box")) {
        seen += "[" + box.String("n");
        for (const XmlElementReader item : box.Children("box_item")) seen += " " + item.String("n");
        seen += "]";
    }
    EXPECT_EQ(seen, "[1 1a 1b][2][3 3a]");
    EXPECT_EQ(root.Child("menu_box").String("n"), "1") << "Child is the first of its name";
    EXPECT_EQ(root.Child("other").String("n"), "x");
}

// ReplaceChildren removes every child of the name and appends the requested number of new ones at
// the end of the parent. Comments, other children and the root's attributes stay, and the saved
// file is indented by four spaces.
TEST(XmlElementReader, ReplaceChildrenSwapsOnlyTheNamedChildrenAndKeepsEverythingElse) {
    fakes::TempRunFolder folder(false);
    folder.Write("a.xml",
                 "<!-- kept -->\n<mode keep=\"yes\">\n    <record time=\"1\"/>\n    <awards gold=\"30\"/>\n"
                 "    <!-- inner -->\n    <record time=\"2\"/>\n    <recordset/>\n</mode>\n");
    {
        XmlFile file("a.xml");
        XmlElement* root = file.GetRoot("mode");
        // Two old records go and three new ones follow <recordset/>, and their times come out as
        // 10, 20 and 30 from 10 * (i + 1).
        const std::vector<XmlElement*> records = file.ReplaceChildren(root, "record", 3);
        ASSERT_EQ(records.size(), 3u);
        for (std::size_t i = 0; i < records.size(); ++i) {
            ASSERT_NE(records[i], nullptr);
            file.SetAttribute(records[i], "time", std::to_string(10 * (i + 1)));
        }
        EXPECT_TRUE(file.Save());
    }
    EXPECT_EQ(folder.Read("a.xml"),
              "<!-- kept -->\n<mode keep=\"yes\">\n    <awards gold=\"30\"/>\n    <!-- inner -->\n    <recordset/>\n"
              "    <record time=\"10\"/>\n    <record time=\"20\"/>\n    <record time=\"30\"/>\n</mode>\n");

    {
        XmlFile file("a.xml");
        // A count of 0 returns no elements and only removes, so the three records written above
        // disappear.
        EXPECT_TRUE(file.ReplaceChildren(file.GetRoot("mode"), "record", 0).empty());
        EXPECT_TRUE(file.Save());
    }
    EXPECT_EQ(folder.Read("a.xml"),
              "<!-- kept -->\n<mode keep=\"yes\">\n    <awards gold=\"30\"/>\n    <!-- inner -->\n    <recordset/>\n"
              "</mode>\n");
}

// With a null parent the vector still has the requested size, but every entry is null and writes
// through it change nothing. The save only reformats "<root><x/></root>" into its indented form.
TEST(XmlElementReader, ReplaceChildrenOfNoParentAnswersNullsThatTakeNothing) {
    fakes::TempRunFolder folder(false);
    folder.Write("a.xml", "<root><x/></root>");
    XmlFile file("a.xml");
    const std::vector<XmlElement*> none = file.ReplaceChildren(file.GetRoot("missing"), "x", 2);
    ASSERT_EQ(none.size(), 2u);
    for (XmlElement* element : none) {
        EXPECT_EQ(element, nullptr);
        file.SetAttribute(element, "a", "1");
    }
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(folder.Read("a.xml"), "<root>\n    <x/>\n</root>\n");
}
