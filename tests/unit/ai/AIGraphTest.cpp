// The AI-node graph on painted masks: the quadtree of free tiles, the links and their distance
// bound, the line-of-sight test (its samples, its ends, its corridor, the arena's edge) and the
// nearest visible node.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gameplay/ai/PlayerAIManager.h"
#include "tests/fakes/AIFakes.h"

namespace {

struct Graph {
    Graph() { ai.SetScript(nullptr); }
    fakes::AIHost host;
    fakes::MaskWorld world;
    PlayerAIManager ai{&host, &world};
};

std::string Nodes(const std::vector<AINode>& nodes) {
    std::string text;
    for (const AINode& n : nodes) text += std::to_string(n.id) + "(" + std::to_string(n.x) + "," + std::to_string(n.y) + ")";
    return text;
}

int LinkCount(const std::vector<AINode>& nodes) {
    int count = 0;
    for (const AINode& n : nodes) count += static_cast<int>(n.links.size());
    return count;
}

// The sight test as first written: a sample every (step + 1) / length px and every sample's
// pixels looked up, with off-arena pixels blocked.
bool LiteralLineClear(const std::vector<std::uint8_t>& mask, int x1, int y1, int x2, int y2, float step, float width) {
    const auto blocked = [&mask](int x, int y) {
        return x < 0 || x >= 1024 || y < 0 || y >= 768 || mask[static_cast<std::size_t>(x) * 768 + y] == 1;
    };
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f)) return true;
    const float ux = dx / length;
    const float uy = dy / length;
    const float half = width / 2.0f;
    const float increment = (step + 1.0f) / length;
    for (float t = 0.0f; t < length; t += increment) {
        const int px = static_cast<int>(static_cast<float>(x1) + ux * t);
        const int py = static_cast<int>(static_cast<float>(y1) + uy * t);
        if (blocked(px, py)) return false;
        if (width != 0.0f) {
            const float fx = static_cast<float>(px);
            const float fy = static_cast<float>(py);
            if (blocked(static_cast<int>(fx - uy * half), static_cast<int>(fy + ux * half))) return false;
            if (blocked(static_cast<int>(fx + uy * half), static_cast<int>(fy - ux * half))) return false;
        }
    }
    return true;
}

}  // namespace

TEST(AIGraph, AnEmptyArenaGetsTwelveNodesLinkedToTheirNeighbours) {
    Graph g;
    g.ai.BuildNodes();
    EXPECT_EQ(Nodes(g.ai.GetNodes()),
              "0(128,128)1(384,128)2(640,128)3(896,128)4(128,384)5(384,384)6(640,384)7(896,384)"
              "8(128,640)9(384,640)10(640,640)11(896,640)");
    EXPECT_EQ(g.ai.GetNextNodeId(), 12);
    g.ai.LinkNodes(g.ai.GetLinkDistance());
    // Neighbours 256 px apart across and down; the diagonals, 362 px, are beyond 300.
    EXPECT_EQ(LinkCount(g.ai.GetNodes()), 34);
    const AINode& middle = g.ai.GetNodes()[5];
    ASSERT_EQ(middle.links.size(), 4u);
    EXPECT_EQ(middle.links[0].id, 1);
    EXPECT_EQ(middle.links[1].id, 4);
    EXPECT_EQ(middle.links[2].id, 6);
    EXPECT_EQ(middle.links[3].id, 9);
    EXPECT_FLOAT_EQ(middle.links[0].cost, 256.0f);
}

TEST(AIGraph, ATileWithAnObstacleInItsCornerIsCutIntoQuartersInOrder) {
    Graph g;
    g.world.Fill(10, 10, 11, 11);  // one pixel in the top-left 64 px of the first tile
    g.ai.BuildNodes();
    const std::vector<AINode>& nodes = g.ai.GetNodes();
    ASSERT_EQ(nodes.size(), 17u);
    // The blocked 128 px quarter's three free 64 px quarters, then the other three 128 px quarters.
    std::vector<AINode> first(nodes.begin(), nodes.begin() + 7);
    EXPECT_EQ(Nodes(first), "0(96,32)1(32,96)2(96,96)3(192,64)4(64,192)5(192,192)6(384,128)");
}

TEST(AIGraph, AMapWithoutFreeSpaceHasNoNodesAndNoPaths) {
    Graph g;
    g.world.Fill(0, 0, 1024, 768);
    g.ai.BuildNodes();
    g.ai.LinkNodes(300.0f);
    EXPECT_TRUE(g.ai.GetNodes().empty());
    EXPECT_EQ(g.ai.NearestVisibleNode(500, 500), -1);
    g.world.noMask = true;
    EXPECT_TRUE(g.ai.IsBlocked(500, 500)) << "no mask: nothing is free";
}

TEST(AIGraph, NodesExactlyTheLinkDistanceApartAreNotLinked) {
    struct Case {
        int gap;
        float distance;
        std::size_t links;
    };
    for (const Case c : {Case{300, 300.0f, 0}, Case{299, 300.0f, 1}, Case{100, -10.0f, 0}, Case{100, 101.0f, 1}}) {
        Graph g;
        g.ai.AddNode(100, 100);
        g.ai.AddNode(100 + c.gap, 100);
        g.ai.SetLinkDistance(c.distance);
        g.ai.RelinkNodes();
        const std::vector<AINode>& nodes = g.ai.GetNodes();
        EXPECT_EQ(nodes[0].links.size(), c.links) << c.gap << " apart, distance " << c.distance;
        EXPECT_EQ(nodes[1].links.size(), c.links) << "the other way is tested on its own";
        if (c.links) {
            EXPECT_FLOAT_EQ(nodes[0].links[0].cost, static_cast<float>(c.gap));
        }
    }
}

TEST(AIGraph, LinksNeedAClearCorridorOfTheLinkWidth) {
    Graph g;
    g.ai.AddNode(100, 300);
    g.ai.AddNode(300, 300);
    g.world.Fill(200, 319, 201, 320);  // 19 px off the line: inside a 40 px corridor's side line
    g.ai.RelinkNodes();
    EXPECT_EQ(LinkCount(g.ai.GetNodes()), 2) << "the side lines run 20 px off, past the pixel";
    g.world.Fill(200, 320, 201, 321);
    g.ai.RelinkNodes();
    EXPECT_EQ(LinkCount(g.ai.GetNodes()), 0);
    g.ai.SetLinkWidth(0.0f);
    g.ai.RelinkNodes();
    EXPECT_EQ(LinkCount(g.ai.GetNodes()), 2);
}

TEST(AIGraph, TheSightTestSamplesUpToButNotIncludingTheEndPixelOfARisingLine) {
    struct Case {
        const char* what;
        Vec2i from, to;
        Vec2i obstacle;
        float width;
        bool clear;
    };
    const Case cases[] = {
        {"obstacle on the end pixel toward +x", {100, 100}, {200, 100}, {200, 100}, 0.0f, true},
        {"obstacle one pixel before the end", {100, 100}, {200, 100}, {199, 100}, 0.0f, false},
        // Toward -x the last sample, just short of the end, still truncates onto the end pixel.
        {"obstacle on the end pixel toward -x", {200, 100}, {100, 100}, {100, 100}, 0.0f, false},
        {"obstacle on the start pixel", {100, 100}, {200, 100}, {100, 100}, 0.0f, false},
        {"equal points see each other", {150, 150}, {150, 150}, {150, 150}, 0.0f, true},
        {"a side line's pixel", {100, 100}, {200, 100}, {150, 120}, 40.0f, false},
        {"that pixel without width", {100, 100}, {200, 100}, {150, 120}, 0.0f, true},
        {"a diagonal's pixel", {0, 0}, {300, 300}, {150, 150}, 0.0f, false},
        {"a pixel beside the diagonal", {0, 0}, {300, 300}, {151, 150}, 0.0f, true},
    };
    for (const Case& c : cases) {
        Graph g;
        g.world.Fill(c.obstacle.x, c.obstacle.y, c.obstacle.x + 1, c.obstacle.y + 1);
        EXPECT_EQ(g.ai.LineClear(c.from.x, c.from.y, c.to.x, c.to.y, 0.0f, c.width), c.clear) << c.what;
    }
}

TEST(AIGraph, PointsOffTheArenaCountAsObstacles) {
    Graph g;
    EXPECT_TRUE(g.ai.LineClear(100, 5, 300, 5, 0.0f, 0.0f));
    EXPECT_FALSE(g.ai.LineClear(100, 5, 300, 5, 0.0f, 40.0f)) << "a side line above the top edge";
    EXPECT_FALSE(g.ai.LineClear(-50, 100, 100, 100, 0.0f, 0.0f)) << "a start left of the arena";
    for (const Vec2i p : {Vec2i{-1, 0}, Vec2i{0, -1}, Vec2i{1024, 0}, Vec2i{0, 768}, Vec2i{INT_MAX, INT_MIN}})
        EXPECT_TRUE(g.ai.IsBlocked(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_FALSE(g.ai.IsBlocked(1023, 767));
    EXPECT_FALSE(g.ai.LineClear(10, 10, 20, 20, -1.0f, 0.0f)) << "a step that never moves on samples nothing";
}

TEST(AIGraph, TheSightTestTellsWhatTestingEverySampleWould) {
    // Walls and scattered pixels; lines in every direction, with and without width, with the
    // script's step of 5 too. Only a sample's own pixels decide, so leaving out the samples that
    // fall on the pixel of the one before changes no answer.
    Graph g;
    std::srand(77);
    g.world.Fill(300, 200, 330, 600);
    g.world.Fill(600, 0, 610, 400);
    for (int i = 0; i < 400; ++i) {
        const int x = std::rand() % 1024;
        const int y = std::rand() % 768;
        g.world.Fill(x, y, x + 1, y + 1);
    }
    int clear = 0;
    for (int i = 0; i < 600; ++i) {
        const int x1 = std::rand() % 1024, y1 = std::rand() % 768;
        const int x2 = x1 + std::rand() % 401 - 200, y2 = y1 + std::rand() % 401 - 200;
        const float width = (i % 3 == 0) ? 0.0f : 40.0f;
        const float step = (i % 5 == 0) ? 5.0f : 0.0f;
        const bool literal = LiteralLineClear(g.world.mask, x1, y1, x2, y2, step, width);
        ASSERT_EQ(g.ai.LineClear(x1, y1, x2, y2, step, width), literal)
            << x1 << "," << y1 << " -> " << x2 << "," << y2 << " width " << width << " step " << step;
        clear += literal;
    }
    EXPECT_GT(clear, 50) << "both answers were tried";
    EXPECT_LT(clear, 550);
}

TEST(AIGraph, TheNearestVisibleNode) {
    Graph g;
    g.ai.AddNode(100, 100);  // 0
    g.ai.AddNode(300, 100);  // 1
    g.ai.AddNode(200, 300);  // 2
    g.world.Fill(150, 50, 160, 250);  // a wall between node 0 and the middle
    EXPECT_EQ(g.ai.NearestVisibleNode(300, 100), 1) << "a point on a node";
    EXPECT_EQ(g.ai.NearestVisibleNode(200, 100), 1) << "node 0 is as near but behind the wall";
    EXPECT_EQ(g.ai.NearestVisibleNode(155, 100), 0) << "inside the wall: the nearest, whatever lies between";
    EXPECT_EQ(g.ai.NearestVisibleNode(250, 200), 1) << "a tie between 1 and 2 goes to the lower index";
    g.world.Fill(250, 0, 260, 768);  // a wall across the whole arena
    EXPECT_EQ(g.ai.NearestVisibleNode(280, 500), 1) << "the one node on its side";
    g.world.Fill(270, 0, 275, 768);
    EXPECT_EQ(g.ai.NearestVisibleNode(265, 500), -1) << "between two walls no node is in sight";
}
