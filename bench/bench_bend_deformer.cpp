// Bending pictures: the time of one frame for one to sixteen bend deformers whose targets keep
// moving (the spring and the mesh following the chain), and the heap allocations each frame makes.

#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/softbody/bend_deformer.h"

#include "bench/allocation_counter.h"

namespace {

// Builds pairs of a target and a bent object, then times whole engine frames while the targets
// sway. Moving the targets is part of the measured time, and the scene is built once per call,
// outside the timed loop.
void BM_BendDeformerFrame(benchmark::State& state) {
    engine::Engine e;
    e.log().set_echo(std::nullopt);
    e.reset_scene("Bench");
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::SceneObject*> targets;
    for (int i = 0; i < count; ++i) {
        // Pairs stand 3 apart, so the sway of at most 0.4 never brings one target to its
        // neighbour's place.
        const float x = static_cast<float>(i) * 3;
        auto& target = e.active_scene().create_object("Target" + std::to_string(i));
        target.transform().set_position({x, 1, 0});
        auto& o = e.active_scene().create_object("Neck" + std::to_string(i));
        o.transform().set_position({x, 0, 0});
        o.add_component<engine::MeshRenderer>();
        auto& bend = o.add_component<engine::BendDeformer>();
        bend.target = target;
        bend.side_points = 16;
        targets.push_back(&target);
    }
    // One frame runs before the allocation count is read, which keeps first-frame setup out of the
    // average.
    e.run_frame(engine::Clock::physics_step);
    long before = static_cast<long>(tapland_bench::allocation_count());
    int frame = 0;
    for (auto _ : state) {
        // The sine repeats about every 126 frames (2π / 0.05), so the targets move on every frame
        // instead of letting the springs settle.
        const float sway = std::sin(static_cast<float>(++frame) * 0.05f) * 0.4f;
        for (std::size_t i = 0; i < targets.size(); ++i)
            targets[i]->transform().set_position({static_cast<float>(i) * 3 + sway, 1, 0});
        e.run_frame(engine::Clock::physics_step);
    }
    // kAvgIterations divides the difference by the number of iterations, giving allocations per
    // frame.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(static_cast<long>(tapland_bench::allocation_count()) - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["deformers"] = static_cast<double>(count);
}
BENCHMARK(BM_BendDeformerFrame)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
