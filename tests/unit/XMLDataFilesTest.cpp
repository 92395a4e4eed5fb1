/*
 * Exercises XMLDataLoader's loading and saving of settings, control bindings, volume levels,
 * physics constants, power-up definitions, the map-object palette, the level list and game tips.
 * The DataFiles fixture gives each test a fresh temporary run folder, an engine that was never
 * started, and a loader bound to that engine. Each test writes the XML it needs, calls a Load or
 * Save method, and checks the filled container, the engine's state, the rewritten file text or the
 * logs. The files in kBadFiles must each leave one "File failed to load" entry. Save tests expect
 * only the loader's own elements and attributes to change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "engine/XMLDataLoader.h"
#include "interfaces/InputCodes.h"
#include "tests/fakes/Fakes.h"

namespace {

// The parser log lives at this path inside the run folder. Tests compare its whole text, so an
// extra or missing entry fails them.
const char* const kLog = "logs/XMLParserLog.txt";

// A loader on an engine that was never started, inside an empty temporary run folder.
class DataFiles : public ::testing::Test {
protected:
    // folder is declared first, so it is built before engine and loader and destroyed after them.
    // loader's constructor takes engine, which is declared before it and so already exists.
    fakes::TempRunFolder folder{false};
    GameEngine engine;
    XMLDataLoader loader{engine};

    // Returns the whole parser log. Tests expect "" when nothing should have been logged.
    std::string Log() const { return folder.Read(kLog); }
};

// The files that do not load, each with the one parser-log entry it must leave.
struct BadFile {
    const char* what;
    const char* text;  // null: no file at all
};
// These cover no file, an empty file, a tag cut off before it closes, and text that is not XML. In
// the tests each case gets its own inner TempRunFolder. The missing case expects a failed load
// even when the outer folder holds the file, so the loader must look in the inner folder while it
// exists.
const BadFile kBadFiles[] = {
    {"missing", nullptr},
    {"empty", ""},
    {"truncated", "<settings firsttime=\"7\" webpage=\"x\"><volume music=\"9\" sfx=\"9\"/"},
    {"not xml", "firsttime = 7\n"},
};

}  // namespace

// ---- settings ----------------------------------------------------------------------------------

TEST_F(DataFiles, SettingsAreReadFromTheRootsAttributes) {
    // Both fields come from attributes of the root itself, not from child elements.
    folder.Write("init.xml", "<settings firsttime=\"1\" webpage=\"https://quorvel.example/\"/>");
    Settings settings;
    loader.LoadSettings(settings, "init.xml");
    EXPECT_EQ(settings.firsttime, 1);
    EXPECT_EQ(settings.webpage, "https://quorvel.example/");
    EXPECT_EQ(Log(), "");
}

TEST_F(DataFiles, SettingsWithoutAWebPageReadEmptyAndSaveAnEmptyOne) {
    folder.Write("init.xml", "<settings firsttime=\"0\"/>");
    // Without a shipped file, nothing gives a web page.
    Settings settings;
    loader.LoadSettings(settings, "init.xml");
    EXPECT_EQ(settings.webpage, "");
    // Saving writes webpage even when it is empty, after firsttime.
    loader.SaveSettings(settings, "init.xml");
    EXPECT_EQ(folder.Read("init.xml"), "<settings firsttime=\"0\" webpage=\"\"/>\n");
}

// A player's file that is missing or does not read: tests/unit/PlayerFilesTest.cpp.
TEST_F(DataFiles, SettingsWithoutTheirRootLeaveTheRecordAsItWas) {
    folder.Write("init.xml", "<setting firsttime=\"1\"/>");  // a root by another name
    Settings settings;
    // Fields are preset so the test can show that a root with the wrong name leaves them as they
    // were, and that this case, unlike a failed load, logs nothing.
    settings.firsttime = 3;
    settings.webpage = "kept";
    loader.LoadSettings(settings, "init.xml");
    EXPECT_EQ(settings.firsttime, 3);
    EXPECT_EQ(settings.webpage, "kept");
    EXPECT_EQ(Log(), "");
}

// Unlike AttrToInt, which gives 0 for a word, an overflow or empty text, the settings reader
// leaves firsttime alone in those cases. It therefore tells a failed read apart from a real 0.
TEST_F(DataFiles, SettingsNumberThatDoesNotReadKeepsTheValueBefore) {
    // Before: the shipped file's, which the player's file is read over. Decimal only: "0x1" is 0.
    const std::pair<const char*, int> cases[] = {{"yes", 5}, {"99999999999", 5}, {"", 5}, {"0x1", 0}};
    for (const auto& [text, firsttime] : cases) {
        // The file is rewritten for each case, and firsttime is reset to 5 before each load.
        folder.Write("init.xml", std::string("<settings firsttime=\"") + text + "\"/>");
        Settings settings;
        settings.firsttime = 5;
        loader.LoadSettings(settings, "init.xml");
        EXPECT_EQ(settings.firsttime, firsttime) << text;
    }
}

// The saved text keeps the declaration, the lang attribute, the order of the existing attributes
// and the child with its indentation. Only the two values change, and the '&' in the web page is
// written as "&amp;".
TEST_F(DataFiles, SavingSettingsKeepsEverythingElseOfTheFile) {
    folder.Write("init.xml",
                 "<?xml version=\"1.0\"?>\n<settings lang=\"en\" webpage=\"old\" firsttime=\"1\">\n"
                 "    <extra a=\"1\"/>\n</settings>\n");
    Settings settings;
    settings.firsttime = 0;
    settings.webpage = "https://quorvel.example/?a=1&b=2";
    loader.SaveSettings(settings, "init.xml");
    EXPECT_EQ(folder.Read("init.xml"),
              "<?xml version=\"1.0\"?>\n<settings lang=\"en\" webpage=\"https://quorvel.example/?a=1&amp;b=2\" "
              "firsttime=\"0\">\n    <extra a=\"1\"/>\n</settings>\n");
    Settings back;
    loader.LoadSettings(back, "init.xml");
    // Reading back decodes "&amp;", so the web page makes the round trip unchanged.
    EXPECT_EQ(back.webpage, settings.webpage);
}

// ---- control bindings ---------------------------------------------------------------------------

TEST_F(DataFiles, ControlsAreReadUnderTheirActionsAndALaterOneWins) {
    // Bindings are keyed by action code: P1_THRUST is 1, P2_THRUST is 5 and P3_ROTATE_LEFT is 10.
    // P1_THRUST appears twice and the later button 57 replaces 200. The button 4278206977 is
    // 0xFF004201 in decimal.
    folder.Write("controls.xml",
                 "<controls>\n"
                 "  <control input=\"P2_THRUST\" button=\"17\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
                 "  <control input=\"P1_THRUST\" button=\"200\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
                 "  <control input=\"P3_ROTATE_LEFT\" button=\"4278206977\" device_number=\"1\" input_device=\"2\" "
                 "value=\"-1\"/>\n"
                 "  <control input=\"P1_THRUST\" button=\"57\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
                 "</controls>\n");
    ControlBindings bindings;
    // Entries already in the map are kept, so key 16 should still have button 30 after loading.
    bindings[16] = ControlBinding{16, 0, 30, 0, 0};  // what the map held before stays
    loader.LoadControls(bindings, "controls.xml");
    // Four keys are expected: 1, 5 and 10 from the file plus 16 from before.
    ASSERT_EQ(bindings.size(), 4u);
    EXPECT_EQ(bindings[1].button, 57u);
    EXPECT_EQ(bindings[1].action, 1);
    EXPECT_EQ(bindings[5].button, 17u);
    // input_device fills device and device_number fills deviceNumber.
    const ControlBinding& pad = bindings[10];
    EXPECT_EQ(pad.button, 0xFF004201u);
    EXPECT_EQ(pad.device, 2);
    EXPECT_EQ(pad.deviceNumber, 1);
    EXPECT_EQ(pad.value, -1);
    EXPECT_EQ(bindings[16].button, 30u);
    EXPECT_EQ(Log(), "");
}

// P1_TRUST is no known action, so it is stored under code 0 and saved as "NONE". The second
// P1_THRUST (201) replaces the first. The saved controls come out sorted by action (0, 1, 16)
// whatever the file order was.
TEST_F(DataFiles, ControlsAreSavedSortedByActionWithAMisspelledOneAsNone) {
    folder.Write("controls.xml",
                 "<controls>\n"
                 "  <control input=\"P4_SPECIAL\" button=\"2\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
                 "  <control input=\"P1_TRUST\" button=\"3\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
                 "  <control input=\"P1_THRUST\" button=\"200\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
                 "  <control input=\"P1_THRUST\" button=\"201\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
                 "</controls>\n");
    ControlBindings bindings;
    loader.LoadControls(bindings, "controls.xml");
    // count is used before operator[], because operator[] would insert key 0 if it were missing.
    ASSERT_EQ(bindings.count(0), 1u);
    EXPECT_EQ(bindings[0].button, 3u);
    loader.SaveControls(bindings, "controls.xml");
    // The rewritten file uses four-space indentation, not the two spaces of the input.
    EXPECT_EQ(folder.Read("controls.xml"),
              "<controls>\n"
              "    <control input=\"NONE\" button=\"3\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
              "    <control input=\"P1_THRUST\" button=\"201\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
              "    <control input=\"P4_SPECIAL\" button=\"2\" device_number=\"0\" input_device=\"0\" value=\"0\"/>\n"
              "</controls>\n");
}

TEST_F(DataFiles, SavingControlsKeepsOtherContentAndRoundTrips) {
    folder.Write("controls.xml",
                 "<!-- bindings -->\n<controls version=\"2\">\n    <comment text=\"hand made\"/>\n"
                 "    <control input=\"P1_THRUST\" button=\"1\"/>\n</controls>\n");
    ControlBindings bindings;
    // Field order, as shown by the saved text: action, input_device, button, value, device_number.
    // So {9, 2, 0xFF004400, 0, 1} saves as P3_THRUST with input_device 2, value 0 and
    // device_number 1.
    bindings[9] = ControlBinding{9, 2, 0xFF004400, 0, 1};
    bindings[11] = ControlBinding{11, 2, 0xFF004201, 1, 1};
    loader.SaveControls(bindings, "controls.xml");
    // The old control element is dropped and the bindings are written after the other children.
    // The leading comment, the version attribute and the comment element stay as they were.
    EXPECT_EQ(folder.Read("controls.xml"),
              "<!-- bindings -->\n<controls version=\"2\">\n    <comment text=\"hand made\"/>\n"
              "    <control input=\"P3_THRUST\" button=\"4278207488\" device_number=\"1\" input_device=\"2\" "
              "value=\"0\"/>\n"
              "    <control input=\"P3_ROTATE_RIGHT\" button=\"4278206977\" device_number=\"1\" input_device=\"2\" "
              "value=\"1\"/>\n</controls>\n");
    ControlBindings back;
    loader.LoadControls(back, "controls.xml");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[11].value, 1);
    EXPECT_EQ(back[9].button, 0xFF004400u);
}

// A sign on the unsigned button, a word, a number too large: none reads, and the entry as shipped
// stands in, the game log naming each; "1.5" reads as 1, a number.
TEST_F(DataFiles, ControlsWithBadNumbersTakeTheShippedEntryAndSaySo) {
    // The shipped file gives the entry that replaces a player's entry that does not read, matched
    // by the same action.
    folder.Write("shipped/controls.xml",
                 "<controls><control input=\"P2_SPECIAL\" button=\"31\" device_number=\"0\" input_device=\"0\" "
                 "value=\"0\"/></controls>");
    folder.Write("controls.xml",
                 "<controls><control input=\"P2_SPECIAL\" button=\"-42\" device_number=\"x\" "
                 "input_device=\"99999999999\" value=\"1.5\"/></controls>");
    ControlBindings bindings;
    // The whole shipped entry replaces the player's entry, so value "1.5", which would read as 1,
    // is discarded too and value ends up 0.
    loader.LoadControls(bindings, "controls.xml");
    ASSERT_EQ(bindings.count(8), 1u);
    EXPECT_EQ(bindings[8].button, 31u);
    EXPECT_EQ(bindings[8].value, 0);
    // The game log names each bad attribute in file order, all on one line. value is not listed
    // because "1.5" reads.
    EXPECT_EQ(folder.Read("logs/GameLog.txt"),
              "controls.xml: P2_SPECIAL has button=\"-42\", device_number=\"x\", input_device=\"99999999999\", which "
              "is no number; its shipped binding stands in\n");
}

// ---- volumes -----------------------------------------------------------------------------------

TEST_F(DataFiles, VolumeWithoutSfxGivesZeroForItAndSavingWritesBoth) {
    // Missing sfx gives 0, not the 3 passed in. Saving writes both attributes and indents the
    // volume element on its own line.
    folder.Write("volume.xml", "<settings><volume music=\"7\"/></settings>");
    int music = 3;
    int sfx = 3;
    loader.LoadVolume(music, sfx, "volume.xml");
    EXPECT_EQ(music, 7);
    EXPECT_EQ(sfx, 0);
    loader.SaveVolume(music, sfx, "volume.xml");
    EXPECT_EQ(folder.Read("volume.xml"), "<settings>\n    <volume music=\"7\" sfx=\"0\"/>\n</settings>\n");
}

// Levels are clamped to 0 to 10 after reading. An overflowing number or a word reads as 0 first,
// "5.9" stops at the point and gives 5, and a leading space is skipped.
TEST_F(DataFiles, VolumeLevelsAreHeldToZeroToTen) {
    struct Case {
        const char* music;
        const char* sfx;
        int expectedMusic;
        int expectedSfx;
    };
    const Case cases[] = {{"15", "-3", 10, 0}, {"10", "0", 10, 0}, {"2147483647", "-2147483648", 10, 0},
                          {"99999999999", "loud", 0, 0}, {"5.9", " 4", 5, 4}};
    for (const Case& c : cases) {
        folder.Write("volume.xml",
                     std::string("<settings><volume music=\"") + c.music + "\" sfx=\"" + c.sfx + "\"/></settings>");
        // Both start at -1, so a value the loader left alone would show up as a failure.
        int music = -1;
        int sfx = -1;
        loader.LoadVolume(music, sfx, "volume.xml");
        EXPECT_EQ(music, c.expectedMusic) << c.music;
        EXPECT_EQ(sfx, c.expectedSfx) << c.sfx;
    }
}

// A missing volume element sets both levels to 0 instead of keeping the 6 passed in.
TEST_F(DataFiles, VolumeElementMissingSilencesBothLevels) {
    folder.Write("volume.xml", "<settings firsttime=\"1\"/>");
    int music = 6;
    int sfx = 6;
    loader.LoadVolume(music, sfx, "volume.xml");
    EXPECT_EQ(music, 0);
    EXPECT_EQ(sfx, 0);
}

TEST_F(DataFiles, SavingVolumesReplacesEveryVolumeAndKeepsTheOtherChildren) {
    folder.Write("volume.xml",
                 "<settings owner=\"p1\">\n    <volume music=\"1\" sfx=\"1\"/>\n    <screen mode=\"full\"/>\n"
                 "    <volume music=\"2\" sfx=\"2\"/>\n</settings>\n");
    // Both volume elements are removed and one new one is appended after the remaining children.
    // The root's attribute and the screen child stay.
    loader.SaveVolume(8, 9, "volume.xml");
    EXPECT_EQ(folder.Read("volume.xml"),
              "<settings owner=\"p1\">\n    <screen mode=\"full\"/>\n    <volume music=\"8\" sfx=\"9\"/>\n</settings>\n");
    // Saving to a name with no file behind it creates the file, and it reads back.
    loader.SaveVolume(4, 5, "new_volume.xml");
    int music = 0;
    int sfx = 0;
    loader.LoadVolume(music, sfx, "new_volume.xml");
    EXPECT_EQ(music, 4);
    EXPECT_EQ(sfx, 5);
}

// ---- physics constants --------------------------------------------------------------------------

TEST_F(DataFiles, PhysicsFileWithOnlyGravityLeavesEveryOtherConstantAtZero) {
    // Only gravity is given, and every other constant is expected to be zero or false afterwards.
    folder.Write("physics.xml", "<physic_defines><GRAVITY_CONSTANT value=\"100\"/></physic_defines>");
    loader.LoadPhysicDefines("physics.xml");
    const PhysicDefines& d = *engine.GetPhysicDefines();
    EXPECT_EQ(d.GRAVITY_CONSTANT, 100.0f);
    EXPECT_EQ(d.TERMINALVELOCITY, 0.0f);
    EXPECT_EQ(d.THRUST_CONSTANT, 0.0f);
    EXPECT_EQ(d.SHIP_WIDTH, 0);
    EXPECT_EQ(d.SHIP_MASS, 0.0f);
    EXPECT_FALSE(d.SET_ROTATION_INERTIA);
}

TEST_F(DataFiles, PhysicsFileFillsEveryConstantByItsKey) {
    // Each known child name fills its constant. For THRUST_CONSTANT the first of the two elements
    // counts, unlike control bindings where a later entry wins. UNKNOWN is ignored.
    folder.Write("physics.xml",
                 "<physic_defines>\n"
                 "  <WALL_VELOCITY value=\"13\"/>\n"  // child order does not matter
                 "  <TERMINALVELOCITY value=\"1\"/>\n  <ROTATION_ACCELERATION value=\"2\"/>\n"
                 "  <MAX_ROTATION_VELOCITY value=\"3\"/>\n  <DAMPING_CONSTANT value=\"4\"/>\n"
                 "  <DAMPING_CONSTANT_THRUST value=\"5\"/>\n  <GRAVITY_CONSTANT value=\"-6.5\"/>\n"
                 "  <THRUST_CONSTANT value=\"7\"/>\n  <THRUST_CONSTANT value=\"70\"/>\n"
                 "  <SHIP_WIDTH value=\"32.7\"/>\n  <SHIP_HEIGHT value=\"9\"/>\n  <SHIP_MASS value=\"10\"/>\n"
                 "  <SHIP_ELASTICITY value=\"0.5\"/>\n  <MOVEMENT_OF_INERTIA value=\"12\"/>\n"
                 "  <SET_ROTATION_INERTIA value=\"2\"/>\n  <UNKNOWN value=\"99\"/>\n"
                 "</physic_defines>\n");
    loader.LoadPhysicDefines("physics.xml");
    const PhysicDefines& d = *engine.GetPhysicDefines();
    EXPECT_EQ(d.TERMINALVELOCITY, 1.0f);
    EXPECT_EQ(d.ROTATION_ACCELERATION, 2.0f);
    EXPECT_EQ(d.MAX_ROTATION_VELOCITY, 3.0f);
    EXPECT_EQ(d.DAMPING_CONSTANT, 4.0f);
    EXPECT_EQ(d.DAMPING_CONSTANT_THRUST, 5.0f);
    EXPECT_EQ(d.GRAVITY_CONSTANT, -6.5f);
    EXPECT_EQ(d.THRUST_CONSTANT, 7.0f);  // the first of two counts
    // SHIP_WIDTH is a whole-number field, so "32.7" reads as 32.
    EXPECT_EQ(d.SHIP_WIDTH, 32);         // fractional text cut at the point
    EXPECT_EQ(d.SHIP_HEIGHT, 9);
    EXPECT_EQ(d.SHIP_MASS, 10.0f);
    EXPECT_EQ(d.SHIP_ELASTICITY, 0.5f);
    EXPECT_EQ(d.MOVEMENT_OF_INERTIA, 12.0f);
    EXPECT_EQ(d.WALL_VELOCITY, 13.0f);
    // The value "2" turns the flag on, as any non-zero whole number does.
    EXPECT_TRUE(d.SET_ROTATION_INERTIA);
}

// The flag is on when the element's value reads as a non-zero whole number. "0.5" and "on" read as
// 0, so they leave it off. A missing attribute or element also turns it off.
TEST_F(DataFiles, RotationInertiaIsOnForAnyWholeNumberButZero) {
    struct Case {
        const char* element;
        bool expected;
    };
    const Case cases[] = {{"<SET_ROTATION_INERTIA value=\"1\"/>", true},   {"<SET_ROTATION_INERTIA value=\"-1\"/>", true},
                          {"<SET_ROTATION_INERTIA value=\"0\"/>", false},  {"<SET_ROTATION_INERTIA/>", false},
                          {"<SET_ROTATION_INERTIA value=\"0.5\"/>", false}, {"<SET_ROTATION_INERTIA value=\"on\"/>", false},
                          {"", false}};
    for (const Case& c : cases) {
        folder.Write("physics.xml", std::string("<physic_defines>") + c.element + "</physic_defines>");
        // The flag is set to the opposite of the expected result before each load, so each case
        // shows that the load wrote it.
        engine.GetPhysicDefines()->SET_ROTATION_INERTIA = !c.expected;
        loader.LoadPhysicDefines("physics.xml");
        EXPECT_EQ(engine.GetPhysicDefines()->SET_ROTATION_INERTIA, c.expected) << c.element;
    }
}

// A file that parses but whose root has another name changes nothing and logs nothing. The bad
// files below log their failure with the path exactly as passed in.
TEST_F(DataFiles, PhysicsFileWithoutItsRootOrThatDoesNotLoadChangesNothing) {
    engine.GetPhysicDefines()->GRAVITY_CONSTANT = -150.0f;
    folder.Write("physics.xml", "<physics><GRAVITY_CONSTANT value=\"100\"/></physics>");
    loader.LoadPhysicDefines("physics.xml");
    EXPECT_EQ(engine.GetPhysicDefines()->GRAVITY_CONSTANT, -150.0f);
    EXPECT_EQ(Log(), "");
    for (const BadFile& bad : kBadFiles) {
        fakes::TempRunFolder inner(false);
        if (bad.text) inner.Write("physics.xml", bad.text);
        loader.LoadPhysicDefines("physics.xml");
        EXPECT_EQ(engine.GetPhysicDefines()->GRAVITY_CONSTANT, -150.0f) << bad.what;
        EXPECT_EQ(inner.Read(kLog), "File failed to load:physics.xml\n\n") << bad.what;
    }
}

// Unlike settings, physics constants that do not read are stored as 0 rather than kept. A word, a
// float overflow, an int overflow and a missing attribute all give 0.
TEST_F(DataFiles, PhysicsNumbersThatDoNotReadStoreZero) {
    folder.Write("physics.xml",
                 "<physic_defines><SHIP_MASS value=\"heavy\"/><THRUST_CONSTANT value=\"1e999\"/>"
                 "<SHIP_WIDTH value=\"99999999999\"/><GRAVITY_CONSTANT/></physic_defines>");
    engine.GetPhysicDefines()->SHIP_MASS = 5.0f;
    engine.GetPhysicDefines()->GRAVITY_CONSTANT = 5.0f;
    loader.LoadPhysicDefines("physics.xml");
    EXPECT_EQ(engine.GetPhysicDefines()->SHIP_MASS, 0.0f);
    EXPECT_EQ(engine.GetPhysicDefines()->THRUST_CONSTANT, 0.0f);
    EXPECT_EQ(engine.GetPhysicDefines()->SHIP_WIDTH, 0);
    EXPECT_EQ(engine.GetPhysicDefines()->GRAVITY_CONSTANT, 0.0f);
}

// ---- power-up definitions -----------------------------------------------------------------------

TEST_F(DataFiles, PowerUpsAreDefinedOncePerTypeWithTheLastOneWinning) {
    // Power-ups come from a fixed path and are keyed by bonus type, so the second FUEL_BONUS
    // replaces the first. Here alpha goes through the unsigned reader, so the name "BLACK" reads
    // as 0.
    folder.Write("data/game_entities/power_ups/power_ups.xml",
                 "<power_ups>\n"
                 "  <power_up type=\"FUEL_BONUS\" image=\"./a.png\" width=\"10\" height=\"10\" framewidth=\"10\" "
                 "fps=\"1\" alpha=\"0\"/>\n"
                 "  <power_up type=\"STAR_BONUS\" image=\"./star.png\" width=\"128\" height=\"32\" framewidth=\"32\" "
                 "fps=\"8\" alpha=\"4278190080\"/>\n"
                 "  <power_up type=\"FUEL_BONUS\" image=\"./fuel.png\" width=\"96\" height=\"24\" framewidth=\"24\" "
                 "fps=\"6\" alpha=\"BLACK\"/>\n"
                 "</power_ups>\n");
    PowerUpDefs definitions;
    loader.LoadPowerUps(definitions);
    ASSERT_EQ(definitions.size(), 2u);
    // FUEL_BONUS is expected first because entries are ordered by ascending bonus type.
    EXPECT_EQ(definitions.begin()->first, FUEL_BONUS);  // ascending bonus types
    const PowerUpDef& fuel = definitions[FUEL_BONUS];
    EXPECT_EQ(fuel.image, "./fuel.png");
    EXPECT_EQ(fuel.width, 96);
    EXPECT_EQ(fuel.height, 24);
    EXPECT_EQ(fuel.framewidth, 24);
    EXPECT_EQ(fuel.fps, 6);
    EXPECT_EQ(fuel.alpha, 0u);  // a colour written as a name is no number
    EXPECT_EQ(definitions[STAR_BONUS].alpha, 0xFF000000u);
    EXPECT_EQ(Log(), "");
}

// An unknown type and a missing type both fall back to HEALTH_BONUS, so all three elements land on
// one key. The last one replaces the whole record: its width "-4" is kept as signed, and height
// and framewidth, which it lacks or cannot read, become 0.
TEST_F(DataFiles, PowerUpWithoutAKnownTypeDefinesHealth) {
    folder.Write("data/game_entities/power_ups/power_ups.xml",
                 "<power_ups>\n"
                 "  <power_up type=\"HEALTH_BONUS\" image=\"./health.png\" width=\"32\" height=\"32\"/>\n"
                 "  <power_up type=\"BLANK_BONUS\" image=\"./blank.png\"/>\n"
                 "  <power_up image=\"./untyped.png\" width=\"-4\" framewidth=\"x\"/>\n"
                 "</power_ups>\n");
    PowerUpDefs definitions;
    loader.LoadPowerUps(definitions);
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions[HEALTH_BONUS].image, "./untyped.png");
    EXPECT_EQ(definitions[HEALTH_BONUS].width, -4);
    EXPECT_EQ(definitions[HEALTH_BONUS].height, 0);  // replaced completely
    EXPECT_EQ(definitions[HEALTH_BONUS].framewidth, 0);
}

// The log shows the fixed path with its "./" prefix, since LoadPowerUps takes no file name.
TEST_F(DataFiles, PowerUpFileThatDoesNotLoadDefinesNothing) {
    for (const BadFile& bad : kBadFiles) {
        fakes::TempRunFolder inner(false);
        if (bad.text) inner.Write("data/game_entities/power_ups/power_ups.xml", bad.text);
        PowerUpDefs definitions;
        loader.LoadPowerUps(definitions);
        EXPECT_TRUE(definitions.empty()) << bad.what;
        EXPECT_EQ(inner.Read(kLog), "File failed to load:./data/game_entities/power_ups/power_ups.xml\n\n")
            << bad.what;
    }
}

// ---- map-object palette -------------------------------------------------------------------------

TEST_F(DataFiles, MapObjectsBecomePaletteSpritesInDocumentOrder) {
    // Each object becomes a sprite, appended to the engine's object list and to palette in file
    // order. Unlike power-ups, alpha here goes through the colour-key names: "WHITE" gives
    // 0xFFFFFFFF, while a number or a missing alpha falls back to black. The frame count comes
    // from width over framewidth, 128 / 32 = 4.
    folder.Write("maps/map_objects/map_objects.xml",
                 "<mapobjects>\n"
                 "  <object image=\"./maps/map_objects/beacon.png\" width=\"128\" height=\"32\" framewidth=\"32\" "
                 "fps=\"6\" alpha=\"WHITE\"/>\n"
                 "  <object image=\"./maps/map_objects/dish.png\" width=\"48\" height=\"48\" framewidth=\"48\" "
                 "fps=\"0\" alpha=\"4278190080\"/>\n"
                 "  <object image=\"./maps/map_objects/rock.png\" width=\"40\" height=\"30\"/>\n"
                 "</mapobjects>\n");
    std::vector<Sprite*> palette;
    loader.LoadMapObjects(palette);
    ASSERT_EQ(palette.size(), 3u);
    EXPECT_EQ(engine.GetObjects(), palette);  // the engine's object list owns them
    const char* names[] = {"./maps/map_objects/beacon.png", "./maps/map_objects/dish.png",
                           "./maps/map_objects/rock.png"};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        EXPECT_EQ(palette[i]->GetName(), names[i]);
        EXPECT_EQ(palette[i]->GetLayer(), LAYER_FG_ANIM);
        EXPECT_EQ(palette[i]->GetPosition().x, 0.0f);
        EXPECT_EQ(palette[i]->GetPosition().y, 0.0f);
        EXPECT_EQ(palette[i]->GetScale().x, 1.0f);
        EXPECT_EQ(palette[i]->GetPivot().x, 0);
    }
    EXPECT_EQ(palette[0]->GetColourKey(), 0xFFFFFFFFu);
    EXPECT_EQ(palette[0]->GetFrameCount(), 4);
    EXPECT_EQ(palette[0]->GetFps(), 6);
    EXPECT_EQ(palette[1]->GetColourKey(), 0xFF000000u);  // a number is no colour-key name
    EXPECT_EQ(palette[2]->GetColourKey(), 0xFF000000u);
    EXPECT_EQ(palette[2]->GetFrameWidth(), 0);
}

// A file that does not load adds nothing to the palette or to the engine's object list.
TEST_F(DataFiles, MapObjectFileThatDoesNotLoadAddsNothing) {
    for (const BadFile& bad : kBadFiles) {
        fakes::TempRunFolder inner(false);
        if (bad.text) inner.Write("maps/map_objects/map_objects.xml", bad.text);
        std::vector<Sprite*> palette;
        loader.LoadMapObjects(palette);
        EXPECT_TRUE(palette.empty()) << bad.what;
        EXPECT_EQ(inner.Read(kLog), "File failed to load:./maps/map_objects/map_objects.xml\n\n") << bad.what;
    }
    EXPECT_TRUE(engine.GetObjects().empty());
}

// ---- level list and game tips -------------------------------------------------------------------

TEST_F(DataFiles, LevelListComesOutInPathOrderWithOneEntryPerMap) {
    // LevelList is ordered by map path, so the order comes from the keys, not the file. A level
    // without a map is stored under "", which sorts first. The later "./maps/c.png" entry replaces
    // the earlier one, and the key set before loading is kept.
    folder.Write("levels.xml",
                 "<levels>\n"
                 "  <level map=\"./maps/c.png\" select=\"c1.png\"/>\n"
                 "  <level map=\"./maps/a.png\" select=\"a.png\"/>\n"
                 "  <level map=\"./maps/b.png\" select=\"b.png\"/>\n"
                 "  <level map=\"./maps/c.png\" select=\"c2.png\"/>\n"
                 "  <level select=\"nomap.png\"/>\n"
                 "</levels>\n");
    LevelList levels;
    levels["./maps/z.png"] = "kept.png";
    loader.LoadLevelList(levels, "levels.xml");
    std::vector<std::string> order;
    for (const auto& [map, picture] : levels) order.push_back(map);
    EXPECT_EQ(order, (std::vector<std::string>{"", "./maps/a.png", "./maps/b.png", "./maps/c.png", "./maps/z.png"}));
    EXPECT_EQ(levels["./maps/c.png"], "c2.png");
    EXPECT_EQ(levels[""], "nomap.png");
}

TEST_F(DataFiles, GameTipsAreAppendedInFileOrder) {
    folder.Write("tips.xml",
                 "<game_tips>\n"
                 "  <tip image=\"one.png\" message=\"First &amp; best\"/>\n"
                 "  <tip message=\"No picture\"/>\n"
                 "  <tip/>\n"
                 "</game_tips>\n");
    // Tips are appended after what the vector already holds. "&amp;" is decoded, and missing
    // attributes give empty strings.
    std::vector<GameTip> tips(1);
    tips[0].message = "already there";
    loader.LoadGameTips(tips, "tips.xml");
    ASSERT_EQ(tips.size(), 4u);
    EXPECT_EQ(tips[0].message, "already there");
    EXPECT_EQ(tips[1].message, "First & best");
    EXPECT_EQ(tips[1].image, "one.png");
    EXPECT_EQ(tips[2].message, "No picture");
    EXPECT_EQ(tips[2].image, "");
    EXPECT_EQ(tips[3].message, "");
}

TEST_F(DataFiles, ListsThatDoNotLoadAddNothing) {
    for (const BadFile& bad : kBadFiles) {
        fakes::TempRunFolder inner(false);
        if (bad.text) {
            inner.Write("levels.xml", bad.text);
            inner.Write("tips.xml", bad.text);
        }
        LevelList levels;
        std::vector<GameTip> tips;
        loader.LoadLevelList(levels, "levels.xml");
        loader.LoadGameTips(tips, "tips.xml");
        EXPECT_TRUE(levels.empty()) << bad.what;
        EXPECT_TRUE(tips.empty()) << bad.what;
        // Each failed list leaves its own entry, in the order the loads are called.
        EXPECT_EQ(inner.Read(kLog), "File failed to load:levels.xml\n\nFile failed to load:tips.xml\n\n") << bad.what;
    }
    // A file whose root has the wrong name adds no tips.
    folder.Write("tips.xml", "<levels><tip message=\"wrong root\"/></levels>");
    std::vector<GameTip> tips;
    loader.LoadGameTips(tips, "tips.xml");
    EXPECT_TRUE(tips.empty());
}
