// The in-game display's layout files: reading them, what a bad file gives, and writing them back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/EngineError.h"
#include "engine/GameEngine.h"
#include "engine/HudImage.h"
#include "engine/XMLDataLoader.h"
#include "tests/fakes/Fakes.h"

namespace {

// The parser's own log, read back to tell a file that failed to parse from one that parsed but had
// another root.
const char* const kParserLog = "logs/XMLParserLog.txt";
// The message a layout that cannot be read raises, as the sink records it; its second part is also
// the line each failed read writes to the game log.
const std::pair<std::string, std::string> kNoLayoutBox{"xml file not found", "hud xml filename not found"};

// A loader on an engine that was never started, in an empty run folder, its boxes recorded.
class HudLayoutFiles : public ::testing::Test {
protected:
    // Routing messages into the recorder lets each test check that a read raised no box, or
    // exactly one.
    void SetUp() override { SetMessageSink(&sink); }

    // Members are built in declaration order, so the folder and the engine exist before the loader
    // that is built from the engine.
    fakes::TempRunFolder folder{false};
    fakes::RecordingSink sink;
    GameEngine engine;
    XMLDataLoader loader{engine};
};

// Compares field by field but leaves spriteId out, so a written layout with sprite ids set still
// equals what is read back; the first test checks spriteId on its own.
bool operator==(const HudImage& a, const HudImage& b) {
    return a.image == b.image && a.coordX == b.coordX && a.coordY == b.coordY && a.width == b.width &&
           a.height == b.height && a.framewidth == b.framewidth && a.fps == b.fps && a.alpha == b.alpha &&
           a.type == b.type;
}

}  // namespace

TEST_F(HudLayoutFiles, EntriesComeInFileOrderWithTheirDefaultsAndAreAppended) {
    // One fully set entry, an element of another name that must be skipped, a bare entry, and two
    // whose attributes do not all read as numbers.
    folder.Write("layout.xml",
                 "<hud>"
                 "<hud_image image=\"./data/hud/a.png\" coordX=\"6\" coordY=\"-4\" width=\"296\" height=\"84\" "
                 "framewidth=\"148\" fps=\"12\" alpha=\"4278190080\" type=\"HEALTH_BAR_REVERSE\"/>"
                 "<other coordX=\"99\"/>"
                 "<hud_image/>"
                 "<hud_image alpha=\"BLACK\" coordX=\"12px\" width=\"3.9\" type=\"health_bar\"/>"
                 "<hud_image alpha=\"-1\" fps=\"x\" image=\"./data/hud/b.png\"/>"
                 "</hud>");
    // Starting with one entry already present shows that reading appends to the vector rather than
    // replacing it.
    std::vector<HudImage> images(1);
    images[0].image = "already there";

    EXPECT_TRUE(loader.LoadHud(images, "layout.xml"));

    // The decimal alpha 4278190080 in the file is 0xFF000000 here, and the type is kept as the
    // text written.
    const HudImage full{"./data/hud/a.png", 6, -4, 296, 84, 148, 12, 0xFF000000, "HEALTH_BAR_REVERSE", -1};
    HudImage namedKey;  // a colour-key name is no number: 0, the same as absent
    // "12px" reads as 12 and "3.9" as 3, so leading digits count and the rest is dropped; the
    // lower-case type is kept unchanged.
    namedKey.coordX = 12;
    namedKey.width = 3;
    namedKey.type = "health_bar";
    // alpha "-1" and fps "x" both come out as their defaults, so only the image is left set.
    HudImage negative;
    negative.image = "./data/hud/b.png";
    const std::vector<HudImage> expected{images[0], full, HudImage{}, namedKey, negative};
    ASSERT_EQ(images.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(images[i] == expected[i]) << "entry " << i;
        EXPECT_EQ(images[i].spriteId, -1) << "entry " << i;
    }
    // A lenient read reports nothing: no box and an empty parser log.
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(folder.Read(kParserLog), "");
}

TEST_F(HudLayoutFiles, TypesAreReadAsExactText) {
    // Only exact upper-case names match; the empty text, lower case, a trailing space and unknown
    // names all give STATIC.
    const std::pair<const char*, HudElementType> kTypes[] = {
        {"PROFILE", HudElementType::PROFILE},
        {"HEALTH_BAR", HudElementType::HEALTH_BAR},
        {"HEALTH_BAR_REVERSE", HudElementType::HEALTH_BAR_REVERSE},
        {"FUEL_BAR", HudElementType::FUEL_BAR},
        {"FUEL_BAR_REVERSE", HudElementType::FUEL_BAR_REVERSE},
        {"SPECIAL_BAR", HudElementType::SPECIAL_BAR},
        {"SPECIAL_BAR_REVERSE", HudElementType::SPECIAL_BAR_REVERSE},
        {"HEART_BAR", HudElementType::HEART_BAR},
        {"HEART_BAR_REVERSE", HudElementType::HEART_BAR_REVERSE},
        {"TIMER", HudElementType::TIMER},
        {"SCORE_COUNTER", HudElementType::SCORE_COUNTER},
        {"SPECIAL_BAR_OVERLAY", HudElementType::SPECIAL_BAR_OVERLAY},
        {"PLAYER_NUM", HudElementType::PLAYER_NUM},
        {"LABEL_1", HudElementType::LABEL_1},
        {"", HudElementType::STATIC},
        {"timer", HudElementType::STATIC},
        {"TIMER ", HudElementType::STATIC},
        {"BACKGROUND", HudElementType::STATIC},
    };
    for (const auto& [text, type] : kTypes) EXPECT_EQ(HudElementTypeFromText(text), type) << "'" << text << "'";
}

TEST_F(HudLayoutFiles, ALayoutWithoutEntriesReadsEmptyWithoutAMessage) {
    // An element of another name inside the root is ignored, and a root with no entries is a
    // successful read.
    folder.Write("layout.xml", "<hud><comment_only/></hud>");
    std::vector<HudImage> images;
    EXPECT_TRUE(loader.LoadHud(images, "layout.xml"));
    EXPECT_TRUE(images.empty());
    EXPECT_TRUE(sink.shown.empty());
}

TEST_F(HudLayoutFiles, AFileWithoutItsRootReadsNothingAndSaysSoOnce) {
    struct Bad {
        const char* what;
        const char* text;  // null: no file at all
        bool parses;
    };
    // Only the last case is well-formed, so only it lacks the parser's "failed to load" line; all
    // five fail as layouts because the hud root is missing.
    const Bad kBad[] = {
        {"missing", nullptr, false},
        {"empty", "", false},
        {"cut short", "<hud><hud_image image=\"./data/hud/a.png\" coordX=\"6\"", false},
        {"garbage", "\x01\x02 not xml at all", false},
        {"another root", "<menu_screen><hud_image coordX=\"6\"/></menu_screen>", true},
    };
    for (const Bad& bad : kBad) {
        fakes::TempRunFolder inner(false);
        if (bad.text) inner.Write("layout.xml", bad.text);
        // Clearing the remembered errors lets each case show its box once more, which the
        // single-box check below depends on.
        ResetEngineErrors();
        sink.shown.clear();
        std::vector<HudImage> images(2);

        EXPECT_FALSE(loader.LoadHud(images, "layout.xml")) << bad.what;
        // The second load stands for the next match: it fails and logs again but shows no second
        // box.
        EXPECT_FALSE(loader.LoadHud(images, "layout.xml")) << bad.what << ", the next match";

        // A failed read leaves the caller's two entries untouched.
        EXPECT_EQ(images.size(), 2u) << bad.what;
        EXPECT_EQ(sink.shown, (std::vector<std::pair<std::string, std::string>>{kNoLayoutBox}))
            << bad.what << ": one box, not one per match";
        // Both loads write to the game log even though only the first one shows a box.
        EXPECT_EQ(inner.Read("logs/GameLog.txt"), "hud xml filename not found\nhud xml filename not found\n")
            << bad.what;
        const std::string parserLog = inner.Read(kParserLog);
        EXPECT_EQ(parserLog.find("File failed to load:layout.xml") != std::string::npos, !bad.parses) << bad.what;
    }
}

TEST_F(HudLayoutFiles, WrittenLayoutsReadBackAsTheirRecords) {
    // An empty layout, one entry, and three entries covering markup characters in a path, the
    // largest int, an empty image and types no name matches.
    const std::vector<std::vector<HudImage>> kLayouts = {
        {},
        {{"./data/hud/newhud/panel_L.png", 6, 6, 296, 84, 296, 0, 0, "LABEL_1", 17}},
        {{"./data/hud/newhud/health_R.png", 737, 18, 170, 12, 170, 0, 0xFF000000, "HEALTH_BAR_REVERSE", 3},
         {"./data/hud/x y&<z>.png", -5, 2147483647, 0, 0, 0, 25, 0xFFFFFFFF, "", -1},
         {"", 0, 0, 1, 1, 1, 1, 0xFF000001, "anything else", 9}},
    };
    for (const std::vector<HudImage>& layout : kLayouts) {
        // Each round starts from a root with its own attribute, a non-entry child and an old
        // entry; saving must keep the first two and drop the old entry.
        folder.Write("layout.xml", "<hud keep=\"this\"><hud_image type=\"old\"/><note text=\"and this\"/></hud>");
        loader.SaveHud(layout, "layout.xml");
        std::vector<HudImage> back;
        ASSERT_TRUE(loader.LoadHud(back, "layout.xml"));
        ASSERT_EQ(back.size(), layout.size());
        for (std::size_t i = 0; i < layout.size(); ++i) EXPECT_TRUE(back[i] == layout[i]) << "entry " << i;
        const std::string text = folder.Read("layout.xml");
        EXPECT_NE(text.find("keep=\"this\""), std::string::npos) << text;
        EXPECT_NE(text.find("<note text=\"and this\"/>"), std::string::npos) << text;
        EXPECT_EQ(text.find("\"old\""), std::string::npos) << text;
    }
    // Colour keys go out as the numbers the reader takes, attributes in the reader's order.
    EXPECT_NE(folder.Read("layout.xml")
                  .find("<hud_image image=\"./data/hud/newhud/health_R.png\" coordX=\"737\" coordY=\"18\" "
                        "width=\"170\" height=\"12\" framewidth=\"170\" fps=\"0\" alpha=\"4278190080\" "
                        "type=\"HEALTH_BAR_REVERSE\"/>"),
              std::string::npos)
        << folder.Read("layout.xml");
    EXPECT_TRUE(sink.shown.empty());
}

TEST_F(HudLayoutFiles, AWriteMakesAMissingFileAndRoot) {
    const std::vector<HudImage> layout{{"./data/hud/newhud/P1.png", 10, 62, 26, 26, 26, 0, 0, "PLAYER_NUM", 4}};
    // fresh.xml does not exist yet, and rootless.xml has only another element; both must read back
    // as the saved layout, with the existing element kept.
    loader.SaveHud(layout, "fresh.xml");
    folder.Write("rootless.xml", "<something/>");
    loader.SaveHud(layout, "rootless.xml");
    for (const char* file : {"fresh.xml", "rootless.xml"}) {
        std::vector<HudImage> back;
        ASSERT_TRUE(loader.LoadHud(back, file)) << file;
        ASSERT_EQ(back.size(), 1u) << file;
        EXPECT_TRUE(back[0] == layout[0]) << file;
    }
    EXPECT_NE(folder.Read("rootless.xml").find("<something/>"), std::string::npos);
}
