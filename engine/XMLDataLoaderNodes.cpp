// The AI-node graph files of the computer players' build: root `NodeList`, one `AINode` (id, x, y)
// per node, one `AIChild` (id, cost) per link.
#ifdef QUORVEL_COMPUTER_PLAYERS
#include <tinyxml2.h>

#include <cmath>
#include <map>
#include <memory>
#include <new>

#include "common/GameLog.h"
#include "engine/EngineError.h"
#include "engine/XMLDataLoader.h"

namespace {
constexpr std::int32_t kArenaWidth = 1024;
constexpr std::int32_t kArenaHeight = 768;

std::unique_ptr<XmlFile> OpenGraphFile(const std::string& path, const char* failureText) {
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file) EngineError(failureText);
    return file;
}
}  // namespace

bool XMLDataLoader::CanLoad(const std::string& path) {
    tinyxml2::XMLDocument document;
    return document.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS;
}

bool XMLDataLoader::SaveNodes(const std::vector<AINode>& nodes, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenGraphFile(path, "could not save Node Data");
    if (!file) return false;
    XmlElement* root = file->GetRoot("NodeList");
    if (!root) {
        file->AddRoot("NodeList");
        root = file->GetRoot("NodeList");
    }
    file->RemoveChildren(root, "AINode");
    for (std::size_t i = 0; i < nodes.size(); ++i) file->AddChild(root, "AINode");
    XmlElement* element = file->FirstChild(root, "AINode");
    for (const AINode& node : nodes) {
        if (!element) break;
        file->SetAttribute(element, "id", IntToText(node.id));
        file->SetAttribute(element, "x", IntToText(node.x));
        file->SetAttribute(element, "y", IntToText(node.y));
        for (std::size_t i = 0; i < node.links.size(); ++i) file->AddChild(element, "AIChild");
        XmlElement* child = file->FirstChild(element, "AIChild");
        for (const AIChild& link : node.links) {
            if (!child) break;
            file->SetAttribute(child, "id", IntToText(link.id));
            file->SetAttribute(child, "cost", FloatToText(link.cost));
            child = file->NextSibling(child, "AIChild");
        }
        element = file->NextSibling(element, "AINode");
    }
    return file->Save();
}

bool XMLDataLoader::LoadNodes(std::vector<AINode>& nodes, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenGraphFile(path, "could not load node data");
    if (!file) return false;
    XmlElement* root = file->GetRoot("NodeList");
    if (!root) return false;

    // A hand-edited file, or one saved after a node was deleted and before the links were found
    // again, may name nodes that are not there; the search uses ids as places in the list, so
    // every link is checked and mapped to the place its node takes.
    std::vector<AINode> read;
    std::map<std::int32_t, std::size_t> placeOfId;
    int nodesLeftOut = 0;
    int linksLeftOut = 0;
    for (XmlElement* element = file->FirstChild(root, "AINode"); element;
         element = file->NextSibling(element, "AINode")) {
        AINode node;
        node.id = AttrToInt(*file, element, "id");
        node.x = AttrToInt(*file, element, "x");
        node.y = AttrToInt(*file, element, "y");
        const bool onArena = node.x >= 0 && node.x < kArenaWidth && node.y >= 0 && node.y < kArenaHeight;
        if (!onArena || placeOfId.count(node.id) != 0) {
            ++nodesLeftOut;
            continue;
        }
        for (XmlElement* child = file->FirstChild(element, "AIChild"); child;
             child = file->NextSibling(child, "AIChild")) {
            node.links.push_back({AttrToInt(*file, child, "id"), AttrToFloat(*file, child, "cost")});
        }
        placeOfId[node.id] = read.size();
        read.push_back(std::move(node));
    }

    const std::size_t base = nodes.size();
    for (std::size_t i = 0; i < read.size(); ++i) {
        AINode& node = read[i];
        node.id = static_cast<std::int32_t>(base + i);
        std::vector<AIChild> links;
        for (const AIChild& link : node.links) {
            const auto target = placeOfId.find(link.id);
            if (target == placeOfId.end() || !std::isfinite(link.cost) || link.cost < 0.0f) {
                ++linksLeftOut;
                continue;
            }
            links.push_back({static_cast<std::int32_t>(base + target->second), link.cost});
        }
        node.links = std::move(links);
        nodes.push_back(std::move(node));
    }
    if (nodesLeftOut > 0 || linksLeftOut > 0) {
        WriteGameLog("AI graph " + path + ": left out " + IntToText(nodesLeftOut) +
                     " nodes (off the arena or a repeated id) and " + IntToText(linksLeftOut) +
                     " links (to no node, or a negative or no finite cost)");
    }
    return true;
}
#endif
