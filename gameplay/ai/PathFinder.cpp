/*
 * Runs A* over the AI-node graph and, when asked, smooths the result into a Catmull-Rom curve.
 * Search resets each node's f, g, h, parent and closed fields, seeds the open list with the start,
 * then pops the node of least f and relaxes its links until the goal comes off the list. The open
 * list holds node indices and reads f from the same vector, either as a 1-based heap or as a
 * 0-based unsorted array, as openMode_ selects. Switching the mode between OpenReserve and the
 * last pop would mix the two layouts, so SetOption belongs before a search.
 */
#include "gameplay/ai/PathFinder.h"

#include <cmath>
#include <utility>

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265359f;

bool ValidIndex(std::int32_t index, const std::vector<AINode>& nodes) {
    return index >= 0 && static_cast<std::size_t>(index) < nodes.size();
}

// No bounds check: callers pass only indices already checked or taken from the open list.
float F(const std::vector<AINode>& nodes, std::int32_t node) { return nodes[static_cast<std::size_t>(node)].f; }
}  // namespace

std::int32_t PathFinder::Search(std::vector<Vec2i>& out, std::vector<AINode>& nodes, std::int32_t start,
                                std::int32_t goal) {
    // Emptied before the index check, so every early return also leaves the open list empty.
    OpenClear();
    if (!ValidIndex(start, nodes) || !ValidIndex(goal, nodes)) return BAD_INDEX;
    if (start == goal) {
        const AINode& node = nodes[static_cast<std::size_t>(start)];
        out.push_back({node.x, node.y});
        return FOUND;
    }
    // The reset clears anything a previous search left in the shared nodes; parent 0 is
    // overwritten before it is read.
    for (AINode& node : nodes) {
        node.f = node.g = node.h = 0.0f;
        node.parent = 0;
        node.closed = 0;
    }
    OpenReserve(nodes.size());

    AINode& first = nodes[static_cast<std::size_t>(start)];
    first.g = 0.0f;
    first.h = Heuristic(nodes, start, goal) * weight_;
    first.f = first.g + first.h;
    // -1 marks the start, which is where the path walk after the goal stops.
    first.parent = -1;
    OpenPush(nodes, start);

    while (openCount_ > 0) {
        const std::int32_t cur = OpenPopMin(nodes);
        if (cur < 0) break;
        if (cur == goal) {
            // Goal first, then back along the parents to the start. The walk is bounded by the
            // node count, so no parent chain can hold the search.
            std::size_t steps = 0;
            for (std::int32_t n = goal; n != -1 && ValidIndex(n, nodes) && steps <= nodes.size(); ++steps) {
                const AINode& node = nodes[static_cast<std::size_t>(n)];
                out.push_back({node.x, node.y});
                n = node.parent;
            }
            return FOUND;
        }
        // By index: the loop changes other nodes of the same vector, never its size.
        const std::size_t linkCount = nodes[static_cast<std::size_t>(cur)].links.size();
        for (std::size_t l = 0; l < linkCount; ++l) {
            const AIChild link = nodes[static_cast<std::size_t>(cur)].links[l];
            const std::int32_t n = link.id;
            // !(cost >= 0) also rejects NaN, which fails every comparison; self-links are skipped
            // too.
            if (n == cur || !ValidIndex(n, nodes) || !(link.cost >= 0.0f) || !std::isfinite(link.cost)) continue;
            AINode& current = nodes[static_cast<std::size_t>(cur)];
            AINode& next = nodes[static_cast<std::size_t>(n)];
            const float newG = current.g + link.cost;
            const std::int32_t pos = OpenFind(n);
            // Taken for a node never reached, or for any node, even a closed one, whose g would
            // drop. A closed node reached for less is reopened and pushed again. For example, g 7
            // against a new g of 5 takes the branch; 5 against 5 does not.
            if (!((pos == -1 && next.closed == 0) || next.g > newG)) continue;
            next.parent = cur;
            next.g = newG;
            next.h = Heuristic(nodes, n, goal) * weight_;
            // With the penalty on and a grandparent known, h becomes the turn in degrees at the
            // current node, and the weighted distance is dropped; the start's own neighbours keep
            // the distance.
            if (turnPenalty_ && current.parent != -1 && ValidIndex(current.parent, nodes)) {
                const AINode& grand = nodes[static_cast<std::size_t>(current.parent)];
                next.h = TurnPenalty(grand.x, grand.y, current.x, current.y, next.x, next.y);
            }
            next.f = next.g + next.h;
            next.closed = 0;
            // An entry already open keeps its place: the heap is not re-ordered for it.
            if (pos == -1) OpenPush(nodes, n);
        }
        // Marked closed only after its links, so a self-link cannot see it closed.
        nodes[static_cast<std::size_t>(cur)].closed = 1;
    }
    return NO_PATH;
}

void PathFinder::SetOption(std::int32_t option, float value, bool flag) {
    switch (option) {
        case OPTION_HEAP: openMode_ = OPTION_HEAP; break;
        case OPTION_ARRAY: openMode_ = OPTION_ARRAY; break;
        case OPTION_TURN_PENALTY:
            turnPenalty_ = flag ? 1 : 0;
            // Turning the penalty off keeps the last parameter.
            if (flag) turnPenaltyParam_ = value;
            break;
        case OPTION_SMOOTHING:
            smoothing_ = flag ? 1 : 0;
            // The value is truncated to a whole point count; infinity or NaN gives 0, which
            // empties the table.
            if (flag) BuildSplineTable(std::isfinite(value) ? static_cast<std::int32_t>(value) : 0);
            break;
        case OPTION_WEIGHT: weight_ = value; break;
        default: break;
    }
}

float PathFinder::Heuristic(const std::vector<AINode>& nodes, std::int32_t a, std::int32_t b) {
    const AINode& from = nodes[static_cast<std::size_t>(a)];
    const AINode& to = nodes[static_cast<std::size_t>(b)];
    const float dx = static_cast<float>(to.x - from.x);
    const float dy = static_cast<float>(to.y - from.y);
    return std::sqrt(dx * dx + dy * dy);
}

float PathFinder::TurnPenalty(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                              std::int32_t y2) const {
    // Turning at (0, 10) from (0, 0) to (10, 10): a1 = 0, a2 = 90, so the penalty is 90.
    if (!turnPenalty_) return 0.0f;
    // atan(|dx| / |dy|) for a leg with height; atan2 gives the same there and 0 for a leg of no
    // length, where the quotient would be 0 / 0.
    const float a1 = std::atan2(std::fabs(static_cast<float>(x1 - x0)), std::fabs(static_cast<float>(y1 - y0))) *
                     kRadToDeg;
    const float a2 = std::atan2(std::fabs(static_cast<float>(x2 - x1)), std::fabs(static_cast<float>(y2 - y1))) *
                     kRadToDeg;
    float d = std::fabs(a1 - a2);
    if (d > 180.0f) d = 360.0f - d;
    return d;
}

void PathFinder::OpenReserve(std::size_t n) {
    openCount_ = 0;
    // The heap counts from 1, so n entries need n + 1 places.
    open_.assign(n + 1, 0);
}

void PathFinder::OpenPush(const std::vector<AINode>& nodes, std::int32_t node) {
    if (openMode_ == OPTION_ARRAY) {
        // The array mode grows the vector when every slot is taken.
        if (static_cast<std::size_t>(openCount_) >= open_.size()) open_.resize(static_cast<std::size_t>(openCount_) + 1);
        open_[static_cast<std::size_t>(openCount_++)] = node;
        return;
    }
    // Children of position p sit at 2p and 2p + 1; index 0 is never used.
    ++openCount_;
    if (static_cast<std::size_t>(openCount_) >= open_.size()) open_.resize(static_cast<std::size_t>(openCount_) + 1);
    std::size_t pos = static_cast<std::size_t>(openCount_);
    open_[pos] = node;
    // Equal values move up: the later of two equal entries comes out first.
    while (pos != 1) {
        const std::size_t parent = pos / 2;
        if (F(nodes, open_[pos]) <= F(nodes, open_[parent])) {
            std::swap(open_[pos], open_[parent]);
            pos = parent;
        } else {
            break;
        }
    }
}

// Both modes answer -1 on an empty list, so the caller's check only guards against that.
std::int32_t PathFinder::OpenPopMin(const std::vector<AINode>& nodes) {
    if (openCount_ <= 0) return -1;
    if (openMode_ == OPTION_ARRAY) {
        std::int32_t best = 0;
        for (std::int32_t i = 1; i < openCount_; ++i) {
            if (F(nodes, open_[static_cast<std::size_t>(i)]) < F(nodes, open_[static_cast<std::size_t>(best)])) best = i;
        }
        const std::int32_t result = open_[static_cast<std::size_t>(best)];
        // The array mode shifts the rest down to keep insertion order, so among equal f the
        // earliest pushed wins the scan.
        for (std::int32_t i = best + 1; i < openCount_; ++i)
            open_[static_cast<std::size_t>(i - 1)] = open_[static_cast<std::size_t>(i)];
        --openCount_;
        return result;
    }
    // The heap moves its last entry to the root and sifts it down, swapping with the smaller
    // child.
    const std::int32_t result = open_[1];
    open_[1] = open_[static_cast<std::size_t>(openCount_)];
    --openCount_;
    std::size_t i = 1;
    const std::size_t count = static_cast<std::size_t>(openCount_);
    for (;;) {
        std::size_t chosen = i;
        // With two children the strict comparisons prefer the left child on a tie; with one child
        // an equal value still moves down.
        if (2 * i + 1 <= count) {
            if (F(nodes, open_[2 * i]) < F(nodes, open_[chosen])) chosen = 2 * i;
            if (F(nodes, open_[2 * i + 1]) < F(nodes, open_[chosen])) chosen = 2 * i + 1;
        } else if (2 * i <= count) {
            if (F(nodes, open_[2 * i]) <= F(nodes, open_[i])) chosen = 2 * i;
        }
        if (chosen == i) break;
        std::swap(open_[i], open_[chosen]);
        i = chosen;
    }
    return result;
}

// A linear scan in either mode; the answer is a slot, 1-based in the heap and 0-based in the
// array.
std::int32_t PathFinder::OpenFind(std::int32_t node) const {
    if (openMode_ == OPTION_ARRAY) {
        for (std::int32_t i = 0; i < openCount_; ++i) {
            if (open_[static_cast<std::size_t>(i)] == node) return i;
        }
        return -1;
    }
    for (std::int32_t i = 1; i <= openCount_; ++i) {
        if (open_[static_cast<std::size_t>(i)] == node) return i;
    }
    return -1;
}

void PathFinder::BuildSplineTable(std::int32_t n) {
    splineTable_.clear();
    if (n < 1) return;
    const float step = 1.0f / static_cast<float>(n);
    // n = 2 gives one point at t = 0.5 with weights -0.0625, 0.5625, 0.5625, -0.0625, which sum to
    // 1. The float step can add up to just under 1, so a rounding slip may add one more point.
    for (float t = step; t < 1.0f; t += step) {
        const float t2 = t * t;
        const float t3 = t2 * t;
        splineTable_.push_back({-0.5f * t3 + t2 - 0.5f * t, 1.5f * t3 - 2.5f * t2 + 1.0f,
                                -1.5f * t3 + 2.0f * t2 + 0.5f * t, 0.5f * t3 - 0.5f * t2});
    }
}

void PathFinder::SmoothPath(std::vector<Vec2i>& path) const {
    if (!smoothing_ || path.size() < 2) return;
    std::vector<Vec2i> curve;
    const std::size_t size = path.size();
    for (std::size_t i = 0; i + 1 < size; ++i) {
        // The first and last segments reuse their end point as the missing neighbour, so the curve
        // still meets both ends.
        const Vec2i p0 = path[i == 0 ? 0 : i - 1];
        const Vec2i p1 = path[i];
        const Vec2i p2 = path[i + 1];
        const Vec2i p3 = path[i + 2 < size ? i + 2 : i + 1];
        curve.push_back(p1);
        for (const std::array<float, 4>& w : splineTable_) {
            const float x = w[0] * static_cast<float>(p0.x) + w[1] * static_cast<float>(p1.x) +
                            w[2] * static_cast<float>(p2.x) + w[3] * static_cast<float>(p3.x);
            const float y = w[0] * static_cast<float>(p0.y) + w[1] * static_cast<float>(p1.y) +
                            w[2] * static_cast<float>(p2.y) + w[3] * static_cast<float>(p3.y);
            // Curve points are truncated toward zero to whole coordinates.
            curve.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        }
    }
    curve.push_back(path.back());
    // Appends the path's last point, then stores the curve reversed, so a goal-first path from
    // Search comes back start-first.
    path.assign(curve.rbegin(), curve.rend());
}
