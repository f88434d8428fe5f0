// A wobbling soft body: the time of one frame (its Box2D springs' step and the mesh following its
// points) for one to sixteen soft bodies kept moving, and the heap allocations each frame makes.

#include <string>

#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/softbody/soft_body.h"

#include "bench/allocation_counter.h"

namespace {

void BM_SoftBodyFrame(benchmark::State& state) {
    engine::Engine e;
    e.log().set_echo(std::nullopt);
    e.reset_scene("Bench");
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::SoftBody*> bodies;
    for (int i = 0; i < count; ++i) {
        auto& o = e.active_scene().create_object("Blob" + std::to_string(i));
        o.transform().set_position({static_cast<float>(i) * 4, 0, 0});
        o.add_component<engine::MeshRenderer>();
        auto& soft = o.add_component<engine::SoftBody>();
        soft.mesh_points = 72;
        bodies.push_back(&soft);
    }
    e.run_frame(engine::Clock::physics_step);
    long before = static_cast<long>(tapland_bench::allocation_count());
    int frame = 0;
    for (auto _ : state) {
        // A push now and then keeps the springs busy.
        if (++frame % 30 == 0)
            for (engine::SoftBody* soft : bodies) soft->point(frame % 8)->add_impulse({0.4f, 0.3f});
        e.run_frame(engine::Clock::physics_step);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(static_cast<long>(tapland_bench::allocation_count()) - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["soft_bodies"] = static_cast<double>(count);
}
BENCHMARK(BM_SoftBodyFrame)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
