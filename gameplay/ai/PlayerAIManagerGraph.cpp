// The AI-node graph: building it from the collision mask, linking it, the line-of-sight test, the
// nearest visible node, the graph file and the editor's operations.
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/GameLog.h"
#include "gameplay/Map.h"
#include "gameplay/ai/AIWorld.h"
#include "gameplay/ai/PlayerAIManager.h"

namespace {
constexpr std::int32_t kTileSize = 256;
constexpr std::int32_t kSmallestTile = 64;
// The graph's writer logs why a save failed in the parser log; the game log says where to look.
void LogNotSaved(const std::string& file) {
    WriteGameLog("could not save Node Data: " + file + " (logs/XMLParserLog.txt says why)");
}
}  // namespace

bool PlayerAIManager::IsBlocked(std::int32_t x, std::int32_t y) const {
    if (x < 0 || x >= kArenaWidth || y < 0 || y >= kArenaHeight) return true;
    const std::uint8_t* mask = world_ ? world_->GetMask() : nullptr;
    if (!mask) return true;
    return mask[static_cast<std::size_t>(x) * kArenaHeight + static_cast<std::size_t>(y)] == 1;
}

bool PlayerAIManager::AreaBlocked(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) const {
    for (std::int32_t x = left; x < right; ++x) {
        for (std::int32_t y = top; y < bottom; ++y) {
            if (IsBlocked(x, y)) return true;
        }
    }
    return false;
}

void PlayerAIManager::BuildNodes() {
    for (std::int32_t top = 0; top < kArenaHeight; top += kTileSize) {
        for (std::int32_t left = 0; left < kArenaWidth; left += kTileSize) {
            SubdivideTile(top, top + kTileSize, left, left + kTileSize);
        }
    }
}

void PlayerAIManager::SubdivideTile(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) {
    const std::int32_t size = right - left;
    const std::int32_t half = size / 2;
    if (size < kSmallestTile) return;
    if (!AreaBlocked(top, bottom, left, right)) {
        AINode node;
        node.x = left + half;
        node.y = top + half;
        node.id = nextNodeId_++;
        nodes_.push_back(node);
        return;
    }
    SubdivideTile(top, top + half, left, left + half);
    SubdivideTile(top, top + half, left + half, right);
    SubdivideTile(top + half, bottom, left, left + half);
    SubdivideTile(top + half, bottom, left + half, right);
}

void PlayerAIManager::LinkNodes(float distance) {
    nextNodeId_ = 0;
    for (AINode& node : nodes_) node.id = nextNodeId_++;
    for (AINode& a : nodes_) {
        for (const AINode& b : nodes_) {
            if (a.id == b.id) continue;
            const float dx = static_cast<float>(b.x - a.x);
            const float dy = static_cast<float>(b.y - a.y);
            const float d = std::sqrt(dx * dx + dy * dy);
            // The distance first: the sight test costs a sample per 1/length of a pixel, and both
            // tests only read, so the order changes no link.
            if (d < distance && LineClear(a.x, a.y, b.x, b.y, 0.0f, linkWidth_)) a.links.push_back({b.id, d});
        }
    }
}

bool PlayerAIManager::LineClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float step,
                                float width) const {
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f)) return true;
    const float ux = dx / length;
    const float uy = dy / length;
    const float half = width / 2.0f;
    const float increment = (step + 1.0f) / length;
    // A step of -1 or less, or a width that is not a number, would sample nothing or for ever.
    if (!(increment > 0.0f) || !std::isfinite(increment) || !std::isfinite(half)) return false;
    const float fx1 = static_cast<float>(x1);
    const float fy1 = static_cast<float>(y1);
    std::int32_t lastX = INT_MIN;
    std::int32_t lastY = INT_MIN;
    for (float t = 0.0f; t < length; t += increment) {
        const auto px = static_cast<std::int32_t>(fx1 + ux * t);
        const auto py = static_cast<std::int32_t>(fy1 + uy * t);
        // Samples lie a small part of a pixel apart; a sample on the pixel of the one before
        // tests the same pixels again, its side points included.
        if (px == lastX && py == lastY) continue;
        lastX = px;
        lastY = py;
        if (IsBlocked(px, py)) return false;
        if (width != 0.0f) {
            const float fx = static_cast<float>(px);
            const float fy = static_cast<float>(py);
            if (IsBlocked(static_cast<std::int32_t>(fx - uy * half), static_cast<std::int32_t>(fy + ux * half)))
                return false;
            if (IsBlocked(static_cast<std::int32_t>(fx + uy * half), static_cast<std::int32_t>(fy - ux * half)))
                return false;
        }
    }
    return true;
}

std::int32_t PlayerAIManager::NearestVisibleNode(std::int32_t x, std::int32_t y) const {
    const std::size_t count = nodes_.size();
    std::vector<std::int64_t> distance(count);
    for (std::size_t i = 0; i < count; ++i) {
        const AINode& node = nodes_[i];
        if (node.x == x && node.y == y) return static_cast<std::int32_t>(i);
        const std::int64_t dx = static_cast<std::int64_t>(node.x) - x;
        const std::int64_t dy = static_cast<std::int64_t>(node.y) - y;
        distance[i] = dx * dx + dy * dy;
    }
    const bool inside = IsBlocked(x, y);
    std::vector<bool> struck(count, false);
    for (;;) {
        std::size_t best = count;
        for (std::size_t i = 0; i < count; ++i) {
            if (!struck[i] && (best == count || distance[i] < distance[best])) best = i;
        }
        if (best == count) return -1;
        struck[best] = true;
        // From inside an obstacle nothing is in sight: the nearest node will do.
        const AINode& node = nodes_[best];
        if (inside || LineClear(node.x, node.y, x, y, 0.0f, 0.0f)) return static_cast<std::int32_t>(best);
    }
}

// --- the graph file ---

std::string PlayerAIManager::GraphFileName() {
    Map* map = world_ ? world_->GetMap() : nullptr;
    if (!map) return {};
    const std::string& path = map->Sprite::GetName();
    if (path.size() < 3) return {};
    return path.substr(0, path.size() - 3) + "ain";
}

void PlayerAIManager::LoadOrBuildGraph() {
    ClearNodes();
    nextNodeId_ = 0;
    const std::string file = GraphFileName();
    // Without a map there is no arena to build on and no file to name.
    if (file.empty()) return;
    if (world_->CanLoad(file)) {
        if (world_->LoadNodes(nodes_, file)) {
            nextNodeId_ = nodes_.empty() ? 0 : nodes_.back().id + 1;
            return;
        }
        ClearNodes();
        WriteGameLog("AI graph unreadable, built anew: " + file);
    } else {
        WriteGameLog("AI graph missing or unreadable, built anew: " + file);
    }
    BuildGraph();
    if (!world_->SaveNodes(nodes_, file)) LogNotSaved(file);
}

void PlayerAIManager::BuildGraph() {
    ClearNodes();
    nextNodeId_ = 0;
    BuildNodes();
    LinkNodes(linkDistance_);
}

bool PlayerAIManager::SaveNodeFile() {
    const std::string file = GraphFileName();
    if (file.empty() || !world_) return false;
    if (world_->SaveNodes(nodes_, file)) return true;
    LogNotSaved(file);
    return false;
}

// --- editing ---

void PlayerAIManager::ClearNodes() { nodes_.clear(); }

std::int32_t PlayerAIManager::AddNode(std::int32_t x, std::int32_t y) {
    AINode node;
    node.x = x;
    node.y = y;
    node.id = nextNodeId_++;
    nodes_.push_back(node);
    return node.id;
}

void PlayerAIManager::MoveNode(std::int32_t id, std::int32_t x, std::int32_t y) {
    for (AINode& node : nodes_) {
        if (node.id == id) {
            node.x = x;
            node.y = y;
        }
    }
}

void PlayerAIManager::DeleteNode(std::int32_t id) {
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
        if (it->id == id) {
            nodes_.erase(it);
            return;
        }
    }
}

void PlayerAIManager::RelinkNodes() {
    for (AINode& node : nodes_) node.links.clear();
    LinkNodes(linkDistance_);
}
