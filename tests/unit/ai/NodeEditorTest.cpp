// The AI-node editor on the engine with the game's front end and the computer players, on the
// fake screen: the markers and the help text, the link parameters, the edits and the saved graph
// read back, and a graph edited into nonsense that still loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/Renderer.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuKeys.h"
#include "gameplay/Map.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/EventRecords.h"
#include "interfaces/InputCodes.h"
#include "tests/fakes/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

const char* const kMap =
    "<map><name name=\"Nodes\" description=\"\" alpha=\"0\"/><image fg=\"nodes.png\" bg=\"\" alpha=\"0\"/>"
    "<map_elements/></map>";
// Three nodes: 0 and 1 linked both ways, 2 on its own, 300 pixels below 1.
const char* const kGraph =
    "<NodeList><AINode id=\"0\" x=\"100\" y=\"100\"><AIChild id=\"1\" cost=\"200\"/></AINode>"
    "<AINode id=\"1\" x=\"300\" y=\"100\"><AIChild id=\"0\" cost=\"200\"/></AINode>"
    "<AINode id=\"2\" x=\"300\" y=\"400\"/></NodeList>";

using XY = std::pair<int, int>;
XY At(const Sprite* sprite) { return {sprite->GetPositionInt().x, sprite->GetPositionInt().y}; }

// What a graph holds, as text the test macros can compare and print: "id@x,y>link,link;".
std::string Describe(const std::vector<AINode>& nodes) {
    std::string text;
    for (const AINode& node : nodes) {
        text += std::to_string(node.id) + "@" + std::to_string(node.x) + "," + std::to_string(node.y) + ">";
        for (const AIChild& link : node.links) text += std::to_string(link.id) + ",";
        text += ";";
    }
    return text;
}

class NodeEditor : public ::testing::Test {
protected:
    NodeEditor() {
        rig.folder.Write("maps/nodes.xml", kMap);
        rig.folder.Write("maps/nodes.ain", kGraph);
        gui.DoAction(BUTTON_MAP_EDITOR);
        engine.LoadMap("./maps/nodes.png");
    }

    void Key(std::uint32_t key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            InputEvent input{.button = key, .state = INPUT_RELEASED};
            gui.OnKey(GameEvent(PLAYER_KEYBOARD_INPUT, &input));
        }
    }
    // The marker that shows the node id, or null.
    Sprite* Marker(const std::string& id) {
        for (Sprite* sprite : gui.GetSpawnMarkers()) {
            if (sprite->GetLayer() == LAYER_SPAWN_POINT && sprite->GetText() == id) return sprite;
        }
        return nullptr;
    }
    Sprite* Help() { return gui.GetSpawnMarkers().empty() ? nullptr : gui.GetSpawnMarkers().back(); }
    std::string GameLog() { return rig.folder.Read("logs/GameLog.txt"); }

    fakes::EngineHarness rig;
    GameEngine& engine = rig.engine;
    GuiManager& gui = *engine.GetGuiManager();
    PlayerAIManager& ai = *engine.GetAIManager();
};

}  // namespace

TEST_F(NodeEditor, EveryNodeGetsAMarkerWithItsIdAndTheHelpTextComesLast) {
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    EXPECT_EQ(gui.GetGuiMode(), GUI_EDIT_AI_NODES);
    EXPECT_TRUE(gui.IsAIStartedForMap());
    ASSERT_EQ(gui.GetSpawnMarkers().size(), 4u);

    const Sprite* marker = Marker("2");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(At(marker), XY(290, 390));
    EXPECT_EQ(marker->GetName(), GuiManager::kSpawnMarkerImage);
    EXPECT_EQ(marker->GetTextColour(), 0xFFFF0000u);
    const EdgeRect rect = marker->GetTextRect();
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<int>{280, 390, 320, 430}));

    // The help on its own dark panel in the top right corner, over the node markers, white, its
    // panel's lower edge just under its lines (the picture reaches up past the screen's top).
    Sprite* help = Help();
    EXPECT_GT(help->GetLayer(), LAYER_SPAWN_POINT);
    EXPECT_EQ(help->GetName(), GuiManager::kNodeHelpImage);
    EXPECT_EQ(help->GetTextColour(), 0xFFFFFFFFu);
    const auto panelOf = [](const Sprite& panel) {
        const Vec2i at = panel.GetPositionInt();
        return EdgeRect{at.y, at.y + panel.GetTextureSize().y, at.x, at.x + panel.GetFrameWidth()};
    };
    const auto holdsItsLines = [&](Sprite& panel) {
        const EdgeRect on = panelOf(panel);
        const EdgeRect words = panel.GetTextRect();
        Renderer& renderer = *engine.GetRenderer();
        return on.top < 0 && words.top >= 0 && words.left > on.left && words.right < on.right &&
               words.top + renderer.TextRectHeight(panel.GetText(), panel.GetFont(), words.right - words.left) <=
                   words.bottom &&
               words.bottom < on.bottom && on.bottom - words.bottom <= 20;
    };
#ifdef QUORVEL_DEVELOPER
    // With the links shown (only the developer build draws them), the panel and its words are
    // drawn after every link and id of theirs, so over them.
    const auto overTheLinks = [&](const Sprite& panel) {
        engine.GetRenderer()->SetShowLinks(true);
        engine.GetRenderer()->RenderFrame();
        engine.GetRenderer()->SetShowLinks(false);
        const std::vector<fakes::RenderCall>& calls = rig.media.render.calls;
        const Vec2i at = panel.GetPositionInt();
        const auto drawn = std::find_if(calls.begin(), calls.end(), [&](const fakes::RenderCall& call) {
            return call.kind == fakes::RenderCall::Quad && call.transform.dx == static_cast<float>(at.x) &&
                   call.transform.dy == static_cast<float>(at.y);
        });
        const auto isLinkOrId = [](const fakes::RenderCall& call) {
            return call.kind == fakes::RenderCall::Line ||
                   (call.kind == fakes::RenderCall::Text && call.colour == 0xFFFF0000u);
        };
        return drawn != calls.end() &&
               std::any_of(calls.begin(), drawn,
                           [](const fakes::RenderCall& call) { return call.kind == fakes::RenderCall::Line; }) &&
               std::none_of(drawn, calls.end(), isLinkOrId);
    };
#endif
    EXPECT_EQ(panelOf(*help).left, 700);
    EXPECT_TRUE(holdsItsLines(*help));
#ifdef QUORVEL_DEVELOPER
    EXPECT_TRUE(overTheLinks(*help));
#endif
    // The cursor under it: it stands in the top left corner instead.
    gui.SetFocus(nullptr);
    gui.GetKeyEditor().Move(300, -340);
    gui.GetKeyEditor().Update(0.0f);
    EXPECT_EQ(panelOf(*help).left, 24);
    EXPECT_TRUE(holdsItsLines(*help));
#ifdef QUORVEL_DEVELOPER
    EXPECT_TRUE(overTheLinks(*help));
#endif
    std::string mouse;
#ifdef QUORVEL_DEVELOPER
    mouse = "LClick: select\nRClick: add\n";
#endif
    EXPECT_EQ(help->GetText(), mouse +
                                   "arrows: move cursor/node\nEnter: add node/let go\nPgUp/PgDn: select node\n"
                                   "del:delete\nL: toggle links\nR: find links\n"
                                   "[ ]: link width - 40\n- =: link distance - 300\nS: Save");
}

TEST_F(NodeEditor, TheBracketAndMinusKeysStepTheLinkParametersWithoutBoundsAndTheHelpShowsThem) {
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    struct Case {
        std::uint32_t key;
        int times;
        const char* line;
    };
    const Case cases[] = {
        {KEY_RIGHT_BRACKET, 10, "[ ]: link width - 50"},
        {KEY_LEFT_BRACKET, 60, "[ ]: link width - -10"},
        {KEY_EQUALS, 1, "- =: link distance - 310"},
        {KEY_MINUS, 32, "- =: link distance - -10"},
    };
    for (const Case& c : cases) {
        Key(c.key, c.times);
        EXPECT_NE(Help()->GetText().find(c.line), std::string::npos) << c.line << " in\n" << Help()->GetText();
        EXPECT_EQ(gui.GetSpawnMarkers().size(), 4u) << "the markers are rebuilt, not added to";
    }
    EXPECT_EQ(ai.GetLinkWidth(), -10.0f);
    EXPECT_EQ(ai.GetLinkDistance(), -10.0f);
    Key(KEY_R);
    EXPECT_EQ(Describe(ai.GetNodes()), "0@100,100>;1@300,100>;2@300,400>;") << "a negative distance links nothing";
}

TEST_F(NodeEditor, EditsRelinkedAndSavedReadBackAsTheyStand) {
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    engine.GetCursorSprite()->SetPositionInt(500, 100);
    gui.AddAINode();
    ASSERT_NE(Marker("3"), nullptr);
    EXPECT_EQ(Describe(ai.GetNodes()), "0@100,100>1,;1@300,100>0,;2@300,400>;3@500,100>;")
        << "a new node has no links until they are found";

    gui.MoveAINode(Marker("2"), 300, 350);
    EXPECT_EQ(At(Marker("2")), XY(290, 340));
    EXPECT_EQ(Marker("2")->GetTextRect().top, 340);
    gui.SetFocus(Marker("0"));
    Key(KEY_DELETE);
    EXPECT_EQ(Marker("0"), nullptr);
    EXPECT_EQ(gui.GetFocus(), nullptr);
    Key(KEY_R);
    Key(KEY_S);

    const std::string linked = "0@300,100>1,2,;1@300,350>0,;2@500,100>0,;";
    EXPECT_EQ(Describe(ai.GetNodes()), linked) << "relinking numbers the nodes by their places";
    std::vector<AINode> read;
    ASSERT_TRUE(XMLDataLoader::LoadNodes(read, "./maps/nodes.ain"));
    EXPECT_EQ(Describe(read), linked);
}

TEST_F(NodeEditor, NodeEditsAreUnsavedEditsAndTheQuestionsSaveWritesTheGraph) {
    const std::string map = rig.folder.Read("maps/nodes.xml");
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    EXPECT_FALSE(gui.HasUnsavedMapEdits()) << "showing the nodes changes nothing";
    const auto tap = [&](std::uint32_t key) {
        for (const InputState state : {INPUT_PRESSED, INPUT_RELEASED}) {
            InputEvent input{.button = key, .state = state};
            gui.OnKey(GameEvent(PLAYER_KEYBOARD_INPUT, &input));
        }
    };
    // Each edit, then S, which saves it.
    const struct {
        const char* what;
        std::vector<std::uint32_t> keys;
    } edits[] = {
        {"a node added", {KEY_ENTER}},
        {"a node selected and moved", {KEY_PAGE_DOWN, KEY_RIGHT}},
        {"a node deleted", {KEY_DELETE}},
        {"the links found", {KEY_R}},
    };
    // What S did is said under the help, where this mode shows its words, until the next key.
    const auto said = [&] {
        const std::string help = Help()->GetText();
        const std::size_t gap = help.rfind("\n\n");
        return gap == std::string::npos ? std::string() : help.substr(gap + 2);
    };
    // ...on the help's panel, which grows to hold it: every letter of the help is laid in it.
    const auto laidWhole = [&] {
        std::string laid;
        for (const TextLine& line : engine.GetRenderer()->TextLines(*Help())) laid += line.text;
        std::string text = Help()->GetText();
        for (std::string* letters : {&laid, &text}) {
            std::erase_if(*letters, [](char c) { return c == ' ' || c == '\n'; });
        }
        return laid == text;
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        for (const std::uint32_t key : edit.keys) tap(key);
        EXPECT_TRUE(gui.HasUnsavedMapEdits());
        tap(KEY_S);
        EXPECT_FALSE(gui.HasUnsavedMapEdits());
        EXPECT_EQ(said(), "Saved maps/nodes.ain");
        EXPECT_TRUE(laidWhole());
    }
    // A graph file that cannot be written: S says so, the edit stays unsaved, the log says why.
    tap(KEY_ENTER);
    EXPECT_EQ(said(), "") << "the next key took the words away";
    fs::permissions(rig.folder.Path() + "/maps/nodes.ain", fs::perms::owner_write, fs::perm_options::remove);
    tap(KEY_S);
    fs::permissions(rig.folder.Path() + "/maps/nodes.ain", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(said(), "Not saved: maps/nodes.ain could not be written (logs/XMLParserLog.txt says why).");
    EXPECT_TRUE(laidWhole());
    EXPECT_TRUE(gui.HasUnsavedMapEdits());
    EXPECT_TRUE(rig.folder.Read("logs/XMLParserLog.txt").ends_with("File failed to save: ./maps/nodes.ain: " +
                                                                     std::string(std::strerror(EACCES)) + "\n"));

    // An edit left unsaved: leaving the editor asks, and SAVE writes the graph (the map, unchanged,
    // is not written).
    const std::string nodes = Describe(ai.GetNodes());
    Key(KEY_ESCAPE);
    gui.DoAction(BUTTON_MAIN_MENU);
    ASSERT_EQ(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);
    gui.DoAction(BUTTON_SAVE_CHANGES);
    EXPECT_EQ(engine.GetMap(), nullptr) << "on to the main menu";
    std::vector<AINode> read;
    ASSERT_TRUE(XMLDataLoader::LoadNodes(read, "./maps/nodes.ain"));
    EXPECT_EQ(Describe(read), nodes);
    EXPECT_EQ(rig.folder.Read("maps/nodes.xml"), map);
}

TEST_F(NodeEditor, AGraphSavedWithLinksToADeletedNodeLoadsWithoutThem) {
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    gui.SetFocus(Marker("0"));
    Key(KEY_DELETE);
    Key(KEY_S);  // before the links are found again: node 1 still links to 0
    EXPECT_NE(rig.folder.Read("maps/nodes.ain").find("<AIChild id=\"0\""), std::string::npos);

    const std::string before = GameLog();
    ai.StartAI();
    EXPECT_EQ(Describe(ai.GetNodes()), "0@300,100>;1@300,400>;");
    const std::string added = GameLog().substr(before.size());
    EXPECT_NE(added.find("left out"), std::string::npos) << added;
}

TEST_F(NodeEditor, OnlyEditorMarkersWithAnIdInTheirTextAreEdited) {
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    Sprite* stranger = rig.AddText("1", EdgeRect{0, 20, 0, 20}, 0, 0xFFFFFFFF, LAYER_SPAWN_POINT);
    Marker("1")->SetText("no number", Marker("1")->GetTextRect(), 0xFFFF0000);
    const std::string graph = Describe(ai.GetNodes());
    for (Sprite* marker : {stranger, Help(), gui.GetSpawnMarkers()[1], static_cast<Sprite*>(nullptr)}) {
        gui.DeleteAINode(marker);
        gui.MoveAINode(marker, 5, 5);
    }
    EXPECT_EQ(Describe(ai.GetNodes()), graph);
    EXPECT_EQ(gui.GetSpawnMarkers().size(), 4u);
}

TEST_F(NodeEditor, TheGraphIsSetUpOncePerChosenMapAndEscLeavesTheNodesForTheEditorsScreen) {
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    const std::vector<Sprite*> shown = gui.GetSpawnMarkers();
    ai.AddNode(10, 10);  // an edit not saved
    Key(KEY_L);
    ASSERT_TRUE(engine.GetRenderer()->GetShowLinks());
    Key(KEY_ESCAPE);  // back to the editor's main screen, not out of the editor
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen);
    EXPECT_NE(engine.GetMap(), nullptr);
    EXPECT_FALSE(engine.GetRenderer()->GetShowLinks()) << "the links went with the nodes";
    for (Sprite* sprite : shown) EXPECT_TRUE(sprite->IsRemoved());
    EXPECT_TRUE(gui.GetSpawnMarkers().empty());
    EXPECT_NE(gui.GetGuiMode(), GUI_EDIT_AI_NODES);  // the developer build's Esc leaves mode 0

    gui.DoAction(BUTTON_EDIT_AI_NODES);
    EXPECT_EQ(ai.GetNodes().size(), 4u) << "the same map: the graph in memory is edited on";
    gui.DoAction(BUTTON_MAP_EDITOR);
    gui.DoAction(BUTTON_SELECT_MAP);
    EXPECT_FALSE(gui.IsAIStartedForMap());
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    EXPECT_EQ(ai.GetNodes().size(), 3u) << "a map chosen again reads its file again";
}

TEST_F(NodeEditor, ByKeysAndPadANodeIsAddedAtTheCursorSelectedMovedLetGoAndDeleted) {
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    const auto send = [&](std::uint32_t key, InputState state) {
        InputEvent input{.button = key, .state = state};
        gui.OnKey(GameEvent(PLAYER_KEYBOARD_INPUT, &input));
    };
    const auto tap = [&](std::uint32_t key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            send(key, INPUT_PRESSED);
            send(key, INPUT_RELEASED);
        }
    };
    // The cursor starts at the arena's centre, framed; three taps take it three pixels.
    EXPECT_EQ(gui.GetKeyEditor().GetNodeCursor().x, 512);
    ASSERT_NE(gui.GetKeyEditor().GetSelectFrame(), nullptr);
    EXPECT_TRUE(gui.GetKeyEditor().GetSelectFrame()->IsVisible());
    tap(KEY_LEFT, 3);
    tap(KEY_DOWN);
    tap(KEY_ENTER);
    EXPECT_EQ(Describe(ai.GetNodes()), "0@100,100>1,;1@300,100>0,;2@300,400>;3@509,385>;");

    // Page Down selects the first node, and the cursor jumps to it; the arrows take it along.
    tap(KEY_PAGE_DOWN);
    ASSERT_EQ(gui.GetFocus(), Marker("0"));
    EXPECT_EQ(gui.GetKeyEditor().GetNodeCursor().x, 100);
    tap(KEY_RIGHT, 2);
    tap(KEY_UP);
    EXPECT_EQ(Describe(ai.GetNodes()).substr(0, 12), "0@102,99>1,;");
    EXPECT_EQ(At(Marker("0")), XY(92, 89));
    // Enter lets go: the arrows move the cursor alone again.
    tap(KEY_ENTER);
    EXPECT_EQ(gui.GetFocus(), nullptr);
    tap(KEY_RIGHT);
    EXPECT_EQ(Describe(ai.GetNodes()).substr(0, 12), "0@102,99>1,;");
    EXPECT_EQ(ai.GetNodes().size(), 4u) << "letting go adds no node";

    // A pad: the shoulder selects, X deletes, Y finds the links.
    const auto pad = [&](int button) {
        for (const InputState state : {INPUT_PRESSED, INPUT_RELEASED}) {
            const InputEvent input{.button = PadButton(button), .state = state, .deviceNumber = 0};
            EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_GAMEPAD_INPUT, &input));
        }
    };
    pad(9);  // back from none: the last node
    ASSERT_EQ(gui.GetFocus(), Marker("3"));
    pad(2);
    EXPECT_EQ(Marker("3"), nullptr);
    EXPECT_EQ(ai.GetNodes().size(), 3u);
    // The cross shortens the links below any pair's distance; Y then finds none.
    for (int i = 0; i < 11; ++i) pad(12);
    EXPECT_EQ(ai.GetLinkDistance(), 190.0f);
    pad(3);
    EXPECT_EQ(Describe(ai.GetNodes()), "0@102,99>;1@300,100>;2@300,400>;");
}
