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
constexpr std::uint32_t kHelpColour = 0xFF000000;
constexpr std::size_t kLongestId = 10;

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
    Sprite* help = engine_.CreateObject({.textureWidth = 300,
                                         .textureHeight = 500,
                                         .frameWidth = 300,
                                         .position = {700, 0},
                                         .colourKey = kBlackKey,
                                         .layer = LAYER_OBSTACLE});
    help->SetText(std::string(), EdgeRect{0, 500, 690, 990}, kHelpColour);
    spawnMarkers_.push_back(help);
    ShowNodeHelp();
}

void GuiManager::ShowNodeHelp() {
    PlayerAIManager* ai = engine_.GetAIManager();
    // The help text comes last of the markers.
    if (!ai || spawnMarkers_.empty() || spawnMarkers_.back()->GetLayer() != LAYER_OBSTACLE) return;
    Sprite* help = spawnMarkers_.back();
    std::string text = HelpText(ai->GetLinkWidth(), ai->GetLinkDistance());
    if (!keyEditor_.GetMessage().empty()) text += "\n\n" + keyEditor_.GetMessage();
    if (text != help->GetText()) help->SetText(text, help->GetTextRect(), help->GetTextColour());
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
