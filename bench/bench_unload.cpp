// What unloading a scene costs by the number of its root objects: plain ones, and ones that draw.
// The time per object should stay flat as the scene grows.

#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace {

void Unload(benchmark::State& state, bool drawn) {
    const auto roots = static_cast<int>(state.range(0));
    engine::Engine e;
    e.log().set_echo(std::nullopt);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene& scene = e.reset_scene("Big");
        for (int i = 0; i < roots; ++i) {
            engine::SceneObject& o = scene.create_object("o" + std::to_string(i));
            if (drawn) o.add_component<engine::SpriteRenderer>();
        }
        state.ResumeTiming();
        e.reset_scene("Empty");
    }
    state.SetComplexityN(roots);
    state.counters["time_per_root"] =
        benchmark::Counter(static_cast<double>(roots),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UnloadPlainRoots(benchmark::State& state) { Unload(state, false); }
void BM_UnloadDrawnRoots(benchmark::State& state) { Unload(state, true); }

BENCHMARK(BM_UnloadPlainRoots)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();
BENCHMARK(BM_UnloadDrawnRoots)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

BENCHMARK_MAIN();
