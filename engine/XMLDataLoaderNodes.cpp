// The AI-node graph files of the computer players' build: root `NodeList`, one `AINode` (id, x, y)
// per node, one `AIChild` (id, cost) per link.
#ifdef QUORVEL_COMPUTER_PLAYERS
#include <tinyxml2.h>

#include <cmath>
#include <map>
#include <memory>
#include <new>

#include "common/GameLog.h"
#include "common/XmlElementReader.h"
#include "engine/EngineError.h"
#include "engine/XMLDataLoader.h"
#include "interfaces/ArenaGeometry.h"

namespace {

// Allocates the XmlFile without throwing; if allocation fails, failureText goes to EngineError and
// the null pointer is returned, which both callers turn into a false result.
std::unique_ptr<XmlFile> OpenGraphFile(const std::string& path, const char* failureText) {
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file) EngineError(failureText);
    return file;
}
}  // namespace

// Parses the whole file into a throwaway tinyxml2 document and reports only whether that
// succeeded; a missing file or malformed XML gives false.
bool XMLDataLoader::CanLoad(const std::string& path) {
    tinyxml2::XMLDocument document;
    return document.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS;
}

// Reuses the NodeList root or creates it, then makes it hold one AINode per node and, under each,
// one AIChild per link; the result is whatever Save reports.
bool XMLDataLoader::SaveNodes(const std::vector<AINode>& nodes, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenGraphFile(path, "could not save Node Data");
    if (!file) return false;
    XmlElement* root = file->GetRoot("NodeList");
    if (!root) {
        file->AddRoot("NodeList");
        root = file->GetRoot("NodeList");
    }
    const std::vector<XmlElement*> elements = file->ReplaceChildren(root, "AINode", nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const AINode& node = nodes[i];
        XmlElement* element = elements[i];
        // Ids are written as stored; LoadNodes renumbers them on reading, so saved ids need not
        // match list places.
        file->SetAttribute(element, "id", IntToText(node.id));
        file->SetAttribute(element, "x", IntToText(node.x));
        file->SetAttribute(element, "y", IntToText(node.y));
        const std::vector<XmlElement*> children = file->ReplaceChildren(element, "AIChild", node.links.size());
        for (std::size_t l = 0; l < node.links.size(); ++l) {
            file->SetAttribute(children[l], "id", IntToText(node.links[l].id));
            file->SetAttribute(children[l], "cost", FloatToText(node.links[l].cost));
        }
    }
    return file->Save();
}

// Appends to nodes rather than replacing them. A file that cannot be opened or has no NodeList
// root gives false with nodes untouched; a file with bad entries still gives true.
bool XMLDataLoader::LoadNodes(std::vector<AINode>& nodes, const std::string& path) {
    std::unique_ptr<XmlFile> file = OpenGraphFile(path, "could not load node data");
    if (!file) return false;
    const XmlElementReader root(file->GetRoot("NodeList"));
    if (!root.Exists()) return false;

    // A hand-edited file, or one saved after a node was deleted and before the links were found
    // again, may name nodes that are not there; the search uses ids as places in the list, so
    // every link is checked and mapped to the place its node takes.
    std::vector<AINode> read;
    // Maps each kept node's id in the file to its index in read.
    std::map<std::int32_t, std::size_t> placeOfId;
    int nodesLeftOut = 0;
    int linksLeftOut = 0;
    for (const XmlElementReader element : root.Children("AINode")) {
        AINode node;
        node.id = element.Int("id");
        node.x = element.Int("x");
        node.y = element.Int("y");
        // Half-open ranges: x equal to kArenaWidth is already off the arena.
        const bool onArena = node.x >= 0 && node.x < kArenaWidth && node.y >= 0 && node.y < kArenaHeight;
        // With a repeated id the first node wins; later ones are dropped with all their links.
        if (!onArena || placeOfId.count(node.id) != 0) {
            ++nodesLeftOut;
            continue;
        }
        for (const XmlElementReader child : element.Children("AIChild")) {
            node.links.push_back({child.Int("id"), child.Float("cost")});
        }
        placeOfId[node.id] = read.size();
        read.push_back(std::move(node));
    }

    // Kept nodes go after those already in the list and take their new place as id: with base 3
    // and file ids 10 and 20 kept, they become 3 and 4, and a link to 20 becomes a link to 4.
    const std::size_t base = nodes.size();
    for (std::size_t i = 0; i < read.size(); ++i) {
        AINode& node = read[i];
        node.id = static_cast<std::int32_t>(base + i);
        std::vector<AIChild> links;
        for (const AIChild& link : node.links) {
            const auto target = placeOfId.find(link.id);
            // NaN, infinite and negative costs are dropped; a zero cost is kept.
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
