// Menu screen files read into their records (and, in the developer build, written back).
#include <gtest/gtest.h>

#include <string>

#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "engine/XMLDataLoader.h"
#include "tests/fakes/Fakes.h"

namespace {

// The parser's log, relative to the run folder: a clean read leaves it empty, and a failed load
// starts it with "File failed to load:" followed by the file name.
const char* const kParserLog = "logs/XMLParserLog.txt";

// Each test writes its menu file into a fresh temporary run folder and loads it back through an
// engine's data loader by the same relative name.
class MenuScreenFile : public ::testing::Test {
protected:
    fakes::TempRunFolder folder{false};
    GameEngine engine;
    XMLDataLoader loader{engine};

    // Writes the text as menu.xml and reads it into a default record. A failed load is only a
    // non-fatal expectation, so the record is still returned and the caller's own checks still run
    // and report what is missing.
    MenuScreen Load(const std::string& text) {
        folder.Write("menu.xml", text);
        MenuScreen screen;
        EXPECT_TRUE(loader.LoadMenuScreen(screen, "menu.xml"));
        return screen;
    }
};

}  // namespace

// Every attribute gets a value of its own, so a field read from the wrong attribute shows up.
// Colour names read as fixed ARGB values (WHITE 0xFFFFFFFF, ICE 0xFFB7BCD1, OFFBLACK 0xFF000001,
// RED 0xFFFF0000). menu_box_type 5 reads as MENU_BOX_LIST and box_item_type 4 as BOX_ITEM_BUTTON.
TEST_F(MenuScreenFile, EveryAttributeIsReadIntoItsField) {
    const MenuScreen screen = Load(
        "<menu_screen image=\"bg.png\" coordX=\"1\" coordY=\"2\" width=\"3\" height=\"4\" framewidth=\"5\" fps=\"6\""
        " alpha=\"WHITE\" what_escape_does=\"-1\">"
        "<menu_box menu_box_type=\"5\" unique_menu_box_type=\"4\" image=\"box.png\" coordX=\"100\" coordY=\"50\""
        " width=\"440\" height=\"500\" framewidth=\"20\" fps=\"7\" alpha=\"ICE\">"
        "<box_item box_item_type=\"4\" image=\"b.png\" down_image=\"b_On.png\" coordX=\"20\" coordY=\"30\""
        " width=\"200\" height=\"40\" framewidth=\"50\" fps=\"8\" alpha=\"OFFBLACK\" message_message=\"Play\""
        " message_rel_posX=\"10\" message_rel_posY=\"5\" message_box_width=\"180\" message_box_height=\"30\""
        " message_color=\"RED\" button_type=\"21\" up=\"22\" down=\"-1\" left=\"23\" right=\"24\""
        " text_box_type=\"2\" veloX=\"-1.5\" veloY=\"2.25\" behave=\"BEHAVE_WRAP\" entrance=\"LEFT\"/>"
        "</menu_box></menu_screen>");
    EXPECT_EQ(screen.image, "bg.png");
    EXPECT_EQ(screen.coordX, 1);
    EXPECT_EQ(screen.coordY, 2);
    EXPECT_EQ(screen.width, 3);
    EXPECT_EQ(screen.height, 4);
    EXPECT_EQ(screen.framewidth, 5);
    EXPECT_EQ(screen.fps, 6);
    EXPECT_EQ(screen.alpha, 0xFFFFFFFFu);
    EXPECT_EQ(screen.what_escape_does, -1);
    ASSERT_EQ(screen.boxes.size(), 1u);
    const MenuBox& box = screen.boxes[0];
    EXPECT_EQ(box.menu_box_type, MENU_BOX_LIST);
    EXPECT_EQ(box.unique_menu_box_type, 4);
    EXPECT_EQ(box.image, "box.png");
    EXPECT_EQ(box.coordX, 100);
    EXPECT_EQ(box.coordY, 50);
    EXPECT_EQ(box.width, 440);
    EXPECT_EQ(box.height, 500);
    EXPECT_EQ(box.framewidth, 20);
    EXPECT_EQ(box.fps, 7);
    EXPECT_EQ(box.alpha, 0xFFB7BCD1u);
    ASSERT_EQ(box.items.size(), 1u);
    const BoxItem& item = box.items[0];
    EXPECT_EQ(item.box_item_type, BOX_ITEM_BUTTON);
    EXPECT_EQ(item.image, "b.png");
    EXPECT_EQ(item.down_image, "b_On.png");
    EXPECT_EQ(item.coordX, 20);
    EXPECT_EQ(item.coordY, 30);
    EXPECT_EQ(item.width, 200);
    EXPECT_EQ(item.height, 40);
    EXPECT_EQ(item.framewidth, 50);
    EXPECT_EQ(item.fps, 8);
    EXPECT_EQ(item.alpha, 0xFF000001u);
    EXPECT_EQ(item.message_message, "Play");
    EXPECT_EQ(item.message_rel_posX, 10);
    EXPECT_EQ(item.message_rel_posY, 5);
    EXPECT_EQ(item.message_box_width, 180);
    EXPECT_EQ(item.message_box_height, 30);
    EXPECT_EQ(item.message_color, 0xFFFF0000u);
    EXPECT_EQ(item.button_type, 21);
    EXPECT_EQ(item.up, 22);
    EXPECT_EQ(item.down, -1);
    EXPECT_EQ(item.left, 23);
    EXPECT_EQ(item.right, 24);
    EXPECT_EQ(item.text_box_type, 2);
    EXPECT_FLOAT_EQ(item.veloX, -1.5f);
    EXPECT_FLOAT_EQ(item.veloY, 2.25f);
    EXPECT_EQ(item.behave, BEHAVE_WRAP);
    EXPECT_EQ(item.entrance, "LEFT");
    // A file whose every attribute is known and well formed leaves nothing in the parser log.
    EXPECT_EQ(folder.Read(kParserLog), "");
}

// The item defaults follow one another. framewidth falls back to width, message_box_width to
// framewidth, and message_box_height to height. So width 120 and height 40 alone give 120, 120 and
// 40, while an explicit framewidth of 40 also pulls the message width down to 40. With no
// attributes at all, every one of them is 0.
TEST_F(MenuScreenFile, ItemDefaultsFollowEachOtherInOrder) {
    struct Case {
        const char* attributes;
        int framewidth, messageWidth, messageHeight;
    };
    const Case cases[] = {
        {"width=\"120\" height=\"40\"", 120, 120, 40},
        {"width=\"120\" height=\"40\" framewidth=\"40\"", 40, 40, 40},
        {"width=\"120\" height=\"40\" message_box_width=\"90\" message_box_height=\"12\"", 120, 90, 12},
        {"", 0, 0, 0},
    };
    // Each case loads its own file into a new record through Load, so no value carries over from
    // the case before.
    for (const Case& c : cases) {
        const MenuScreen screen =
            Load(std::string("<menu_screen><menu_box><box_item ") + c.attributes + "/></menu_box></menu_screen>");
        ASSERT_EQ(screen.boxes.size(), 1u);
        // at(0) rather than [0], so a box read without its item fails inside the test instead of
        // reading past the vector.
        const BoxItem& item = screen.boxes[0].items.at(0);
        EXPECT_EQ(item.framewidth, c.framewidth) << c.attributes;
        EXPECT_EQ(item.message_box_width, c.messageWidth) << c.attributes;
        EXPECT_EQ(item.message_box_height, c.messageHeight) << c.attributes;
    }
}

// The first item has a lower-case colour name and an empty behave; the second has no colour at all
// and an unknown behave. Both fall back to BLACK and BEHAVE_WAIT.
TEST_F(MenuScreenFile, MissingValuesReadAsTheFileFormatSays) {
    const MenuScreen screen = Load(
        "<menu_screen><menu_box><box_item alpha=\"black\" behave=\"\"/><box_item behave=\"SIDEWAYS\"/>"
        "</menu_box></menu_screen>");
    const BoxItem& lowerCase = screen.boxes.at(0).items.at(0);
    const BoxItem& bare = screen.boxes.at(0).items.at(1);
    EXPECT_EQ(lowerCase.alpha, 0xFF000000u) << "names are upper case; anything else is BLACK";
    EXPECT_EQ(bare.alpha, 0xFF000000u);
    EXPECT_EQ(bare.message_color, 0xFF000000u);
    EXPECT_EQ(lowerCase.behave, BEHAVE_WAIT);
    EXPECT_EQ(bare.behave, BEHAVE_WAIT);
    // A neighbour left out is 0, a real link (to a button of action 0), not "none".
    EXPECT_EQ(bare.up, 0);
    EXPECT_EQ(bare.right, 0);
    EXPECT_EQ(bare.entrance, "");
    // A root without what_escape_does reads as 0.
    EXPECT_EQ(screen.what_escape_does, 0);
}

// Unknown elements, a note inside a box and a panel at the root, are passed over without
// disturbing the order of the known elements around them.
TEST_F(MenuScreenFile, BoxesAndItemsKeepDocumentOrderAndOtherElementsAreSkipped) {
    const MenuScreen screen = Load(
        "<menu_screen><menu_box image=\"first\"><box_item image=\"a\"/><note/><box_item image=\"b\"/></menu_box>"
        "<panel/><menu_box image=\"second\"><box_item image=\"c\"/></menu_box></menu_screen>");
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[0].image, "first");
    ASSERT_EQ(screen.boxes[0].items.size(), 2u);
    EXPECT_EQ(screen.boxes[0].items[0].image, "a");
    EXPECT_EQ(screen.boxes[0].items[1].image, "b");
    EXPECT_EQ(screen.boxes[1].image, "second");
    ASSERT_EQ(screen.boxes[1].items.size(), 1u);
    EXPECT_EQ(screen.boxes[1].items[0].image, "c");
}

// Every failing file must leave the record as it was, so the record is seeded with values a
// default record does not hold before each load.
TEST_F(MenuScreenFile, AFileWithoutItsRootLeavesTheRecordAsItWas) {
    // Each case gives its label, the file's text (null writes no file) and whether the parser log
    // must report the failure. "another root" is well-formed XML that is not a menu_screen, so it
    // fails without a parser failure line.
    struct Bad {
        const char* what;
        const char* text;  // null: no file
        bool parserLog;
    };
    const Bad cases[] = {
        {"missing", nullptr, true},
        {"empty", "", true},
        {"cut short", "<menu_screen what_escape_does=\"3\"><menu_box><box_item", true},
        {"garbage", "\x01\x02 not a menu", true},
        {"another root", "<hud what_escape_does=\"3\"><menu_box/></hud>", false},
    };
    for (const Bad& bad : cases) {
        // Each case gets its own run folder, so an earlier case's menu.xml or log line cannot be
        // read in this one.
        fakes::TempRunFolder inner(false);
        if (bad.text) inner.Write("menu.xml", bad.text);
        MenuScreen screen;
        screen.what_escape_does = 93;
        screen.image = "kept";
        EXPECT_FALSE(loader.LoadMenuScreen(screen, "menu.xml")) << bad.what;
        EXPECT_EQ(screen.what_escape_does, 93) << bad.what;
        EXPECT_EQ(screen.image, "kept") << bad.what;
        EXPECT_TRUE(screen.boxes.empty()) << bad.what;
        // The four unreadable files must start the log with the failure line; the file with
        // another root must not.
        EXPECT_EQ(inner.Read(kParserLog).find("File failed to load:menu.xml") == 0, bad.parserLog) << bad.what;
    }
}

#ifdef QUORVEL_DEVELOPER
// Saves over an existing file that holds three boxes and an element the writer does not own.
// Reading the result back must give the record's two boxes, while the foreign element is still in
// the saved text.
TEST_F(MenuScreenFile, TheWriterSavesARecordThatReadsBackTheSame) {
    MenuScreen screen;
    screen.image = "bg.png";
    screen.alpha = 0xFFFFFFFF;
    screen.what_escape_does = -1;
    MenuBox box;
    box.menu_box_type = MENU_BOX_LIST;
    box.unique_menu_box_type = 4;
    box.image = "box.png";
    box.coordX = 36;
    box.alpha = 0xFF811F22;
    BoxItem item;
    item.box_item_type = BOX_ITEM_BUTTON;
    item.image = "b.png";
    item.width = 280;
    item.framewidth = 70;
    item.message_box_width = 70;
    item.message_box_height = 0;  // written as it is; the reader gives it the height again
    item.height = 52;
    item.message_color = 0xFFFFFFFF;
    item.button_type = 21;
    item.up = -1;
    item.down = 0;
    item.left = 23;
    item.right = -1;
    item.veloX = 12.5f;
    item.behave = BEHAVE_RESPAWN;
    item.entrance = "TOP";
    // A default item and a default box are saved alongside the set ones, so empty records must
    // also come back as entries: two items and two boxes.
    box.items = {item, BoxItem{}};
    screen.boxes = {box, MenuBox{}};
    // An older file: three boxes and an element the writer does not own.
    folder.Write("menu.xml",
                 "<menu_screen what_escape_does=\"7\"><menu_box/><menu_box/><menu_box/><comment_me/></menu_screen>");

    loader.SaveMenuScreen(screen, "menu.xml");
    MenuScreen back;
    ASSERT_TRUE(loader.LoadMenuScreen(back, "menu.xml"));
    EXPECT_EQ(back.image, "bg.png");
    EXPECT_EQ(back.alpha, 0xFFFFFFFFu);
    EXPECT_EQ(back.what_escape_does, -1);
    ASSERT_EQ(back.boxes.size(), 2u);
    EXPECT_EQ(back.boxes[0].menu_box_type, MENU_BOX_LIST);
    EXPECT_EQ(back.boxes[0].unique_menu_box_type, 4);
    EXPECT_EQ(back.boxes[0].coordX, 36);
    EXPECT_EQ(back.boxes[0].alpha, 0xFF811F22u);
    ASSERT_EQ(back.boxes[0].items.size(), 2u);
    const BoxItem& read = back.boxes[0].items[0];
    EXPECT_EQ(read.image, "b.png");
    EXPECT_EQ(read.framewidth, 70);
    // The 0 that was written comes back as the item's height, 52, by the reader's default rule.
    EXPECT_EQ(read.message_box_height, 52);
    EXPECT_EQ(read.message_color, 0xFFFFFFFFu);
    EXPECT_EQ(read.button_type, 21);
    EXPECT_EQ(read.up, -1);
    EXPECT_EQ(read.down, 0);
    EXPECT_EQ(read.left, 23);
    EXPECT_EQ(read.right, -1);
    EXPECT_FLOAT_EQ(read.veloX, 12.5f);
    EXPECT_EQ(read.behave, BEHAVE_RESPAWN);
    EXPECT_EQ(read.entrance, "TOP");
    // The element the writer does not own survives the save, even though the writer replaced the
    // old boxes.
    EXPECT_NE(folder.Read("menu.xml").find("<comment_me/>"), std::string::npos);
}
#endif
