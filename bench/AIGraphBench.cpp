// Building the AI-node graph of each shipped arena, as the content build does for every map (and
// a computer players' match on a map without its graph file): the quadtree of free tiles over the
// renderer's collision mask, then the links of every pair nearer than the link distance whose
// corridor is clear. The baseline visits
// the same pairs with the distance test alone, so the ratio shows what the sight tests cost; one
// pass with the sight tested before the distance shows what that order would cost.
// The engine runs on the platform fakes, the arenas' pictures read from the run folder:
//   ./bench/quorvel_ai_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "gameplay/ai/PlayerAIManager.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// The engine with one shipped arena loaded, its AI manager ready to build.
struct Arena {
    explicit Arena(const std::string& name) {
        if (!rig.Ready()) return;
        rig.engine.LoadMap("./maps/" + name + ".png");
        ai = rig.engine.GetAIManager();
    }
    // The engine on the fakes, the arena's pictures read from the run folder's files.
    fakes::EngineHarness rig{{.frontEnd = false}};
    PlayerAIManager* ai = nullptr;
};

void BM_BuildAndLinkGraph(benchmark::State& state, const char* name) {
    Arena arena(name);
    if (!arena.ai) {
        state.SkipWithError("the arena did not load");
        return;
    }
    PlayerAIManager& ai = *arena.ai;
    std::size_t links = 0;
    for (auto _ : state) {
        ai.BuildGraph();
        benchmark::DoNotOptimize(ai.GetNodes().data());
    }
    for (const AINode& node : ai.GetNodes()) links += node.links.size();
    state.counters["nodes"] = static_cast<double>(ai.GetNodes().size());
    state.counters["links"] = static_cast<double>(links);
}

void BM_BaselineDistancesOnly(benchmark::State& state, const char* name) {
    Arena arena(name);
    if (!arena.ai) {
        state.SkipWithError("the arena did not load");
        return;
    }
    PlayerAIManager& ai = *arena.ai;
    ai.ClearNodes();
    ai.BuildNodes();
    const std::vector<AINode>& nodes = ai.GetNodes();
    for (auto _ : state) {
        int near = 0;
        for (const AINode& a : nodes) {
            for (const AINode& b : nodes) {
                const float dx = static_cast<float>(b.x - a.x);
                const float dy = static_cast<float>(b.y - a.y);
                near += a.id != b.id && std::sqrt(dx * dx + dy * dy) < ai.GetLinkDistance();
            }
        }
        benchmark::DoNotOptimize(near);
    }
}

// The order of the two tests as first written, the sight before the distance: the same links at
// a cost that grows with the square of every pair's length. For comparison, one pass.
void BM_SightBeforeDistance(benchmark::State& state, const char* name) {
    Arena arena(name);
    if (!arena.ai) {
        state.SkipWithError("the arena did not load");
        return;
    }
    PlayerAIManager& ai = *arena.ai;
    ai.ClearNodes();
    ai.BuildNodes();
    const std::vector<AINode>& nodes = ai.GetNodes();
    for (auto _ : state) {
        int links = 0;
        for (const AINode& a : nodes) {
            for (const AINode& b : nodes) {
                if (a.id == b.id || !ai.LineClear(a.x, a.y, b.x, b.y, 0.0f, ai.GetLinkWidth())) continue;
                const float dx = static_cast<float>(b.x - a.x);
                const float dy = static_cast<float>(b.y - a.y);
                links += std::sqrt(dx * dx + dy * dy) < ai.GetLinkDistance();
            }
        }
        benchmark::DoNotOptimize(links);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_BuildAndLinkGraph, hangar, "hangar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildAndLinkGraph, cavern, "cavern")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildAndLinkGraph, station, "station")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildAndLinkGraph, icefield, "icefield")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaselineDistancesOnly, icefield, "icefield")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SightBeforeDistance, icefield, "icefield")->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
