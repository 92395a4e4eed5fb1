// The files the game writes for its players (control bindings, volumes, settings, a puzzle mode's
// records), each read through the game's own reader and written through its own writer, in every
// state a player may leave one in: the values as shipped, a damaged file kept beside, one line in
// the game log, and a next save that writes a file which reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/PlayerFile.h"
#include "common/XmlFile.h"
#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/InputManager.h"
#include "engine/media/SoundManager.h"
#include "frontend/GuiManager.h"
#include "gamemodes/PuzzleRecords.h"
#include "tests/fakes/Fakes.h"

namespace {

namespace fs = std::filesystem;

const char* const kGameLog = "logs/GameLog.txt";
const char* const kRecordsFile = "./data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml";
const PuzzleRecords::Format kRecords{"besttime", "time", "could not init Skarnvale data", "could not save Skarnvale data"};

// The bindings as the README lists them: player 1 on the arrows, player 2 on W A S D (up thrusts,
// left and right turn, down fires), players 3 and 4 on the first two pads (button 0 thrusts, the
// stick turns, button 1 fires). Each binding as device:code:pad:value, by action.
const std::string kShippedKeys =
    "0:200:0:0 0:203:0:0 0:205:0:0 0:208:0:0 "
    "0:17:0:0 0:30:0:0 0:32:0:0 0:31:0:0 "
    "2:4278207488:0:0 2:4278206977:0:-1 2:4278206977:0:1 2:4278207489:0:0 "
    "2:4278207488:1:0 2:4278206977:1:-1 2:4278206977:1:1 2:4278207489:1:0";

// One kind of file: the game's path for it, what the game reads from it (as one line), one change
// written through the game's writer (its answer), and the values before and after that change.
struct Kind {
    const char* what;
    const char* path;
    std::function<std::string()> read;
    std::function<SaveAnswer()> change;
    std::string shipped;
    std::string changed;
};

// The state a player's file is in when the game starts.
struct State {
    const char* what;
    bool present;
    std::function<std::string(const std::string& shipped)> text;  // of the shipped file's
    std::function<void(const std::string& path)> block;          // keeps it from being written
    bool kept;        // moved aside as <path>.unreadable
    std::string why;  // the system's reason a blocked file is not written
};

}  // namespace

TEST(PlayerFiles, EachFileInEveryStateGivesTheShippedValuesKeepsWhatIsDamagedAndIsWrittenAnew) {
    GameEngine engine;
    XMLDataLoader loader(engine);
    ControlBindings bindings;
    Settings settings;

    const Kind kinds[] = {
        {"controls", InputManager::kBindingsFile,
         [&] {
             bindings.clear();
             loader.LoadControls(bindings, InputManager::kBindingsFile);
             std::string line;
             for (const auto& [action, b] : bindings) {
                 line += (line.empty() ? "" : " ") + std::to_string(b.device) + ":" + std::to_string(b.button) + ":" +
                         std::to_string(b.deviceNumber) + ":" + std::to_string(b.value);
             }
             return line;
         },
         [&] {
             // A rebinding as the options make one: player 1 thrusts on Space.
             bindings[P1_THRUST] = ControlBinding{P1_THRUST, INPUT_DEVICE_KEYBOARD, 57, 0, 0};
             return loader.SaveControls(bindings, InputManager::kBindingsFile);
         },
         kShippedKeys, "0:57:0:0" + kShippedKeys.substr(std::string("0:200:0:0").size())},
        {"volumes", SoundManager::kVolumeFile,
         [&] {
             int music = -1, sfx = -1;
             loader.LoadVolume(music, sfx, SoundManager::kVolumeFile);
             return std::to_string(music) + " " + std::to_string(sfx);
         },
         [&] { return loader.SaveVolume(3, 9, SoundManager::kVolumeFile); }, "6 8", "3 9"},
        {"settings", GuiManager::kSettingsFile,
         [&] {
             settings = Settings{};
             loader.LoadSettings(settings, GuiManager::kSettingsFile);
             return std::to_string(settings.firsttime) + " '" + settings.webpage + "'";
         },
         [&] {
             // The first match has started.
             settings.firsttime = 0;
             return loader.SaveSettings(settings, GuiManager::kSettingsFile);
         },
         "1 ''", "0 ''"},
        {"records", kRecordsFile,
         [&] {
             int best = -1, gold = -1, silver = -1, bronze = -1;
             std::string name;  // as a mode starts
             PuzzleRecords(kRecords).Load(kRecordsFile, {best, name, gold, silver, bronze});
             return std::to_string(best) + " '" + name + "' " + std::to_string(gold) + "/" + std::to_string(silver) +
                    "/" + std::to_string(bronze);
         },
         [&] { return PuzzleRecords(kRecords).Save(kRecordsFile, 75); }, "0 '' 120/60/30", "75 '' 120/60/30"},
    };
    const auto asShipped = [](const std::string& shipped) { return shipped; };
    const State states[] = {
        {"missing", false, {}, {}, false, ""},
        {"empty", true, [](const std::string&) { return std::string(); }, {}, true, ""},
        {"cut short", true, [](const std::string& shipped) { return shipped.substr(0, shipped.size() / 2); }, {},
         true, ""},
        {"garbage", true, [](const std::string&) { return std::string("\x7f\x45LF binary \x01\x02 <controls"); }, {},
         true, ""},
        {"read-only", true, asShipped,
         [](const std::string& path) { fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove); },
         false, "Permission denied"},
        {"a folder where its new copy is written first", true, asShipped,
         [](const std::string& path) { fs::create_directory(path + ".tmp"); }, false, "Is a directory"},
    };

    for (const Kind& kind : kinds) {
        for (const State& state : states) {
            SCOPED_TRACE(std::string(kind.what) + ", " + state.what);
            fakes::TempRunFolder folder(false);
            ASSERT_TRUE(folder.CopyFromRunFolder(PlayerFile::ShippedPath(kind.path)));
            const std::string path = kind.path;
            const std::string kept = path + ".unreadable";
            std::string text;
            if (state.present) {
                text = state.text(folder.Read(PlayerFile::ShippedPath(path)));
                folder.Write(path, text);
            }
            if (state.block) state.block(path);

            EXPECT_EQ(kind.read(), kind.shipped) << "the values as shipped";
            const SaveAnswer answer = kind.change();
            EXPECT_EQ(answer.kept, state.why.empty());
            EXPECT_EQ(answer.why, state.why) << "the system's reason";

            if (state.kept) {
                EXPECT_EQ(folder.Read(kept), text) << "what did not read is kept as it was";
            } else {
                EXPECT_FALSE(fs::exists(kept));
            }
            const std::string log = folder.Read(kGameLog);
            if (state.present) {
                EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
                EXPECT_NE(log.find(path), std::string::npos) << log;
                if (state.kept) {
                    EXPECT_NE(log.find(kept), std::string::npos) << log;
                }
                if (state.block) {
                    EXPECT_NE(log.find("Not kept"), std::string::npos) << log;
                }
            } else {
                EXPECT_EQ(log, "") << "a new installation has no player's files: no fault";
            }
            if (state.block) {
                EXPECT_EQ(folder.Read(path), text) << "a file that cannot be written is left as it is";
                EXPECT_EQ(kind.read(), kind.shipped);
                continue;
            }
            EXPECT_EQ(XmlFile(path).GetLoadState(), XmlFile::LoadState::Loaded) << folder.Read(path);
            EXPECT_EQ(kind.read(), kind.changed) << "the change is kept, with everything else as shipped";
        }
    }
}

TEST(PlayerFiles, AFileBrokenAgainGoesBesideTheFirstCopyAndAFileThatReadsLacksOnlyWhatItLeavesOut) {
    fakes::TempRunFolder folder(false);
    GameEngine engine;
    XMLDataLoader loader(engine);
    const std::string path = SoundManager::kVolumeFile;
    ASSERT_TRUE(folder.CopyFromRunFolder(PlayerFile::ShippedPath(path)));

    for (const char* broken : {"<settings><volume music=", "<settings"}) {
        folder.Write(path, broken);
        int music = 0, sfx = 0;
        loader.LoadVolume(music, sfx, path);
    }
    EXPECT_EQ(folder.Read(path + ".unreadable"), "<settings><volume music=");
    EXPECT_EQ(folder.Read(path + ".unreadable2"), "<settings");

    // A file that reads but leaves a level out gives that level as shipped.
    folder.Write(path, "<settings><volume music=\"2\"/></settings>");
    int music = 0, sfx = 0;
    loader.LoadVolume(music, sfx, path);
    EXPECT_EQ(music, 2);
    EXPECT_EQ(sfx, 8);
}

// A player's controls file that leaves entries out, gives two controls one input, or holds a value
// that is no number: every control ends on an input of its own or on none, said on its button and
// in the game log.
TEST(PlayerFiles, AControlsFileNeverLeavesTwoControlsOnOneInputOrAControlDeadWithoutAWord) {
    const auto entry = [](const char* control, const char* button, const char* device = "0") {
        return std::string("<control input=\"") + control + "\" button=\"" + button +
               "\" device_number=\"0\" input_device=\"" + device + "\" value=\"0\"/>";
    };
    const struct {
        const char* what;
        std::string entries;  // the player's file, all else left to the shipped one
        std::string p1Thrust, p2Thrust;  // the buttons' labels
        std::vector<std::string> logged;  // one line each
    } cases[] = {
        {"player 1 thrusts on W, player 2's thrust left out", entry("P1_THRUST", "17"), " W", "(none)",
         {"P2_THRUST is left unbound: its shipped input is P1_THRUST's"}},
        {"player 2's thrust left out, its key free", entry("P1_THRUST", "57"), " space", " W", {}},
        {"a button that is no number", entry("P2_THRUST", "abc"), " Up", " W",
         {"P2_THRUST has button=\"abc\", which is no number; its shipped binding stands in"}},
        {"a device that is no number", entry("P2_THRUST", "57", "pad"), " Up", " W",
         {"P2_THRUST has input_device=\"pad\", which is no number; its shipped binding stands in"}},
        {"a button that is no number, its shipped key given to player 1",
         entry("P1_THRUST", "17") + entry("P2_THRUST", "-1"),
         " W",
         "(none)",
         {"P2_THRUST has button=\"-1\", which is no number",
          "P2_THRUST is left unbound: its shipped input is P1_THRUST's"}},
        {"two of the player's controls on one key", entry("P1_THRUST", "17") + entry("P2_THRUST", "17"), " W",
         "(none)", {"P2_THRUST is left unbound: its input is P1_THRUST's, given earlier in this file"}},
        {"the same two the other way round: the file's order decides",
         entry("P2_THRUST", "17") + entry("P1_THRUST", "17"), "(none)", " W",
         {"P1_THRUST is left unbound: its input is P2_THRUST's, given earlier in this file"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::TempRunFolder folder(false);
        GameEngine engine;
        XMLDataLoader loader(engine);
        const std::string path = InputManager::kBindingsFile;
        ASSERT_TRUE(folder.CopyFromRunFolder(PlayerFile::ShippedPath(path)));
        folder.Write(path, "<controls>" + c.entries + "</controls>");

        ControlBindings bindings;
        loader.LoadControls(bindings, path);
        EXPECT_EQ(BindingLabel(bindings[P1_THRUST]), c.p1Thrust);
        EXPECT_EQ(BindingLabel(bindings[P2_THRUST]), c.p2Thrust);
        for (int control = kFirstControl; control <= kLastControl; ++control) {
            const ControlBinding& b = bindings[control];
            if (IsUnbound(b)) continue;
            EXPECT_EQ(InputManager::FindBinding(bindings, {b.device, b.button, b.value, b.deviceNumber},
                                                static_cast<ControlAction>(control)),
                      CONTROL_NONE)
                << control << " shares its input";
        }
        const std::string log = folder.Read(kGameLog);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<long>(c.logged.size())) << log;
        for (const std::string& line : c.logged) EXPECT_NE(log.find(line), std::string::npos) << log;
    }
}
