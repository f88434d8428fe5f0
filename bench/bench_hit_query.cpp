// Hit queries against C colliders spread on a grid: the time of one point query (and of one
// screen-point query through the camera), and the heap allocations each makes once warm.

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "bench/allocation_counter.h"

namespace {

// Unit boxes 1.5 apart on a square grid, a camera that sees them all centred on the middle box;
// returns a point inside that box.
engine::Vec2 fill_grid(engine::Engine& e, int count) {
    e.log().set_echo(std::nullopt);
    e.reset_scene("Bench");
    int side = 1;
    while (side * side < count) ++side;
    for (int i = 0; i < count; ++i) {
        auto& o = e.active_scene().create_object("box");
        float x = (static_cast<float>(i % side) - static_cast<float>(side) / 2) * 1.5f;
        float y = (static_cast<float>(i / side) - static_cast<float>(side) / 2) * 1.5f;
        o.transform().set_position({x, y, 0});
        o.add_component<engine::BoxCollider>();
    }
    engine::Vec2 middle =
        e.active_scene().roots()[static_cast<std::size_t>(count / 2)]->transform().position().xy();
    auto& camera = e.active_scene().create_object("Main Camera");
    camera.transform().set_position({middle.x, middle.y, -10});
    camera.add_component<engine::Camera>().set_half_height(static_cast<float>(side));
    e.run_frame(engine::Clock::physics_step);
    return middle + engine::Vec2{0.1f, 0.1f};
}

void report(benchmark::State& state, long before) {
    state.counters["allocs_per_query"] =
        benchmark::Counter(static_cast<double>(static_cast<long>(tapland_bench::allocation_count()) - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["colliders"] = static_cast<double>(state.range(0));
}

void BM_OverlapPoint(benchmark::State& state) {
    engine::Engine e;
    engine::Vec2 point = fill_grid(e, static_cast<int>(state.range(0)));
    std::vector<engine::Collider*> hits;
    e.physics().overlap_point(point, hits);
    if (hits.size() != 1) state.SkipWithError("the query point should hit one box");
    long before = static_cast<long>(tapland_bench::allocation_count());
    for (auto _ : state) {
        e.physics().overlap_point(point, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    report(state, before);
}
BENCHMARK(BM_OverlapPoint)->Arg(10)->Arg(100)->Arg(1000);

void BM_HitsAtScreenPoint(benchmark::State& state) {
    engine::Engine e;
    fill_grid(e, static_cast<int>(state.range(0)));
    std::vector<engine::Collider*> hits;
    // The screen centre sees the middle box's centre.
    engine::Vec3 centre{640, 360, 0};
    e.physics().hits_at_screen_point(centre, hits);
    if (hits.size() != 1) state.SkipWithError("the screen centre should hit one box");
    long before = static_cast<long>(tapland_bench::allocation_count());
    for (auto _ : state) {
        e.physics().hits_at_screen_point(centre, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    report(state, before);
}
BENCHMARK(BM_HitsAtScreenPoint)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
