// The developer build's view of the computer players on the recording display: the graph's links,
// its nodes with their ids, and each computer player's waypoints, drawn while the show-links flag
// is on.
#ifdef QUORVEL_DEVELOPER
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Renderer.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "tests/fakes/EngineHarness.h"

namespace {

std::vector<fakes::RenderCall> Of(const std::vector<fakes::RenderCall>& calls, fakes::RenderCall::Kind kind,
                                  std::uint32_t colour) {
    std::vector<fakes::RenderCall> found;
    for (const fakes::RenderCall& call : calls)
        if (call.kind == kind && call.colour == colour) found.push_back(call);
    return found;
}

}  // namespace

TEST(AIOverlay, TheGraphAndTheWaypointsAreDrawnWhileTheLinksAreShown) {
    fakes::EngineHarness f;
    GameEngine& engine = f.engine;
    PlayerAIManager* ai = engine.GetAIManager();
    ASSERT_NE(ai, nullptr);
    ai->SetScript(nullptr);
    engine.SetPlayerCount(3);  // computer players in this build
    engine.CreateEffectSprites();
    ai->StartAI();  // the records; no map, so no graph
    ai->AddNode(100, 100);
    ai->AddNode(300, 100);
    ai->AddNode(700, 100);  // beyond the link distance of both
    ai->RelinkNodes();
    ai->GetShipInfos().at(1).waypoints = {{10, 10}, {20, 20}, {30, 30}};
    ai->GetShipInfos().at(2).waypoints = {{10, 10}};  // one point: no line

    Renderer& renderer = *engine.GetRenderer();
    renderer.RenderFrame();
    const std::vector<fakes::RenderCall> hidden = f.media.render.calls;
    renderer.SetShowLinks(true);
    renderer.RenderFrame();
    const std::vector<fakes::RenderCall>& calls = f.media.render.calls;

    EXPECT_TRUE(Of(hidden, fakes::RenderCall::Line, 0xFF0000FF).empty()) << "nothing while the links are hidden";
    EXPECT_EQ(Of(calls, fakes::RenderCall::Line, 0xFF0000FF).size(), 2u) << "the two links, one each way";
    EXPECT_EQ(Of(calls, fakes::RenderCall::Line, 0xFF00FFFF).size(), 2u) << "player 1's three waypoints, in cyan";
    EXPECT_TRUE(Of(calls, fakes::RenderCall::Line, 0xFFFFFF00).empty()) << "player 2 has one point only";
    std::string ids;
    for (const fakes::RenderCall& text : Of(calls, fakes::RenderCall::Text, 0xFFFF0000)) ids += text.text;
    EXPECT_EQ(ids, "012");
}
#endif
