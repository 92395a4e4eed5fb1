// The AI-node graph file: the round trip, the checks on load, and the manager's start of a match
// on a map whose graph file is missing, unreadable or good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/XMLDataLoader.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "tests/fakes/AIFakes.h"
#include "tests/fakes/Fakes.h"

namespace {

// The graph file's path: the map's path from Arena with ".png" replaced by ".ain".
const char* const kGraphFile = "./maps/arena.ain";

// Members are built in declaration order, so host and world exist before ai takes their addresses.
// The map path set here makes the graph file name kGraphFile.
struct Arena {
    Arena() {
        world.SetMapPath("./maps/arena.png");
        ai.SetScript(nullptr);
    }
    // Counts newline characters in the game log; the tests expect one line for each entry.
    int GameLogLines() const {
        const std::string log = folder.Read("logs/GameLog.txt");
        int lines = 0;
        for (char c : log) lines += c == '\n';
        return lines;
    }
    fakes::TempRunFolder folder{false};
    fakes::AIHost host;
    fakes::MaskWorld world;
    PlayerAIManager ai{&host, &world};
};

// Gives each node as "id(x,y)[child:cost ...]" with costs from FloatToText, so two graphs are
// compared in the same text the file stores.
std::string Describe(const std::vector<AINode>& nodes) {
    std::string text;
    for (const AINode& n : nodes) {
        text += std::to_string(n.id) + "(" + std::to_string(n.x) + "," + std::to_string(n.y) + ")[";
        for (const AIChild& l : n.links) text += std::to_string(l.id) + ":" + XMLDataLoader::FloatToText(l.cost) + " ";
        text += "]";
    }
    return text;
}

}  // namespace

// The added cost needs more than six significant digits, so it comes back as "2:123.457", and a
// graph read back from the file must describe the same as the one saved. A clean save logs
// nothing.
TEST(AIGraphFile, ALinkedGraphComesBackAsItWasSaved) {
    Arena a;
    a.world.Fill(200, 200, 260, 600);
    a.ai.BuildNodes();
    a.ai.LinkNodes(a.ai.GetLinkDistance());
    a.ai.GetNodes()[0].links.push_back({2, 123.456789f});  // a cost that needs its six digits
    ASSERT_TRUE(a.ai.SaveNodeFile());

    std::vector<AINode> read;
    ASSERT_TRUE(XMLDataLoader::CanLoad(kGraphFile));
    ASSERT_TRUE(XMLDataLoader::LoadNodes(read, kGraphFile));
    EXPECT_EQ(Describe(read), Describe(a.ai.GetNodes()));
    EXPECT_NE(Describe(read).find("2:123.457"), std::string::npos);
    const std::string text = a.folder.Read("maps/arena.ain");
    EXPECT_NE(text.find("<AINode id=\"0\" x=\"64\" y=\"64\">"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("<AIChild id=\"1\" cost=\"128\"/>"), std::string::npos);
    EXPECT_EQ(a.GameLogLines(), 0);
}

// The save replaces only the AINode elements: the NodeList's attribute and the <Extra/> element
// after it are kept, and the node with x="1" is gone.
TEST(AIGraphFile, SavingKeepsWhatElseTheFileHolds) {
    Arena a;
    a.folder.Write("maps/arena.ain", "<NodeList note=\"by hand\"><AINode id=\"0\" x=\"1\" y=\"1\"/></NodeList><Extra/>");
    a.ai.AddNode(10, 20);
    ASSERT_TRUE(a.ai.SaveNodeFile());
    const std::string text = a.folder.Read("maps/arena.ain");
    EXPECT_NE(text.find("note=\"by hand\""), std::string::npos);
    EXPECT_NE(text.find("<Extra/>"), std::string::npos);
    EXPECT_NE(text.find("<AINode id=\"0\" x=\"10\" y=\"20\"/>"), std::string::npos);
    EXPECT_EQ(text.find("x=\"1\""), std::string::npos) << "the old nodes went";
}

// CanLoad is false for a file that is missing, empty, cut short or not XML, and true for any file
// that parses. LoadNodes also needs a NodeList root, and an empty NodeList loads as zero nodes.
TEST(AIGraphFile, FilesThatDoNotParseCannotBeLoaded) {
    Arena a;
    struct Case {
        const char* what;
        const char* text;  // null: no file
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"cut short", "<NodeList><AINode id=\"0\" x=\"10\" y=\"10\"><AIChild id="},
        {"garbage", "\x01\x02 not xml at all <<<"},
    };
    for (const Case& c : cases) {
        std::remove("maps/arena.ain");
        if (c.text) a.folder.Write("maps/arena.ain", c.text);
        EXPECT_FALSE(XMLDataLoader::CanLoad(kGraphFile)) << c.what;
    }
    a.folder.Write("maps/arena.ain", "<Other/>");
    EXPECT_TRUE(XMLDataLoader::CanLoad(kGraphFile));
    std::vector<AINode> read;
    EXPECT_FALSE(XMLDataLoader::LoadNodes(read, kGraphFile)) << "no NodeList: no graph";
    a.folder.Write("maps/arena.ain", "<NodeList/>");
    EXPECT_TRUE(XMLDataLoader::LoadNodes(read, kGraphFile));
    EXPECT_TRUE(read.empty());
}

// Node 9 (off the arena) and the second node 5 (a repeated id) are left out, and so are the link
// to 3 and the link costing -200. The others are renumbered 0 to 2, with 5 becoming 1 and 7
// becoming 2. One log line gives both counts.
TEST(AIGraphFile, NodesAndLinksThatCannotBeTrustedAreLeftOutWithOneLogLine) {
    Arena a;
    // Ids 0, 5 and 7 (a file saved after a node was deleted), a link to the deleted 3, a
    // negative and an unreadable cost, a node off the arena and one repeating an id.
    a.folder.Write("maps/arena.ain",
                   "<NodeList>"
                   "<AINode id=\"0\" x=\"100\" y=\"100\"><AIChild id=\"5\" cost=\"200\"/><AIChild id=\"3\" cost=\"50\"/></AINode>"
                   "<AINode id=\"5\" x=\"300\" y=\"100\"><AIChild id=\"0\" cost=\"-200\"/><AIChild id=\"7\" cost=\"150\"/></AINode>"
                   "<AINode id=\"7\" x=\"300\" y=\"250\"><AIChild id=\"5\" cost=\"nan\"/><AIChild id=\"0\" cost=\"250\"/></AINode>"
                   "<AINode id=\"9\" x=\"2000\" y=\"100\"/>"
                   "<AINode id=\"5\" x=\"50\" y=\"50\"/>"
                   "</NodeList>");
    std::vector<AINode> read;
    ASSERT_TRUE(XMLDataLoader::LoadNodes(read, kGraphFile));
    // Renumbered by place; the links follow their nodes; the cost read as 0 from "nan" stays.
    EXPECT_EQ(Describe(read), "0(100,100)[1:200 ]1(300,100)[2:150 ]2(300,250)[1:0 0:250 ]");
    const std::string log = a.folder.Read("logs/GameLog.txt");
    EXPECT_NE(log.find("left out 2 nodes"), std::string::npos) << log;
    EXPECT_NE(log.find("and 2 links"), std::string::npos) << log;
    EXPECT_EQ(a.GameLogLines(), 1);
}

// GraphFileName replaces the map path's extension. A path too short to have one, or no map at all,
// gives "", and then the save fails and StartAI loads no nodes.
TEST(AIGraphFile, TheGraphFileIsNamedFromTheMapsPath) {
    Arena a;
    EXPECT_EQ(a.ai.GraphFileName(), "./maps/arena.ain");
    a.world.SetMapPath("./data/gamemodes/tut_maps/tut2.png");
    EXPECT_EQ(a.ai.GraphFileName(), "./data/gamemodes/tut_maps/tut2.ain");
    a.world.SetMapPath("ab");
    EXPECT_EQ(a.ai.GraphFileName(), "") << "too short to name a file";
    a.world.map.reset();
    EXPECT_EQ(a.ai.GraphFileName(), "");
    EXPECT_FALSE(a.ai.SaveNodeFile());
    a.ai.StartAI();
    EXPECT_TRUE(a.ai.GetNodes().empty()) << "no map, no graph";
}

// StartAI builds and saves a graph when the file is missing, fails to parse or has no NodeList,
// and logs one line for each build. A good file is read as it is, with its 2 nodes and no save.
// Either way the next id equals the node count.
TEST(AIGraphFile, AMatchStartBuildsAndSavesAMissingOrUnreadableGraphAndReadsAGoodOne) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        int builds;
    };
    const Case cases[] = {
        {"missing", nullptr, 1},
        {"empty", "", 1},
        {"cut short", "<NodeList><AINode id=\"0\"", 1},
        {"garbage", "#!%", 1},
        {"not a graph", "<map/>", 1},
        {"a graph", "<NodeList><AINode id=\"0\" x=\"500\" y=\"500\"/><AINode id=\"1\" x=\"600\" y=\"500\"/></NodeList>", 0},
    };
    for (const Case& c : cases) {
        Arena a;
        if (c.text) a.folder.Write("maps/arena.ain", c.text);
        a.ai.StartAI();
        EXPECT_EQ(a.world.saves, c.builds) << c.what;
        EXPECT_EQ(a.GameLogLines(), c.builds) << c.what << ": " << a.folder.Read("logs/GameLog.txt");
        EXPECT_EQ(a.ai.GetNodes().size(), c.builds ? 12u : 2u) << c.what;
        EXPECT_EQ(a.ai.GetNextNodeId(), static_cast<int>(a.ai.GetNodes().size())) << c.what;

        // The next start reads what this one left.
        const int saves = a.world.saves;
        // The node added here is discarded because the second start reads the file again, without
        // saving or logging anything more.
        a.ai.AddNode(1, 1);
        a.ai.StartAI();
        EXPECT_EQ(a.world.saves, saves) << c.what;
        EXPECT_EQ(a.ai.GetNodes().size(), c.builds ? 12u : 2u) << c.what;
        EXPECT_EQ(a.GameLogLines(), c.builds) << c.what;
    }
}
