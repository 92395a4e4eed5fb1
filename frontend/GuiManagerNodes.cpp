// The AI-node editor: the graph of the computer players' manager shown as markers with their ids
// and a help text, edited node by node and saved to the map's graph file. The graph exists only
// in the computer players' build; in any other every operation here does nothing.
#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/media/Renderer.h"
#include "frontend/GuiManager.h"
#ifdef QUORVEL_COMPUTER_PLAYERS
#include "gameplay/ai/PlayerAIManager.h"
#endif

void GuiManager::ClearNodeMarkers() { RemoveEditorSprites(spawnMarkers_); }

#ifdef QUORVEL_COMPUTER_PLAYERS

namespace {

constexpr std::int32_t kMarkerSize = 20;
constexpr std::int32_t kMarkerHalf = kMarkerSize / 2;
constexpr std::uint32_t kBlackKey = 0xFF000000;
constexpr std::uint32_t kIdColour = 0xFFFF0000;
constexpr std::size_t kLongestId = 10;

// The help stands on a dark panel of its own, over the arena and its node markers, so that its
// words read over any arena: in the top right corner, or the top left while the cursor (and the
// node it holds) is under it, as tall as its lines. Its picture is taller than any help shown;
// the rest of it reaches up past the screen's top, so the rule on its lower edge is the one that
// shows. Its words are white, this far in from its edges.
struct HelpPanel {
    std::int32_t width;
    std::int32_t picture;
    std::int32_t right;  // the panel's left edge in the top right corner
    std::int32_t left;   // and in the top left one
    std::int32_t inset;
    std::uint32_t colour;
};
constexpr HelpPanel kHelpPanel{.width = 300, .picture = 600, .right = 700, .left = 24, .inset = 10,
                               .colour = 0xFFFFFFFF};

// The id's box under and beside the node, wider than the marker so long ids fit.
EdgeRect IdRect(std::int32_t x, std::int32_t y) {
    return EdgeRect{y - kMarkerHalf, y + 30, x - 20, x + 20};
}

std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string HelpText(float linkWidth, float linkDistance) {
    // The keys of this build; the links are found with R.
    std::string mouse;
#ifdef QUORVEL_DEVELOPER
    mouse = "LClick: select\nRClick: add\n";
#endif
    return mouse +
           "arrows: move cursor/node\n"
           "Enter: add node/let go\n"
           "PgUp/PgDn: select node\n"
           "del:delete\n"
           "L: toggle links\n"
           "R: find links\n"
           "[ ]: link width - " +
           Number(linkWidth) + "\n- =: link distance - " + Number(linkDistance) + "\nS: Save";
}

// The node id a marker shows: its text read as a decimal number. An empty text, one longer than
// an id can be, or one that does not start with a number names no node.
std::optional<std::int32_t> MarkerId(const Sprite& marker) {
    const std::string text = marker.GetText();
    if (text.empty() || text.size() > kLongestId) return std::nullopt;
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc()) return std::nullopt;
    return id;
}

}  // namespace

void GuiManager::EditAINodeLinks() {
    PlayerAIManager* ai = engine_.GetAIManager();
    if (!ai) return;
    if (!aiStartedForMap_) {
        ai->StartAI();
        aiStartedForMap_ = true;
    }
    RemoveEditorSprites(spawnMarkers_);
    for (const AINode& node : ai->GetNodes()) {
        Sprite* marker = engine_.CreateObject({.image = kSpawnMarkerImage,
                                               .textureWidth = kMarkerSize,
                                               .textureHeight = kMarkerSize,
                                               .frameWidth = kMarkerSize,
                                               .position = {node.x - kMarkerHalf, node.y - kMarkerHalf},
                                               .colourKey = kBlackKey,
                                               .layer = LAYER_SPAWN_POINT});
        marker->SetText(std::to_string(node.id), IdRect(node.x, node.y), kIdColour);
        spawnMarkers_.push_back(marker);
    }
    Sprite* help = engine_.CreateObject({.image = kNodeHelpImage,
                                         .textureWidth = kHelpPanel.width,
                                         .textureHeight = kHelpPanel.picture,
                                         .frameWidth = kHelpPanel.width,
                                         .position = {kHelpPanel.right, -kHelpPanel.picture},
                                         .colourKey = kBlackKey,
                                         .layer = LAYER_HUD});
    spawnMarkers_.push_back(help);
    ShowNodeHelp();
}

void GuiManager::ShowNodeHelp() {
    PlayerAIManager* ai = engine_.GetAIManager();
    // The help text comes last of the markers.
    if (!ai || spawnMarkers_.empty() || spawnMarkers_.back()->GetLayer() != LAYER_HUD) return;
    Sprite* help = spawnMarkers_.back();
    std::string text = HelpText(ai->GetLinkWidth(), ai->GetLinkDistance());
    if (!keyEditor_.GetMessage().empty()) text += "\n\n" + keyEditor_.GetMessage();
    const std::int32_t textWidth = kHelpPanel.width - 2 * kHelpPanel.inset;
    Renderer* renderer = engine_.GetRenderer();
    const std::int32_t textHeight = renderer ? renderer->TextRectHeight(text, help->GetFont(), textWidth) : 0;
    const std::int32_t height = std::min(textHeight + 2 * kHelpPanel.inset, kHelpPanel.picture);
    // Out of the way of the cursor, and of the node it holds.
    const Vec2i cursor = keyEditor_.GetNodeCursor();
    const bool underRight = cursor.x >= kHelpPanel.right - kMarkerSize && cursor.y < height + kMarkerSize;
    const std::int32_t left = underRight ? kHelpPanel.left : kHelpPanel.right;
    const EdgeRect area{kHelpPanel.inset, height - kHelpPanel.inset, left + kHelpPanel.inset,
                        left + kHelpPanel.width - kHelpPanel.inset};
    help->SetPositionInt(left, height - kHelpPanel.picture);
    const EdgeRect was = help->GetTextRect();
    if (text != help->GetText() || was.top != area.top || was.bottom != area.bottom || was.left != area.left) {
        help->SetText(text, area, kHelpPanel.colour);
    }
}

void GuiManager::ChangeLinkWidth(bool wider) {
    PlayerAIManager* ai = engine_.GetAIManager();
    if (!ai) return;
    ai->SetLinkWidth(ai->GetLinkWidth() + (wider ? 1.0f : -1.0f));
    ClearNodeMarkers();
    EditAINodeLinks();
}

void GuiManager::ChangeLinkDistance(bool longer) {
    PlayerAIManager* ai = engine_.GetAIManager();
    if (!ai) return;
    ai->SetLinkDistance(ai->GetLinkDistance() + (longer ? 10.0f : -10.0f));
    ClearNodeMarkers();
    EditAINodeLinks();
}

void GuiManager::DeleteAINode(Sprite* marker) {
    PlayerAIManager* ai = engine_.GetAIManager();
    // Only a node marker of the editor's: any other sprite with a number for its text is none.
    if (!ai || !marker || std::find(spawnMarkers_.begin(), spawnMarkers_.end(), marker) == spawnMarkers_.end()) return;
    const std::optional<std::int32_t> id = MarkerId(*marker);
    if (!id) return;
    ai->DeleteNode(*id);
    std::erase(spawnMarkers_, marker);
    engine_.RemoveObject(marker);
    SetFocus(nullptr);
    nodesEdited_ = true;
}

void GuiManager::FindAILinks() {
    PlayerAIManager* ai = engine_.GetAIManager();
    if (!ai) return;
    ai->RelinkNodes();
    nodesEdited_ = true;
}

bool GuiManager::SaveAINodes() {
    PlayerAIManager* ai = engine_.GetAIManager();
    if (!ai) return false;
    const bool saved = ai->SaveNodeFile();
    if (saved) nodesEdited_ = false;
    const std::string file = ai->GraphFileName();
    const std::string words = saved ? "Saved " + ShownPath(file) : NotSavedHint(file);
    // Said where the save was asked for: under the node editor's help, or on the screen's hint
    // line (the question's SAVE).
    if (guiMode_ != GUI_EDIT_AI_NODES) {
        ShowHint(words);
    } else if (saved) {
        keyEditor_.Say(words);
    } else {
        keyEditor_.Refuse(words);
    }
    return saved;
}

void GuiManager::AddAINode() {
    if (const Sprite* cursor = engine_.GetCursorSprite()) {
        const Vec2i at = cursor->GetPositionInt();
        AddAINodeAt(at.x, at.y);
    }
}

void GuiManager::AddAINodeAt(std::int32_t x, std::int32_t y) {
    PlayerAIManager* ai = engine_.GetAIManager();
    if (!ai) return;
    ai->AddNode(x, y);
    nodesEdited_ = true;
    ClearNodeMarkers();
    EditAINodeLinks();
}

void GuiManager::MoveAINode(Sprite* marker, std::int32_t x, std::int32_t y) {
    PlayerAIManager* ai = engine_.GetAIManager();
    if (!ai || !marker || std::find(spawnMarkers_.begin(), spawnMarkers_.end(), marker) == spawnMarkers_.end()) return;
    const std::optional<std::int32_t> id = MarkerId(*marker);
    if (!id) return;
    ai->MoveNode(*id, x, y);
    nodesEdited_ = true;
    marker->SetPositionInt(x - kMarkerHalf, y - kMarkerHalf);
    marker->SetText(marker->GetText(), IdRect(x, y), marker->GetTextColour());
}

#else  // no computer players: no graph to edit

void GuiManager::EditAINodeLinks() {}
void GuiManager::ChangeLinkWidth(bool /*wider*/) {}
void GuiManager::ChangeLinkDistance(bool /*longer*/) {}
void GuiManager::DeleteAINode(Sprite* /*marker*/) {}
void GuiManager::FindAILinks() {}
bool GuiManager::SaveAINodes() { return false; }
void GuiManager::ShowNodeHelp() {}
void GuiManager::AddAINode() {}
void GuiManager::AddAINodeAt(std::int32_t /*x*/, std::int32_t /*y*/) {}
void GuiManager::MoveAINode(Sprite* /*marker*/, std::int32_t /*x*/, std::int32_t /*y*/) {}

#endif
