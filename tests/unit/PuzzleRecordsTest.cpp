// The puzzle modes' settings files: the best result and the award thresholds read, the best
// written back, and the trophies and awards the numbers give.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "gamemodes/PuzzleRecords.h"
#include "tests/fakes/Fakes.h"

namespace {

// A path relative to the temporary run folder, which each test creates fresh.
const char* const kFile = "data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml";
// The log that receives the failed save line checked below.
const char* const kParserLog = "logs/XMLParserLog.txt";
// The record element, its attribute and the two messages the loader uses for this mode's file.
const PuzzleRecords::Format kFormat{"besttime", "time", "could not init Skarnvale data", "could not save Skarnvale data"};
// Loading never writes here; only a failed save adds a line.
const char* const kGameLog = "logs/GameLog.txt";

// The file as shipped; the comment and layout are there so the test can check that a save keeps
// them.
const char* const kShipped =
    "<?xml version=\"1.0\"?>\n"
    "<!-- the record and the awards -->\n"
    "<mode>\n"
    "    <besttime name=\"Ann\" time=\"75\"/>\n"
    "    <awards gold=\"120\" silver=\"60\" bronze=\"30\"/>\n"
    "</mode>\n";

// What a mode keeps of its file, with the values it has before reading.
struct Values {
    // Each starting value is different, so a test can tell which fields a load wrote and which it
    // left.
    int best = -1;
    std::string name = "before";
    int gold = -2;
    int silver = -3;
    int bronze = -4;
    // Load writes through what this returns into these members, which the tests then read from v.
    PuzzleRecords::Fields Fields() { return {best, name, gold, silver, bronze}; }
};

}  // namespace

// AwardFor gives the highest award whose threshold the result reaches: 29 gives none, 30 bronze,
// 60 silver, 120 gold.
TEST(PuzzleRecords, AwardsAreReachedAtTheirThresholds) {
    using Award = PuzzleRecords::Award;
    struct Case {
        int result;
        int gold, silver, bronze;
        Award award;
    };
    const Case cases[] = {
        {0, 120, 60, 30, Award::None},     {29, 120, 60, 30, Award::None},    {30, 120, 60, 30, Award::Bronze},
        {59, 120, 60, 30, Award::Bronze},  {60, 120, 60, 30, Award::Silver},  {75, 120, 60, 30, Award::Silver},
        {119, 120, 60, 30, Award::Silver}, {120, 120, 60, 30, Award::Gold},   {9999, 120, 60, 30, Award::Gold},
        // A file that sets every threshold to 0 gives gold to every result.
        {0, 0, 0, 0, Award::Gold},
        // A negative result is below every threshold of 0 or more.
        {-5, 10, 5, 0, Award::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PuzzleRecords::AwardFor(c.result, c.gold, c.silver, c.bronze), c.award)
            << c.result << " against " << c.gold << "/" << c.silver << "/" << c.bronze;
    }
}

TEST(PuzzleRecords, EachAwardHasItsTrophyAndItsScoreBoardPicture) {
    using Award = PuzzleRecords::Award;
    EXPECT_STREQ(PuzzleRecords::TrophyImage(Award::Gold), "./data/Trophies/goldsmall.png");
    EXPECT_STREQ(PuzzleRecords::TrophyImage(Award::Silver), "./data/Trophies/silversmall.png");
    EXPECT_STREQ(PuzzleRecords::TrophyImage(Award::Bronze), "./data/Trophies/bronzesmall.png");
    EXPECT_STREQ(PuzzleRecords::TrophyImage(Award::None), "");
    EXPECT_STREQ(PuzzleRecords::AwardImage(Award::Gold), "./data/announcer/Awarded_Gold.png");
    EXPECT_STREQ(PuzzleRecords::AwardImage(Award::Silver), "./data/announcer/Awarded_Silver.png");
    EXPECT_STREQ(PuzzleRecords::AwardImage(Award::Bronze), "./data/announcer/Awarded_Bronze.png");
    EXPECT_STREQ(PuzzleRecords::AwardImage(Award::None), "");
}

// A file that is missing or does not read: tests/unit/PlayerFilesTest.cpp.
TEST(PuzzleRecords, LoadingStopsAtTheFirstMissingElement) {
    // Reading goes in order: the root, then the record, then the awards, and stops at the first
    // missing element, keeping what it read so far.
    struct Case {
        const char* what;
        const char* text;  // null: no file
        int best;
        const char* name;
        int gold, silver, bronze;
    };
    // A value that does not parse keeps the old one while its neighbours still read: time "soon"
    // keeps -1 but name Cy is read; gold "" and silver "x60" stay, while bronze reads 30.
    const Case cases[] = {
        {"the shipped file", kShipped, 75, "Ann", 120, 60, 30},
        {"no file", nullptr, -1, "before", -2, -3, -4},
        {"another root", "<settings><besttime time=\"75\"/></settings>", -1, "before", -2, -3, -4},
        {"no record: the awards are not read", "<mode><awards gold=\"120\" silver=\"60\" bronze=\"30\"/></mode>", -1,
         "before", -2, -3, -4},
        {"no awards", "<mode><besttime name=\"Bo\" time=\"12\"/></mode>", 12, "Bo", -2, -3, -4},
        // What a file leaves out is what the mode had: the shipped name, as it reads the shipped
        // file first.
        {"no name", "<mode><besttime time=\"12\"/><awards gold=\"9\"/></mode>", 12, "before", 9, -3, -4},
        {"numbers that are not numbers keep the old values",
         "<mode><besttime name=\"Cy\" time=\"soon\"/><awards gold=\"\" silver=\"x60\" bronze=\"30\"/></mode>", -1, "Cy",
         -2, -3, 30},
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so no file carries over from the previous one.
        fakes::TempRunFolder folder(false);
        if (c.text) folder.Write(kFile, c.text);
        Values v;
        PuzzleRecords(kFormat).Load(kFile, v.Fields());
        EXPECT_EQ(v.best, c.best) << c.what;
        EXPECT_EQ(v.name, c.name) << c.what;
        EXPECT_EQ(v.gold, c.gold) << c.what;
        EXPECT_EQ(v.silver, c.silver) << c.what;
        EXPECT_EQ(v.bronze, c.bronze) << c.what;
        if (c.text) {
            // Loading leaves the file byte for byte as it was.
            EXPECT_EQ(folder.Read(kFile), c.text) << c.what << ": reading changes nothing";
        }
        // Loading logs nothing, even when the file is missing or malformed.
        EXPECT_EQ(folder.Read(kGameLog), "") << c.what;
    }
}

// Save rewrites only the time attribute of the first record element; a missing file or record is
// created, and the output is laid out again with four-space indents.
TEST(PuzzleRecords, SavingWritesOnlyTheBestAndMakesWhatIsMissing) {
    struct Case {
        const char* what;
        const char* before;  // null: no file
        const char* after;
    };
    const Case cases[] = {
        {"the shipped file: the name, the awards and the comment stay", kShipped,
         "<?xml version=\"1.0\"?>\n<!-- the record and the awards -->\n<mode>\n"
         "    <besttime name=\"Ann\" time=\"140\"/>\n    <awards gold=\"120\" silver=\"60\" bronze=\"30\"/>\n</mode>\n"},
        {"no file and nothing shipped", nullptr, "<mode>\n    <besttime time=\"140\"/>\n</mode>\n"},
        {"no awards: the shipped ones stand, unwritten", "<mode><besttime name=\"Bo\" time=\"12\"/></mode>",
         "<mode>\n    <besttime name=\"Bo\" time=\"140\"/>\n</mode>\n"},
        {"no record: the awards stay", "<mode><awards gold=\"120\" silver=\"60\" bronze=\"30\"/></mode>",
         "<mode>\n    <awards gold=\"120\" silver=\"60\" bronze=\"30\"/>\n    <besttime time=\"140\"/>\n</mode>\n"},
        {"a second record element is left alone",
         "<mode><besttime name=\"A\" time=\"1\"/><besttime name=\"B\" time=\"2\"/></mode>",
         "<mode>\n    <besttime name=\"A\" time=\"140\"/>\n    <besttime name=\"B\" time=\"2\"/>\n</mode>\n"},
    };
    for (const Case& c : cases) {
        fakes::TempRunFolder folder(false);
        // Made here because the case without a file still needs the folder to write into.
        std::filesystem::create_directories(std::filesystem::path(kFile).parent_path());
        if (c.before) folder.Write(kFile, c.before);
        EXPECT_TRUE(PuzzleRecords(kFormat).Save(kFile, 140)) << c.what;
        EXPECT_EQ(folder.Read(kFile), c.after) << c.what;
        Values v;
        PuzzleRecords(kFormat).Load(kFile, v.Fields());
        EXPECT_EQ(v.best, 140) << c.what << ": the saved best reads back";
    }
}

TEST(PuzzleRecords, AFileThatCannotBeWrittenIsLeftAsItWasAndTheLogSaysWhy) {
    namespace fs = std::filesystem;
    fakes::TempRunFolder folder(false);
    folder.Write(kFile, kShipped);
    // Removing the owner's write permission makes the save fail with EACCES.
    fs::permissions(kFile, fs::perms::owner_write, fs::perm_options::remove);
    const std::string logBefore = folder.Read(kParserLog);
    EXPECT_FALSE(PuzzleRecords(kFormat).Save(kFile, 140));
    EXPECT_EQ(folder.Read(kFile), kShipped);
    // The parser log gains one line naming the file and the system's reason for the failure.
    EXPECT_EQ(folder.Read(kParserLog),
              logBefore + "File failed to save: data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml: " +
                  std::strerror(EACCES) + "\n");
    // No temporary file is left behind by the failed save.
    EXPECT_FALSE(fs::exists(std::string(kFile) + ".tmp"));
    EXPECT_FALSE(fs::exists(std::string(kFile) + ".unreadable")) << "a file that reads is never moved";
    EXPECT_EQ(folder.Read(kGameLog), std::string("Not kept, ") + kFile + " cannot be written (" + std::strerror(EACCES) +
                                         "): the best result 140\n");
    // Gives the write permission back before the folder goes out of scope.
    fs::permissions(kFile, fs::perms::owner_write, fs::perm_options::add);
}
