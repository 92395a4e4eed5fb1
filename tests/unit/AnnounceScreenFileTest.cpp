// The announcer's screen files as the data loader reads them.
#include <gtest/gtest.h>

#include <string>

#include "engine/AnnounceScreen.h"
#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fakes/Fakes.h"

namespace {

// The parser's log inside the run folder; the tests read it to see what a load reported.
const char* const kLog = "logs/XMLParserLog.txt";

// Each test gets its own run folder, engine and loader. Load writes the text as screen.xml and
// reads it into a new, empty screen.
class AnnounceScreenFile : public ::testing::Test {
protected:
    fakes::TempRunFolder folder{false};
    GameEngine engine;
    XMLDataLoader loader{engine};

    AnnounceScreen Load(const std::string& text) {
        folder.Write("screen.xml", text);
        AnnounceScreen screen;
        loader.LoadAnnounceScreen(screen, "screen.xml");
        return screen;
    }
};

}  // namespace

TEST_F(AnnounceScreenFile, TheScreenAndEveryElementAreReadInFileOrder) {
    const AnnounceScreen screen = Load(
        "<announce displaytime=\"3.5\" canskip=\"1\" auto_dis=\"0\">"
        "<element image=\"./data/a.png\" coordX=\"10\" coordY=\"-20\" width=\"300\" height=\"40\" framewidth=\"100\""
        " fps=\"12\" alpha=\"4294963200\" displaystart=\"0.25\" displaytime=\"1.5\" type=\"P2_TIME\" entrance=\"LEFT\""
        " exit=\"NONE\"/>"
        "<element image=\"./data/b.png\" entrance=\"SIDEWAYS\"/>"
        "</announce>");
    EXPECT_FLOAT_EQ(screen.displaytime, 3.5f);
    EXPECT_EQ(screen.canskip, 1);
    EXPECT_EQ(screen.auto_dis, 0);
    // ASSERT rather than EXPECT, so the indexing below never runs on a shorter list.
    ASSERT_EQ(screen.elements.size(), 2u);
    const AnnounceElement& a = screen.elements[0];
    EXPECT_EQ(a.image, "./data/a.png");
    EXPECT_EQ(a.coordX, 10);
    EXPECT_EQ(a.coordY, -20);
    EXPECT_EQ(a.width, 300);
    EXPECT_EQ(a.height, 40);
    EXPECT_EQ(a.framewidth, 100);
    EXPECT_EQ(a.fps, 12);
    // 4294963200 equals 0xFFFFF000, so alpha is read as a full unsigned 32-bit value.
    EXPECT_EQ(a.alpha, 0xFFFFF000u);
    EXPECT_FLOAT_EQ(a.displaystart, 0.25f);
    EXPECT_FLOAT_EQ(a.displaytime, 1.5f);
    EXPECT_EQ(a.type, "P2_TIME");
    EXPECT_EQ(a.entrance, "LEFT");
    EXPECT_EQ(a.exit, "NONE") << "any other exit text is kept: it ends the element at once";
    EXPECT_EQ(screen.elements[1].image, "./data/b.png");
    EXPECT_EQ(screen.elements[1].entrance, "SIDEWAYS");
    // A file that loads cleanly leaves the parser log empty.
    EXPECT_EQ(folder.Read(kLog), "");
}

TEST_F(AnnounceScreenFile, MissingValuesTakeTheirDefaults) {
    const AnnounceScreen screen = Load(
        "<announce displaytime=\"2\">"
        "<element width=\"64\"/>"
        "<element width=\"64\" framewidth=\"0\" entrance=\"\" exit=\"\"/>"
        "</announce>");
    EXPECT_EQ(screen.canskip, 0);
    EXPECT_EQ(screen.auto_dis, 0);
    ASSERT_EQ(screen.elements.size(), 2u);
    for (const AnnounceElement& e : screen.elements) {
        // A missing or zero framewidth takes the element's width, 64 here.
        EXPECT_EQ(e.framewidth, 64) << "one frame of the whole width";
        EXPECT_EQ(e.entrance, "FADE");
        EXPECT_EQ(e.exit, "FADE");
        EXPECT_EQ(e.image, "");
        EXPECT_EQ(e.type, "");
        EXPECT_EQ(e.coordX, 0);
        EXPECT_EQ(e.alpha, 0u);
        EXPECT_EQ(e.displaystart, 0.0f);
    }
}

TEST_F(AnnounceScreenFile, TheFlagsAreNumbersAndAnyValueButZeroIsTrue) {
    struct Case {
        const char* text;
        int flag;
    };
    // The flags are read as numbers: 0.5 and -2 count as true, while 0.0, an empty value and text
    // such as yes read as 0.
    for (const Case c : {Case{"0.5", 1}, Case{"1", 1}, Case{"-2", 1}, Case{"0", 0}, Case{"0.0", 0}, Case{"", 0},
                         Case{"yes", 0}}) {
        const std::string value = c.text;
        const AnnounceScreen screen =
            Load("<announce canskip=\"" + value + "\" auto_dis=\"" + value + "\"/>");
        EXPECT_EQ(screen.canskip, c.flag) << "canskip " << value;
        EXPECT_EQ(screen.auto_dis, c.flag) << "auto_dis " << value;
    }
}

TEST_F(AnnounceScreenFile, AScreenWithoutElementsHasItsTimetableOnly) {
    const AnnounceScreen screen = Load("<announce displaytime=\"4\" auto_dis=\"1\"/>");
    EXPECT_FLOAT_EQ(screen.displaytime, 4.0f);
    EXPECT_EQ(screen.auto_dis, 1);
    EXPECT_TRUE(screen.elements.empty());
}

TEST_F(AnnounceScreenFile, ElementsAreAppendedToWhatTheRecordHolds) {
    folder.Write("screen.xml", "<announce><element image=\"one\"/><element image=\"two\"/></announce>");
    AnnounceScreen screen;
    loader.LoadAnnounceScreen(screen, "screen.xml");
    loader.LoadAnnounceScreen(screen, "screen.xml");
    // A second load into the same record appends rather than replaces: two elements per load gives
    // four, and the third is the first element of the second load.
    ASSERT_EQ(screen.elements.size(), 4u);
    EXPECT_EQ(screen.elements[2].image, "one");
}

TEST_F(AnnounceScreenFile, ANegativeDisplayTimeReadsAsZeroSoItCannotPassForTheRestingStrip) {
    for (const char* time : {"-1", "-0.5"}) {
        const AnnounceScreen screen = Load(std::string("<announce displaytime=\"") + time + "\" auto_dis=\"1\"/>");
        EXPECT_EQ(screen.displaytime, 0.0f) << time;
    }
    // Each negative time writes one log line naming the file, so the two loads give two identical
    // lines.
    EXPECT_EQ(folder.Read(kLog), "Negative announcer displaytime read as 0 in screen.xml\n"
                                 "Negative announcer displaytime read as 0 in screen.xml\n");
}

TEST_F(AnnounceScreenFile, AFileThatDoesNotLoadLeavesTheRecordAsItWasWithOneParserLogEntry) {
    struct Bad {
        const char* what;
        const char* text;  // null: no file
    };
    for (const Bad bad : {Bad{"missing", nullptr}, Bad{"empty", ""},
                          Bad{"cut short", "<announce displaytime=\"9\"><element image=\"x\""},
                          Bad{"garbage", "\x01\x02 not xml at all"}, Bad{"another root", "<screen displaytime=\"9\"/>"}}) {
        // Each case gets its own run folder, so the log read from it holds only that case's
        // output; for the missing case no file is written.
        fakes::TempRunFolder inner(false);
        if (bad.text) inner.Write("screen.xml", bad.text);
        AnnounceScreen screen;
        // The record is filled beforehand, so a failed load can be seen to leave every field and
        // the single element untouched.
        screen.displaytime = 2.5f;
        screen.canskip = 1;
        screen.auto_dis = 1;
        screen.elements.push_back(AnnounceElement{});
        loader.LoadAnnounceScreen(screen, "screen.xml");
        EXPECT_EQ(screen.displaytime, 2.5f) << bad.what;
        EXPECT_EQ(screen.canskip, 1) << bad.what;
        EXPECT_EQ(screen.auto_dis, 1) << bad.what;
        EXPECT_EQ(screen.elements.size(), 1u) << bad.what;
        const std::string log = inner.Read(kLog);
        if (std::string(bad.what) == "another root") {
            // A different root element still parses, so it logs nothing even though nothing is
            // read from it.
            EXPECT_EQ(log, "") << "a file that parses is no failure";
        } else {
            // Each failure to load logs one line, followed by a blank line.
            EXPECT_EQ(log, "File failed to load:screen.xml\n\n") << bad.what;
        }
    }
}
