// The game-mode plug-in loader on probe plug-ins built for these tests, and on the game's own four.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/GameModeEntry.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "platform/Library.h"
#include "tests/fakes/EngineHarness.h"
#include "tests/plugins/ProbeEvents.h"

namespace {

namespace fs = std::filesystem;

// Whether the library at path is loaded in the process now; loads nothing.
bool IsLoaded(const std::string& path) {
    // With RTLD_NOLOAD, dlopen returns a handle only for a library that is already resident and
    // never loads one.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    // Balances the successful dlopen, so the check leaves the library's reference count as it
    // found it.
    dlclose(handle);
    return true;
}

// Hears the probes' reports. A destroyed probe's library must still be loaded at that moment.
class ProbeRecorder final : public EventListener {
public:
    ProbeRecorder() { EventDispatcher::Instance().AddListener(this); }
    ~ProbeRecorder() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        // A probe that heard an event reports its own name as the event's string record.
        if (event.kind == PROBE_HEARD) heard.push_back(*event.Record<std::string>());
        if (event.kind == PROBE_DESTROYED) {
            const std::string name = *event.Record<std::string>();
            destroyed.push_back(name);
            // GameModeKey turns a probe's name plus ".gmd" into its map key, which is also its
            // library path, and the library is checked at the very moment the mode is destroyed.
            loadedWhenDestroyed.push_back(IsLoaded(GameModeKey(name + ".gmd")));
        }
    }
    // Names of the probes that reported hearing an event, in order.
    std::vector<std::string> heard;
    std::vector<std::string> destroyed;
    // One entry per destroyed name: whether that probe's library was still loaded at the time.
    std::vector<bool> loadedWhenDestroyed;
};

// An engine booted in an empty run folder, then the probes copied into its plug-in folder beside
// a file that only pretends to be a library and one that is no plug-in at all.
class PluginLoader : public ::testing::Test {
protected:
    // Without a copied run folder, start-up finds no plug-ins; the five probe libraries are then
    // copied in from the build's probe folder, so only explicit loads see them.
    PluginLoader() : f({.copyRunFolder = false, .frontEnd = false}) {
        fs::create_directories(kGameModeFolder);
        for (const char* name : {"10Alpha", "30Beta", "Zeta", "NoExport", "NullResult"}) {
            const std::string file = std::string(name) + ".gmd";
            fs::copy_file(fs::path(QUORVEL_PROBE_DIR) / file, fs::path(kGameModeFolder) / file);
        }
        // A .gmd that is plain text, and a file without the .gmd extension beside the probes.
        f.folder.Write("data/gamemodes/Broken.gmd", "not a library\n");
        f.folder.Write("data/gamemodes/readme.txt", "plug-ins go here\n");
        // Taken after f and recorder are built, so the count already includes the recorder and
        // whatever the engine registered at start-up.
        listenersBefore = EventDispatcher::Instance().ListenerCount();
    }

    // A single key press sent to every listener; a probe that is allowed to act answers with
    // PROBE_HEARD.
    void PressKey() {
        const InputEvent key{0, 0, 57u, INPUT_PRESSED, 0, 0};
        f.engine.Broadcast(GameEvent(PLAYER_KEYBOARD_INPUT, &key));
    }
    // The map's keys in its own iteration order, which the tests compare against the expected key
    // order.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& [key, entry] : f.engine.GetModeMap()) keys.push_back(key);
        return keys;
    }

    fakes::EngineHarness f;
    ProbeRecorder recorder;
    int listenersBefore = 0;
};

// NoExport, NullResult and Broken are absent, as they yield no mode; "10Alpha" sorts before
// "30Beta" by its digits, and both sort before "Zeta".
const std::vector<std::string> kProbeKeys = {"./data/gamemodes/10Alpha.gmd", "./data/gamemodes/30Beta.gmd",
                                             "./data/gamemodes/Zeta.gmd"};

TEST_F(PluginLoader, LoadsTheGoodPluginsInKeyOrderAndSkipsTheRest) {
    EXPECT_TRUE(f.engine.GetModeMap().empty()) << "start-up found an empty folder";
    f.engine.LoadGameModes(kGameModeFolder);

    EXPECT_EQ(Keys(), kProbeKeys) << "numeric prefixes sort first, by their digits";
    for (const std::string& key : kProbeKeys) {
        GameMode* mode = f.engine.FindMode(key);
        ASSERT_NE(mode, nullptr) << key;
        EXPECT_EQ(GameModeKey(mode->GetName() + ".gmd"), key);
    }
    // Three modes loaded, three listeners added; the libraries that gave no mode added none.
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(), listenersBefore + 3) << "each mode joined the listeners";
    // A library that gave no mode is not kept loaded.
    EXPECT_FALSE(IsLoaded("./data/gamemodes/NoExport.gmd"));
    EXPECT_FALSE(IsLoaded("./data/gamemodes/NullResult.gmd"));
    EXPECT_TRUE(IsLoaded("./data/gamemodes/10Alpha.gmd"));
}

// True only when the library gave a mode: a missing file, a text file, a library without the entry
// function and one whose entry returned null all give false and leave no key.
TEST_F(PluginLoader, LoadPluginAnswersWhetherAModeWasMade) {
    EXPECT_TRUE(f.engine.LoadPlugin("./data/gamemodes/30Beta.gmd"));
    EXPECT_FALSE(f.engine.LoadPlugin("./data/gamemodes/NoExport.gmd"));
    EXPECT_FALSE(f.engine.LoadPlugin("./data/gamemodes/NullResult.gmd"));
    EXPECT_FALSE(f.engine.LoadPlugin("./data/gamemodes/Broken.gmd"));
    EXPECT_FALSE(f.engine.LoadPlugin("./data/gamemodes/Missing.gmd"));
    EXPECT_EQ(Keys(), std::vector<std::string>{"./data/gamemodes/30Beta.gmd"});
}

TEST_F(PluginLoader, TheSamePathTwiceKeepsTheFirstModeAndDestroysTheSecond) {
    ASSERT_TRUE(f.engine.LoadPlugin("./data/gamemodes/Zeta.gmd"));
    GameMode* first = f.engine.FindMode("./data/gamemodes/Zeta.gmd");
    // The second load of the same path still answers true, but the map keeps the first mode.
    EXPECT_TRUE(f.engine.LoadPlugin("./data/gamemodes/Zeta.gmd"));

    EXPECT_EQ(f.engine.GetModeMap().size(), 1u);
    EXPECT_EQ(f.engine.FindMode("./data/gamemodes/Zeta.gmd"), first);
    EXPECT_EQ(recorder.destroyed, std::vector<std::string>{"Zeta"}) << "the second mode went again";
    EXPECT_EQ(recorder.loadedWhenDestroyed, std::vector<bool>{true});
    // Only one listener was added, so the discarded mode left none behind.
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(), listenersBefore + 1);
    EXPECT_TRUE(IsLoaded("./data/gamemodes/Zeta.gmd")) << "the first mode's library stays";

    // A single "Zeta" heard confirms that only one mode with that name is still listening.
    f.engine.SetCurrentMode("./data/gamemodes/Zeta.gmd");
    f.engine.SetGameState(STATE_RUNNING);
    PressKey();
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"Zeta"}) << "the kept mode still works, once";
}

// All three are activated directly, so each hears the one key press, in load order.
TEST_F(PluginLoader, ModesHearEventsInLoadOrder) {
    f.engine.LoadGameModes(kGameModeFolder);
    for (const std::string& key : kProbeKeys) f.engine.FindMode(key)->SetActive(true);
    f.engine.SetGameState(STATE_RUNNING);
    PressKey();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"10Alpha", "30Beta", "Zeta"}));
}

TEST_F(PluginLoader, OnlyTheCurrentModeActsAndOnlyWhileAMatchRuns) {
    f.engine.LoadGameModes(kGameModeFolder);
    f.engine.SetGameState(STATE_RUNNING);
    PressKey();
    EXPECT_TRUE(recorder.heard.empty()) << "a freshly loaded mode is inactive";

    struct Case {
        std::string key;
        GameState state;
        std::vector<std::string> heard;
        bool current;
    };
    const Case cases[] = {
        {"./data/gamemodes/30Beta.gmd", STATE_RUNNING, {"30Beta"}, true},
        {"./data/gamemodes/Zeta.gmd", STATE_RUNNING, {"Zeta"}, true},  // switching deactivates the last one
        {"./data/gamemodes/Zeta.gmd", STATE_PAUSED, {}, true},
        {"./data/gamemodes/Zeta.gmd", STATE_IDLE, {}, true},
        {"./data/gamemodes/Nowhere.gmd", STATE_RUNNING, {}, false},
        {"./data/gamemodes/NoExport.gmd", STATE_RUNNING, {}, false},
        {"data/gamemodes/Zeta.gmd", STATE_RUNNING, {}, false},  // keys are compared exactly
        {"", STATE_RUNNING, {}, false},
    };
    // Each case clears the log, makes the key current, sets the state and presses once: only the
    // current mode hears, and only while running, and an unknown key leaves no current mode.
    for (const Case& c : cases) {
        recorder.heard.clear();
        f.engine.SetCurrentMode(c.key);
        f.engine.SetGameState(c.state);
        PressKey();
        EXPECT_EQ(recorder.heard, c.heard) << "key " << c.key << ", state " << c.state;
        // For a key that does not match exactly, the current mode is null, not the previous one.
        EXPECT_EQ(f.engine.GetCurrentMode(), c.current ? f.engine.FindMode(c.key) : nullptr) << c.key;
    }
}

// UnloadPlugins destroys the modes in key order while each library is still loaded, then closes
// the libraries, empties the map and clears the current mode.
TEST_F(PluginLoader, UnloadingDestroysEachModeBeforeClosingItsLibrary) {
    f.engine.LoadGameModes(kGameModeFolder);
    f.engine.SetCurrentMode("./data/gamemodes/10Alpha.gmd");
    f.engine.UnloadPlugins();

    EXPECT_EQ(recorder.destroyed, (std::vector<std::string>{"10Alpha", "30Beta", "Zeta"})) << "in key order";
    EXPECT_EQ(recorder.loadedWhenDestroyed, (std::vector<bool>{true, true, true}));
    for (const std::string& key : kProbeKeys) EXPECT_FALSE(IsLoaded(key)) << key;
    EXPECT_TRUE(f.engine.GetModeMap().empty());
    EXPECT_EQ(f.engine.GetCurrentMode(), nullptr);
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(), listenersBefore);

    f.engine.SetGameState(STATE_RUNNING);
    PressKey();
    EXPECT_TRUE(recorder.heard.empty());
    // A second call with nothing loaded destroys nothing more.
    f.engine.UnloadPlugins();  // nothing left to unload
    EXPECT_EQ(recorder.destroyed.size(), 3u);
}

// GameModeEntry owns both a mode and the library that made it; it destroys the mode before closing
// the library, and a move hands both over.
TEST_F(PluginLoader, AnEntryDestroysItsModeOnceWhileTheLibraryIsLoadedThenClosesIt) {
    // The mode made by the library at path, in an entry that owns both.
    const auto load = [&](const std::string& path) {
        // The entry function is looked up by name, and the engine is passed to it; if the symbol
        // is missing, the entry holds a null mode.
        void* library = platform::OpenLibrary(path);
        auto create = reinterpret_cast<CreatePluginFunc>(platform::FindSymbol(library, "CreatePlugin"));
        return GameModeEntry(create ? create(&f.engine) : nullptr, library);
    };
    const std::string alpha = "./data/gamemodes/10Alpha.gmd";
    const std::string zeta = "./data/gamemodes/Zeta.gmd";
    {
        GameModeEntry kept = load(alpha);
        ASSERT_NE(kept.GetMode(), nullptr);
        GameModeEntry moved(load(zeta));
        // After the move the source holds neither mode nor library, so its destructor has nothing
        // to destroy.
        GameModeEntry last(std::move(moved));
        EXPECT_EQ(moved.GetMode(), nullptr);
        EXPECT_EQ(moved.GetLibrary(), nullptr);
        EXPECT_TRUE(recorder.destroyed.empty()) << "moving destroys nothing";

        // Move-assigning destroys the mode kept holds, Alpha, and closes its library before taking
        // Zeta, as the next checks show.
        kept = std::move(last);  // Alpha goes, Zeta takes its place
        EXPECT_EQ(recorder.destroyed, std::vector<std::string>{"10Alpha"});
        EXPECT_FALSE(IsLoaded(alpha));
        EXPECT_TRUE(IsLoaded(zeta));
        ASSERT_NE(kept.GetMode(), nullptr);
        EXPECT_EQ(kept.GetMode()->GetName(), "Zeta");
    }
    // At the end of the scope only kept still owns anything, so Zeta is destroyed once, with its
    // library still loaded.
    EXPECT_EQ(recorder.destroyed, (std::vector<std::string>{"10Alpha", "Zeta"})) << "each once";
    EXPECT_EQ(recorder.loadedWhenDestroyed, (std::vector<bool>{true, true}));
    EXPECT_FALSE(IsLoaded(zeta));
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(), listenersBefore);
}

// Shutdown unloads all three probe modes before the engine quits.
TEST_F(PluginLoader, ShutdownUnloadsTheModesBeforeTheEngineQuits) {
    f.engine.LoadGameModes(kGameModeFolder);
    f.Shutdown();
    EXPECT_EQ(recorder.destroyed.size(), 3u);
    EXPECT_TRUE(f.engine.GetModeMap().empty());
}

// Neither a folder that does not exist nor an empty one gives modes, and ListPlugins adds no names
// for them.
TEST(PluginLoaderFolders, AMissingOrEmptyFolderGivesNoModes) {
    fakes::EngineHarness f{{.copyRunFolder = false, .frontEnd = false}};
    f.engine.LoadGameModes("./data/no-such-folder");
    f.engine.LoadGameModes(kGameModeFolder);
    EXPECT_TRUE(f.engine.GetModeMap().empty());
    std::vector<std::string> names;
    f.engine.ListPlugins(kGameModeFolder, names);
    EXPECT_TRUE(names.empty());
}

// The game's own plug-ins, from the built run folder.

TEST(GamePlugins, StartUpLoadsTheFourModesInKeyOrder) {
    // Taken before the harness is built, so the count below includes everything start-up
    // registered.
    const int listenersBefore = EventDispatcher::Instance().ListenerCount();
    fakes::EngineHarness f{{.frontEnd = false}};
    std::vector<std::string> keys;
    for (const auto& [key, entry] : f.engine.GetModeMap()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"./data/gamemodes/30Glimmerhaul.gmd", "./data/gamemodes/40Skarnvale.gmd",
                                              "./data/gamemodes/Tessarine.gmd", "./data/gamemodes/Tutorial.gmd"}));
#ifdef QUORVEL_COMPUTER_PLAYERS
    // The count of listeners beside the modes depends on the build flag.
    const int managers = 3;  // the particle system, the sound manager and the computer players
#else
    const int managers = 2;  // the particle system and the sound manager
#endif
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(), listenersBefore + managers + 4) << "the managers and the modes";
    EXPECT_EQ(f.engine.GetCurrentMode(), nullptr) << "no mode is current after start-up";

    // The front end's fixed keys find their modes.
    ASSERT_NE(f.engine.FindMode(kQuickMatchModeKey), nullptr);
    // The tutorial key is made current by an exact match, so the current mode is the one FindMode
    // returns.
    ASSERT_NE(f.engine.FindMode(kTutorialModeKey), nullptr);
    f.engine.SetCurrentMode(kTutorialModeKey);
    EXPECT_EQ(f.engine.GetCurrentMode(), f.engine.FindMode(kTutorialModeKey));

    // Shutdown closes every library and removes each listener start-up added.
    f.Shutdown();
    EXPECT_TRUE(f.engine.GetModeMap().empty());
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(), listenersBefore);
    for (const std::string& key : keys) EXPECT_FALSE(IsLoaded(key)) << key;
}

TEST(GamePlugins, EachModeAnswersWithItsOwnNamesFilesAndLists) {
    fakes::EngineHarness f{{.frontEnd = false}};
    struct Expected {
        std::string key;
        std::string name;
        std::string map;
        std::string hud;  // with no players
        std::string icon;
        std::string startScreen;
        std::string endScreen;
        bool single;
        bool versus;
        int minPlayers;
        int maxPlayers;
        bool levelSelect;
    };
    // One row per mode: Tessarine answers with an empty name and map, and no mode has a winner
    // before a match.
    const Expected table[] = {
        {"./data/gamemodes/Tessarine.gmd", "", "", "./data/hud/basehud.xml", "./data/gamemodes/default/Tag.png",
         "./data/announcer/default_start.xml", "./data/announcer/EndVsGame.xml", false, true, 2, 4, true},
        // The tutorial answers with the files of the lesson its progress file names (the first).
        {"./data/gamemodes/Tutorial.gmd", "Tutorial Mode", "./data/gamemodes/tut_maps/Hover_blocks.png",
         "./data/hud/OnePlayerTimedHud.xml", "./data/gamemodes/default/Tag.png",
         "./data/gamemodes/tut_maps/Tutorial_One.xml", "./data/gamemodes/tut_maps/Level_Done.xml", false, false, 1, 1,
         false},
        {"./data/gamemodes/40Skarnvale.gmd", "", "./data/gamemodes/puzzles/Skarnvale/Skarnvale.png",
         "./data/gamemodes/puzzles/Skarnvale/SkarnvaleHud.xml", "./data/gamemodes/puzzles/Skarnvale/Avoid.png",
         "./data/gamemodes/puzzles/Skarnvale/Intro_Avoid.xml", "./data/announcer/TallyScreenTime.xml", true, false, 1,
         4, false},
        {"./data/gamemodes/30Glimmerhaul.gmd", "", "./data/gamemodes/puzzles/Glimmerhaul/glimmerhaul.png",
         "./data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulHud.xml", "./data/gamemodes/puzzles/Glimmerhaul/Collect.png",
         "./data/gamemodes/puzzles/Glimmerhaul/Intro_Collect.xml", "./data/announcer/TallyScreenScore.xml", true, true,
         1, 4, false},
    };
    for (const Expected& e : table) {
        GameMode* mode = f.engine.FindMode(e.key);
        ASSERT_NE(mode, nullptr) << e.key;
        EXPECT_EQ(mode->GetName(), e.name) << e.key;
        EXPECT_EQ(mode->GetMapFile(), e.map) << e.key;
        EXPECT_EQ(mode->GetHudFile(), e.hud) << e.key;
        EXPECT_EQ(mode->GetIcon(), e.icon) << e.key;
        EXPECT_EQ(mode->GetStartScreen(), e.startScreen) << e.key;
        EXPECT_EQ(mode->GetEndScreen(), e.endScreen) << e.key;
        EXPECT_EQ(mode->IsSinglePlayerMode(), e.single) << e.key;
        EXPECT_EQ(mode->IsVersusMode(), e.versus) << e.key;
        EXPECT_EQ(mode->GetMinPlayers(), e.minPlayers) << e.key;
        EXPECT_EQ(mode->GetMaxPlayers(), e.maxPlayers) << e.key;
        EXPECT_EQ(mode->UsesLevelSelect(), e.levelSelect) << e.key;
        EXPECT_EQ(mode->GetWinner(), -1) << e.key;
    }
}

}  // namespace
