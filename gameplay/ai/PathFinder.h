#pragma once
// A* over the AI-node graph. The search keeps its working values in the graph's own nodes, so one
// search runs at a time on a graph. The open list is a binary heap ordered by f (1-based, equal
// values rising on a push) or, as an option, an unsorted array scanned for the least f.
#include <array>
#include <cstdint>
#include <vector>

#include "common/MathUtils.h"
#include "gameplay/ai/AINode.h"

class PathFinder {
public:
    enum Result : std::int32_t { FOUND = 0, BAD_INDEX = 1, NO_PATH = 2 };
    enum Option : std::int32_t {
        OPTION_HEAP = 0,          // the open list as a heap (the default)
        OPTION_ARRAY = 1,         // the open list as an unsorted array
        OPTION_TURN_PENALTY = 2,  // flag: the turn angle replaces the heuristic
        OPTION_SMOOTHING = 3,     // flag: Catmull-Rom smoothing with value points per segment
        OPTION_WEIGHT = 4,        // value: factor on the distance heuristic
    };

    PathFinder() = default;
    ~PathFinder() = default;
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // Appends the positions of the path from the goal node back to the start node, both
    // included. start == goal appends that one position. A bad index or no path appends nothing.
    // Links to no node of the graph, and links whose cost is negative or not a number, are not
    // followed.
    std::int32_t Search(std::vector<Vec2i>& out, std::vector<AINode>& nodes, std::int32_t start, std::int32_t goal);
    void SetOption(std::int32_t option, float value, bool flag);

    // The straight distance between the two nodes (the caller applies the weight).
    static float Heuristic(const std::vector<AINode>& nodes, std::int32_t a, std::int32_t b);
    // The turn at (x1, y1) in degrees, 0 to 90, between the legs' angles from the vertical; 0 while
    // the penalty is off. A leg of no length counts as vertical.
    float TurnPenalty(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2) const;

    // --- the open list; f values are read from nodes ---
    void OpenPush(const std::vector<AINode>& nodes, std::int32_t node);
    // The node of least f, taken off the list; -1 when the list is empty.
    std::int32_t OpenPopMin(const std::vector<AINode>& nodes);
    void OpenClear() { openCount_ = 0; }
    // Empties the list and makes room for n nodes.
    void OpenReserve(std::size_t n);
    // The node's position in the list, -1 when it is not there.
    std::int32_t OpenFind(std::int32_t node) const;
    std::int32_t OpenCount() const { return openCount_; }

    // --- smoothing (the game never asks for it) ---
    // The curve weights of n - 1 points between two path points; n below 1 gives none.
    void BuildSplineTable(std::int32_t n);
    // Replaces the path by the curve through its points, when smoothing is on; a path of fewer
    // than two points stays as it is.
    void SmoothPath(std::vector<Vec2i>& path) const;
    const std::vector<std::array<float, 4>>& GetSplineTable() const { return splineTable_; }

    std::int32_t GetOpenMode() const { return openMode_; }
    float GetWeight() const { return weight_; }
    bool IsTurnPenaltyOn() const { return turnPenalty_ != 0; }
    bool IsSmoothingOn() const { return smoothing_ != 0; }
    float GetTurnPenaltyParam() const { return turnPenaltyParam_; }

private:
    std::vector<std::int32_t> open_;
    std::int32_t openCount_ = 0;
    std::int32_t openMode_ = OPTION_HEAP;
    float weight_ = 1.0f;
    std::vector<std::array<float, 4>> splineTable_;
    std::uint8_t smoothing_ = 0;
    std::uint8_t turnPenalty_ = 0;
    float turnPenaltyParam_ = 0.0f;  // kept from the option; the search does not read it
};
