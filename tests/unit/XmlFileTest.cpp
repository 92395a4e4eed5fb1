/*
 * Tests for XmlFile, which loads a document when it is constructed and logs each failed load or
 * save to the parser log. A load either succeeds or leaves an empty document with a load state,
 * Absent or Damaged, that says why. Reads and edits accept a null element and change nothing with
 * it. Save writes a ".tmp" file beside the target and uses it to replace the file; these tests
 * show that a failed save is logged with the system's error text, keeps the old file whole and
 * leaves no temporary file behind.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/XmlFile.h"
#include "tests/fakes/Fakes.h"

namespace {

// The tests compare the whole log text, so an extra or missing entry fails them as surely as a
// wrong one.
const char* const kLog = "logs/XMLParserLog.txt";

// The system's words for an error number, as a failed save's log line gives them.
std::string Reason(int error) { return std::strerror(error); }

}  // namespace

// Both a real root name and an empty one give null. The log entry is "File failed to load:"
// followed by the path as it was given, then an empty line.
TEST(XmlFile, MissingFileLogsItsPathAndAnEmptyLineAndHasNoRoot) {
    fakes::TempRunFolder folder(false);
    XmlFile file("./data/none.xml");
    EXPECT_EQ(file.GetRoot("settings"), nullptr);
    EXPECT_EQ(file.GetRoot(""), nullptr);
    EXPECT_EQ(folder.Read(kLog), "File failed to load:./data/none.xml\n\n");
}

TEST(XmlFile, BrokenFilesLoadAsEmptyDocumentsWithOneLogEntryEach) {
    // Blank files hold nothing a writer could destroy; text that did not parse does.
    using State = XmlFile::LoadState;
    // One broken input: a label for the failure message, the file's text, and the load state
    // expected from it.
    struct Case {
        const char* what;
        const char* text;
        State state;
    };
    // Text that is empty or only blanks is Absent; any other text that fails to parse is Damaged.
    // Either way the file has no root and logs exactly one entry.
    const Case cases[] = {
        {"empty", "", State::Absent},
        {"blank", "   \n", State::Absent},
        {"truncated", "<settings firsttime=\"1\"><volume music=\"4\"/>", State::Damaged},
        {"cut mid-tag", "<settings firsttime=\"1\" webp", State::Damaged},
        {"not xml", "music=7\nsfx=8\n", State::Damaged},
        {"png header", "\x89PNG\r\n\x1a\n", State::Damaged},
        {"two roots then junk", "<a/><b/>&&&", State::Damaged},
        // The parser takes text outside the root when markup follows it, but not the file it
        // writes back from that, with the text last.
        {"text beside the root", "<settings><volume music=\"68\"/></settings>\n4\"/>\n</settings>\n", State::Damaged},
        {"text before the root", "?<settings firsttime=\"1\"/>", State::Damaged},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, so the log holds that case's entry alone.
        fakes::TempRunFolder folder(false);
        folder.Write("bad.xml", c.text);
        XmlFile file("bad.xml");
        EXPECT_EQ(file.GetRoot("settings"), nullptr) << c.what;
        EXPECT_EQ(file.GetRoot("a"), nullptr) << c.what;
        EXPECT_EQ(file.GetLoadState(), c.state) << c.what;
        EXPECT_EQ(folder.Read(kLog), "File failed to load:bad.xml\n\n") << c.what;
    }
}

// A parsed file is Loaded and a file that does not exist is Absent; each XmlFile here is a
// temporary that is read once.
TEST(XmlFile, LoadStateTellsAReadFileFromAMissingOne) {
    fakes::TempRunFolder folder(false);
    folder.Write("good.xml", "<settings/>");
    EXPECT_EQ(XmlFile("good.xml").GetLoadState(), XmlFile::LoadState::Loaded);
    EXPECT_EQ(XmlFile("none.xml").GetLoadState(), XmlFile::LoadState::Absent);
}

// The declaration, the comment and <other> before <list> show that GetRoot finds the root by name.
// NextSibling skips <skip>, giving "123", and a clean load leaves the log empty.
TEST(XmlFile, ReadsElementsByNameInDocumentOrder) {
    fakes::TempRunFolder folder(false);
    folder.Write("list.xml",
                 "<?xml version=\"1.0\"?>\n<!-- a comment first -->\n<other/>\n<list>\n"
                 "  <item n=\"1\"/>\n  <skip/>\n  <item n=\"2\"/>\n  <item n=\"3\"/>\n</list>\n");
    XmlFile file("list.xml");
    XmlElement* root = file.GetRoot("list");
    ASSERT_NE(root, nullptr);
    std::string seen;
    for (XmlElement* item = file.FirstChild(root, "item"); item; item = file.NextSibling(item, "item")) {
        seen += file.GetAttribute(item, "n");
    }
    EXPECT_EQ(seen, "123");
    EXPECT_EQ(file.FirstChild(root, "missing"), nullptr);
    EXPECT_EQ(folder.Read(kLog), "");
}

// GetAttribute returns "" for both an empty and an absent attribute, so callers cannot tell them
// apart; entities come back decoded.
TEST(XmlFile, AbsentAndEmptyAttributesReadTheSameAndEntitiesAreDecoded) {
    fakes::TempRunFolder folder(false);
    folder.Write("a.xml", "<root empty=\"\" text=\"Tag &amp; run &lt;fast&gt;\"/>");
    XmlFile file("a.xml");
    XmlElement* root = file.GetRoot("root");
    EXPECT_EQ(file.GetAttribute(root, "empty"), "");
    EXPECT_EQ(file.GetAttribute(root, "absent"), "");
    EXPECT_EQ(file.GetAttribute(root, "text"), "Tag & run <fast>");
}

// Every call takes a null element. AddChild and SetAttribute still return true, RemoveChildren
// does nothing, and the save only adds the trailing newline to "<root/>".
TEST(XmlFile, NullElementHasNothingAndTakesNothing) {
    fakes::TempRunFolder folder(false);
    folder.Write("a.xml", "<root/>");
    XmlFile file("a.xml");
    EXPECT_EQ(file.FirstChild(nullptr, "x"), nullptr);
    EXPECT_EQ(file.NextSibling(nullptr, "x"), nullptr);
    EXPECT_EQ(file.GetAttribute(nullptr, "x"), "");
    EXPECT_TRUE(file.AddChild(nullptr, "x"));
    EXPECT_TRUE(file.SetAttribute(nullptr, "x", "1"));
    file.RemoveChildren(nullptr, "x");
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(folder.Read("a.xml"), "<root/>\n");
}

// An attribute that already exists keeps its place and new ones are appended in call order, so b,
// a, z, c is the saved order.
TEST(XmlFile, SetAttributeKeepsThePlaceOfAnOldOneAndAppendsNewOnesInCallOrder) {
    fakes::TempRunFolder folder(false);
    folder.Write("a.xml", "<root b=\"1\" a=\"2\"/>");
    {
        XmlFile file("a.xml");
        XmlElement* root = file.GetRoot("root");
        file.SetAttribute(root, "z", "new");
        file.SetAttribute(root, "a", "changed");
        file.SetAttribute(root, "c", "last");
        EXPECT_TRUE(file.Save());
    }
    EXPECT_EQ(folder.Read("a.xml"), "<root b=\"1\" a=\"changed\" z=\"new\" c=\"last\"/>\n");
}

// A file that does not exist can be given a root with AddRoot and saved, which creates it; reading
// it back gives music "7", and no ".tmp" file is left over.
TEST(XmlFile, SavingAFileThatWasMissingCreatesItWithTheAddedElements) {
    fakes::TempRunFolder folder(false);
    {
        XmlFile file("new.xml");
        EXPECT_TRUE(file.AddRoot("settings"));
        XmlElement* root = file.GetRoot("settings");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(file.AddChild(root, "volume"));
        file.SetAttribute(file.FirstChild(root, "volume"), "music", "7");
        EXPECT_TRUE(file.Save());
    }
    XmlFile again("new.xml");
    EXPECT_EQ(again.GetAttribute(again.FirstChild(again.GetRoot("settings"), "volume"), "music"), "7");
    EXPECT_FALSE(std::filesystem::exists("new.xml.tmp"));
}

// Both volume elements go and the new one is appended after <note>. The comment before the root,
// the root's attribute and the note's text with "&amp;" written back out all survive, re-indented
// to four spaces.
TEST(XmlFile, SaveKeepsWhatItDidNotTouchAndRemovesOnlyTheNamedChildren) {
    fakes::TempRunFolder folder(false);
    folder.Write("a.xml",
                 "<!-- kept -->\n<root keep=\"yes\">\n    <volume music=\"1\"/>\n    <note>text &amp; more</note>\n"
                 "    <volume music=\"2\"/>\n</root>\n");
    {
        XmlFile file("a.xml");
        XmlElement* root = file.GetRoot("root");
        file.RemoveChildren(root, "volume");
        file.AddChild(root, "volume");
        file.SetAttribute(file.FirstChild(root, "volume"), "music", "9");
        EXPECT_TRUE(file.Save());
    }
    EXPECT_EQ(folder.Read("a.xml"),
              "<!-- kept -->\n<root keep=\"yes\">\n    <note>text &amp; more</note>\n    <volume music=\"9\"/>\n"
              "</root>\n");
}

// A folder sits where the temporary file would go, so the save fails with EISDIR, the target keeps
// its old text, and the log gives "File failed to save: ", the path and the reason.
TEST(XmlFile, FailedSaveIsLoggedAndLeavesTheOldFileWhole) {
    fakes::TempRunFolder folder(false);
    const std::string old = "<settings firsttime=\"1\" webpage=\"https://example.org\"/>\n";
    folder.Write("data/players/init.xml", old);
    // The temporary file's name is taken by a folder, so it cannot be written.
    std::filesystem::create_directories("data/players/init.xml.tmp");
    {
        XmlFile file("data/players/init.xml");
        file.SetAttribute(file.GetRoot("settings"), "firsttime", "0");
        EXPECT_FALSE(file.Save());
    }
    EXPECT_EQ(folder.Read("data/players/init.xml"), old);
    EXPECT_EQ(folder.Read(kLog), "File failed to save: data/players/init.xml: " + Reason(EISDIR) + "\n");
}

// The target path is a folder, so the load is logged first and then the save fails with EISDIR;
// the folder stays and no ".tmp" remains.
TEST(XmlFile, SaveThatCannotReplaceItsTargetLeavesNoTemporaryFileBehind) {
    fakes::TempRunFolder folder(false);
    std::filesystem::create_directories("maps/taken.xml");  // a folder where the file should be
    XmlFile file("maps/taken.xml");
    file.AddRoot("map");
    EXPECT_FALSE(file.Save());
    EXPECT_TRUE(std::filesystem::is_directory("maps/taken.xml"));
    EXPECT_FALSE(std::filesystem::exists("maps/taken.xml.tmp"));
    EXPECT_EQ(folder.Read(kLog), "File failed to load:maps/taken.xml\n\nFile failed to save: maps/taken.xml: " + Reason(EISDIR) + "\n");
}

// Save does not create missing parent folders: it fails with ENOENT and "nowhere" is still absent
// afterwards.
TEST(XmlFile, SaveIntoAMissingFolderFailsAndLogs) {
    fakes::TempRunFolder folder(false);
    XmlFile file("nowhere/a.xml");
    file.AddRoot("a");
    EXPECT_FALSE(file.Save());
    EXPECT_FALSE(std::filesystem::exists("nowhere"));
    EXPECT_EQ(folder.Read(kLog), "File failed to load:nowhere/a.xml\n\nFile failed to save: nowhere/a.xml: " + Reason(ENOENT) + "\n");
}

// A read-only target is not replaced: Save fails with EACCES, the old text stays and no temporary
// file is left.
TEST(XmlFile, AFileMarkedReadOnlyIsNotReplaced) {
    namespace fs = std::filesystem;
    fakes::TempRunFolder folder(false);
    const std::string old = "<settings firsttime=\"1\"/>\n";
    folder.Write("data/players/init.xml", old);
    fs::permissions("data/players/init.xml", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        XmlFile file("data/players/init.xml");
        file.SetAttribute(file.GetRoot("settings"), "firsttime", "0");
        EXPECT_FALSE(file.Save());
    }
    EXPECT_EQ(folder.Read("data/players/init.xml"), old);
    EXPECT_FALSE(fs::exists("data/players/init.xml.tmp"));
    EXPECT_EQ(folder.Read(kLog), "File failed to save: data/players/init.xml: " + Reason(EACCES) + "\n");
    // Gives the owner write permission back after the checks.
    fs::permissions("data/players/init.xml", fs::perms::owner_write, fs::perm_options::add);
}
