// A* over hand-made graphs: the result codes, the order of the path, the open list's tie rules,
// a closed node reopened by a cheaper route, the turn penalty, and links that lead nowhere.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/ai/PathFinder.h"

namespace {

struct Link {
    int from;
    int to;
    float cost;
};

// Nodes at the points, ids equal to their places, with the links given.
std::vector<AINode> Graph(const std::vector<Vec2i>& points, const std::vector<Link>& links) {
    std::vector<AINode> nodes;
    for (std::size_t i = 0; i < points.size(); ++i) {
        AINode node;
        node.x = points[i].x;
        node.y = points[i].y;
        node.id = static_cast<int>(i);
        nodes.push_back(node);
    }
    for (const Link& l : links) nodes[static_cast<std::size_t>(l.from)].links.push_back({l.to, l.cost});
    return nodes;
}

// Each link both ways, costing the distance.
std::vector<Link> BothWays(const std::vector<Vec2i>& points, const std::vector<std::pair<int, int>>& pairs) {
    std::vector<Link> links;
    for (auto [a, b] : pairs) {
        const float dx = static_cast<float>(points[static_cast<std::size_t>(b)].x - points[static_cast<std::size_t>(a)].x);
        const float dy = static_cast<float>(points[static_cast<std::size_t>(b)].y - points[static_cast<std::size_t>(a)].y);
        const float d = std::sqrt(dx * dx + dy * dy);
        links.push_back({a, b, d});
        links.push_back({b, a, d});
    }
    return links;
}

std::string Path(const std::vector<Vec2i>& out) {
    std::string text;
    for (const Vec2i p : out) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text;
}

}  // namespace

TEST(PathFinder, ResultsAndPathsOnSmallGraphs) {
    // A square with one diagonal missing: 0 (0,0), 1 (100,0), 2 (100,100), 3 (0,100), and 4 alone.
    const std::vector<Vec2i> points{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {500, 500}};
    struct Case {
        const char* what;
        int start;
        int goal;
        int result;
        std::string path;  // after the marker point (9,9) put in first
    };
    const Case cases[] = {
        {"start is the goal: its one point", 2, 2, PathFinder::FOUND, "(9,9)(100,100)"},
        // Two routes of one cost: of two equal entries the later pushed comes out first, so the
        // route through the start's second link wins.
        {"goal first, back to the start", 0, 2, PathFinder::FOUND, "(9,9)(100,100)(0,100)(0,0)"},
        {"the other way round", 2, 0, PathFinder::FOUND, "(9,9)(0,0)(0,100)(100,100)"},
        {"a node without links cannot be reached", 0, 4, PathFinder::NO_PATH, "(9,9)"},
        {"start beyond the nodes", 5, 0, PathFinder::BAD_INDEX, "(9,9)"},
        {"negative goal", 0, -1, PathFinder::BAD_INDEX, "(9,9)"},
    };
    for (const Case& c : cases) {
        std::vector<AINode> nodes = Graph(points, BothWays(points, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
        PathFinder finder;
        std::vector<Vec2i> out{{9, 9}};
        EXPECT_EQ(finder.Search(out, nodes, c.start, c.goal), c.result) << c.what;
        EXPECT_EQ(Path(out), c.path) << c.what;
    }
}

TEST(PathFinder, AGraphWithoutLinksHasNoPathBetweenTwoNodes) {
    std::vector<AINode> nodes = Graph({{0, 0}, {10, 0}}, {});
    PathFinder finder;
    std::vector<Vec2i> out;
    EXPECT_EQ(finder.Search(out, nodes, 0, 1), PathFinder::NO_PATH);
    EXPECT_TRUE(out.empty());
}

TEST(PathFinder, EqualValuesComeOutLastPushedFirstFromTheHeapAndInOrderFromTheArray) {
    std::vector<AINode> nodes = Graph({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {});
    for (AINode& node : nodes) node.f = 5.0f;
    nodes[3].f = 1.0f;
    PathFinder finder;
    finder.OpenReserve(nodes.size());
    // Pushed 0, 1, 2: each equal value rises over its parent; taking the top leaves the last
    // entry above an equal only child, which it then sinks below.
    for (int n : {0, 1, 2}) finder.OpenPush(nodes, n);
    std::vector<int> popped;
    while (finder.OpenCount() > 0) popped.push_back(finder.OpenPopMin(nodes));
    EXPECT_EQ(popped, (std::vector<int>{2, 0, 1}));

    finder.OpenReserve(nodes.size());
    for (int n : {0, 3, 1}) finder.OpenPush(nodes, n);
    EXPECT_EQ(finder.OpenPopMin(nodes), 3) << "the least value first";
    EXPECT_EQ(finder.OpenFind(0) != -1, true);

    finder.SetOption(PathFinder::OPTION_ARRAY, 0.0f, false);
    finder.OpenReserve(nodes.size());
    for (int n : {0, 1, 2, 3}) finder.OpenPush(nodes, n);
    popped.clear();
    while (finder.OpenCount() > 0) popped.push_back(finder.OpenPopMin(nodes));
    EXPECT_EQ(popped, (std::vector<int>{3, 0, 1, 2})) << "the first of equal values wins";
    EXPECT_EQ(finder.OpenPopMin(nodes), -1) << "an empty array gives none";
}

TEST(PathFinder, ACheaperRouteReopensAClosedNodeOnTheWayToTheGoal) {
    // With a heavy heuristic A is taken (and closed) before B, through the dear link S -> A; B
    // then reaches A for less, A is opened again, and the path runs through B.
    const std::vector<Vec2i> points{{0, 0}, {200, 0}, {0, 10}, {250, 0}, {300, 0}};  // S A B C G
    std::vector<AINode> nodes =
        Graph(points, {{0, 1, 500.0f}, {0, 2, 1.0f}, {2, 1, 1.0f}, {1, 3, 3000.0f}, {3, 4, 10.0f}});
    PathFinder finder;
    finder.SetOption(PathFinder::OPTION_WEIGHT, 10.0f, false);
    std::vector<Vec2i> out;
    ASSERT_EQ(finder.Search(out, nodes, 0, 4), PathFinder::FOUND);
    EXPECT_EQ(Path(out), "(300,0)(250,0)(200,0)(0,10)(0,0)");
    EXPECT_FLOAT_EQ(nodes[4].g, 3012.0f);
}

TEST(PathFinder, TheTurnPenaltyReplacesTheHeuristicAndIsZeroOnAStraightChain) {
    const std::vector<Vec2i> points{{0, 0}, {0, 100}, {0, 200}, {100, 300}};
    const std::vector<Link> chain{{0, 1, 100.0f}, {1, 2, 100.0f}, {2, 3, 141.0f}};
    PathFinder finder;
    finder.SetOption(PathFinder::OPTION_WEIGHT, 0.02f, false);

    std::vector<AINode> plain = Graph(points, chain);
    std::vector<Vec2i> out;
    ASSERT_EQ(finder.Search(out, plain, 0, 3), PathFinder::FOUND);
    EXPECT_NEAR(plain[2].h, std::sqrt(20000.0f) * 0.02f, 1e-4f) << "the weighted distance while off";

    finder.SetOption(PathFinder::OPTION_TURN_PENALTY, 100.0f, true);
    EXPECT_FLOAT_EQ(finder.GetTurnPenaltyParam(), 100.0f);
    std::vector<AINode> turned = Graph(points, chain);
    out.clear();
    ASSERT_EQ(finder.Search(out, turned, 0, 3), PathFinder::FOUND);
    EXPECT_EQ(turned[2].h, 0.0f) << "no turn at node 1";
    EXPECT_NEAR(turned[3].h, 45.0f, 1e-3f) << "the turn at node 2, in degrees";
    EXPECT_EQ(Path(out), "(100,300)(0,200)(0,100)(0,0)");

    // Two nodes on one spot make a leg without length: no turn, not a value that is no number.
    EXPECT_EQ(finder.TurnPenalty(0, 0, 0, 0, 50, 50), 45.0f);
    EXPECT_EQ(finder.TurnPenalty(5, 5, 5, 5, 5, 5), 0.0f);
    finder.SetOption(PathFinder::OPTION_TURN_PENALTY, 0.0f, false);
    EXPECT_EQ(finder.TurnPenalty(0, 0, 0, 100, 100, 100), 0.0f) << "off";
}

TEST(PathFinder, TheArrayOpenListFindsTheSamePathAsTheHeap) {
    // A 4 x 4 grid with every neighbour linked.
    std::vector<Vec2i> points;
    std::vector<std::pair<int, int>> pairs;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) points.push_back({x * 100, y * 100 + (x == 2 ? 7 : 0)});
    for (int i = 0; i < 16; ++i) {
        if (i % 4 < 3) pairs.push_back({i, i + 1});
        if (i < 12) pairs.push_back({i, i + 4});
    }
    PathFinder heap;
    PathFinder array;
    array.SetOption(PathFinder::OPTION_ARRAY, 0.0f, false);
    std::vector<AINode> a = Graph(points, BothWays(points, pairs));
    std::vector<AINode> b = a;
    std::vector<Vec2i> outHeap;
    std::vector<Vec2i> outArray;
    ASSERT_EQ(heap.Search(outHeap, a, 0, 15), PathFinder::FOUND);
    ASSERT_EQ(array.Search(outArray, b, 0, 15), PathFinder::FOUND);
    EXPECT_EQ(outHeap.size(), 7u) << "six steps of a grid";
    EXPECT_FLOAT_EQ(a[15].g, b[15].g);
}

TEST(PathFinder, LinksToNoNodeAndCostsBelowZeroAreNotFollowed) {
    // A graph edited by hand: a link to a node that is not there, and a negative cost that would
    // otherwise reopen nodes without end.
    std::vector<AINode> nodes =
        Graph({{0, 0}, {100, 0}, {200, 0}}, {{0, 7, 1.0f}, {0, 1, 100.0f}, {1, 0, -50.0f}, {1, 2, 100.0f},
                                             {2, 1, std::nanf("")}});
    PathFinder finder;
    std::vector<Vec2i> out;
    EXPECT_EQ(finder.Search(out, nodes, 0, 2), PathFinder::FOUND);
    EXPECT_EQ(Path(out), "(200,0)(100,0)(0,0)");
    out.clear();
    EXPECT_EQ(finder.Search(out, nodes, 2, 0), PathFinder::NO_PATH);
}

TEST(PathFinder, SmoothingCurvesAPathThroughItsPoints) {
    PathFinder finder;
    finder.SetOption(PathFinder::OPTION_SMOOTHING, 4.0f, true);
    ASSERT_EQ(finder.GetSplineTable().size(), 3u) << "t = 0.25, 0.5, 0.75";
    std::vector<Vec2i> path{{0, 0}, {100, 0}};
    finder.SmoothPath(path);
    // A straight segment stays on its line, the points reversed.
    EXPECT_EQ(Path(path), "(100,0)(79,0)(50,0)(20,0)(0,0)");
    std::vector<Vec2i> single{{5, 5}};
    finder.SmoothPath(single);
    EXPECT_EQ(Path(single), "(5,5)");
    finder.BuildSplineTable(0);
    EXPECT_TRUE(finder.GetSplineTable().empty()) << "no points between, rather than no end";
}
