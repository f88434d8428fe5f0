// One frame of each shipped scene with everything it carries (creatures, menus, lock button, services),
// updated and drawn, and what a change of language costs the menu.

#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "engine/graphics/draw_stage.h"
#include "engine/graphics/painter.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "app/game_content.h"
#include "app/process_state.h"

#include "bench/allocation_counter.h"
#include "bench/counting_painter.h"

namespace {

// The splash is left out: it loads the menu after a few seconds, which is a load, not a frame.
const char* const scenes[] = {"Menu", "SceneSelector", "GameScene1", "GameScene6"};

void BM_SceneFrame(benchmark::State& state) {
    const std::string scene = scenes[state.range(0)];
    state.SetLabel(scene);
    tapland::reset_process_state();
    {
        engine::Engine e;
        e.log().set_echo(std::nullopt);
        tapland::load_game_content(e);
        e.load_scene(scene);
        tapland_bench::CountingPainter painter;
        // Past start-up: first frames, service start, the first animations.
        for (int i = 0; i < 120; ++i) {
            e.run_frame(16'667);
            e.drawing().draw(painter);
        }
        long before = static_cast<long>(tapland_bench::allocation_count());
        for (auto _ : state) {
            e.run_frame(16'667);
            e.drawing().draw(painter);
        }
        state.counters["allocs_per_frame"] = benchmark::Counter(
            static_cast<double>(static_cast<long>(tapland_bench::allocation_count()) - before) /
            static_cast<double>(state.iterations()));
        state.counters["paint_calls"] =
            static_cast<double>(painter.calls) / static_cast<double>(state.iterations() + 120);
    }
    tapland::reset_process_state();
}
BENCHMARK(BM_SceneFrame)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
