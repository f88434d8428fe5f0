// Every world (and the menu) under one or ten fingers at once (ten: five tapping, five dragging) at 120
// frames a second, aimed at everything tappable: creatures, toys, scenery and the fruit trees, whose
// fallen fruit (each lives ten seconds) piles up into dozens of bouncing bodies. Each prints the frame's
// median and 99th percentile against the 8.33 ms budget and its heap allocations after warm-up. The idle
// runs leave the world alone and print its 99th percentile, five runs with their median and spread.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_system.h"
#include "engine/backend/headless/silent_mixer.h"
#include "engine/base/log.h"
#include "engine/graphics/draw_stage.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "app/game_content.h"
#include "app/process_state.h"

#include "bench/allocation_counter.h"
#include "bench/allocation_stacks.h"
#include "bench/counting_painter.h"
#include "bench/frame_times.h"
#include "bench/slow_frames.h"
#include "bench/touch_storm.h"
#include "kit/entity_base.h"
#include "kit/talk/talk_bubble_controller.h"

namespace {

using tapland_bench::Finger;
using tapland_bench::target_points;
using tapland_bench::World;
using tapland_bench::worlds;

constexpr engine::Micros frame_us = 8'333;

void run_frame(engine::Engine& e, std::vector<Finger>& hands, tapland_bench::CountingPainter& painter) {
    e.input().begin_frame();
    for (Finger& finger : hands) finger.add_touch(e.input());
    e.run_frame(frame_us);
    e.drawing().draw(painter);
}

// A world loaded with content and a silent mixer, run past its start-up.
struct Session {
    engine::Engine e;
    tapland_bench::CountingPainter painter;
    std::vector<Finger> none;

    explicit Session(const char* scene) {
        e.log().set_echo(std::nullopt);
        tapland::load_game_content(e);
        e.audio().set_mixer(std::make_unique<engine::SilentMixer>(e.clock()));
        e.load_scene(scene);
        for (int i = 0; i < 240; ++i) run_frame(e, none, painter);
    }
    std::size_t objects() {
        std::size_t count = 0;
        e.for_each_object([&](engine::SceneObject&) { ++count; });
        return count;
    }
};

void touch_storm(benchmark::State& state, const World& world) {
    tapland::reset_process_state();
    {
        Session s(world.scene);
        const std::vector<engine::Vec2> targets = target_points(s.e);
        if (targets.empty()) {
            state.SkipWithError("nothing to touch");
            return;
        }
        std::vector<Finger> hands;
        for (int i = 0; i < state.range(0); ++i) hands.emplace_back(i, targets);
        // Warm-up: every reaction, bubble and sound has run, and every buffer has grown.
        for (int i = 0; i < 3000; ++i) run_frame(s.e, hands, s.painter);

        // CPU time of this thread: the frame's work on one core, whatever else the machine runs.
        tapland_bench::FrameTimes<tapland_bench::ThreadCpuClock> times;
        tapland_bench::AllocationStacks stacks;
        stacks.start();
        const auto before = tapland_bench::allocation_count();
        std::int64_t allocating_frames = 0;
        tapland_bench::SlowFrames slow;
        for (auto _ : state) {
            const auto frame_start = tapland_bench::allocation_count();
            slow.start();
            times.start();
            run_frame(s.e, hands, s.painter);
            times.stop();
            slow.stop(times.last_seconds());
            if (tapland_bench::allocation_count() != frame_start) ++allocating_frames;
        }
        const auto allocations = tapland_bench::allocation_count() - before;
        stacks.report(world.name);
        slow.write(times.percentile_us(0.99) / 1e6);
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(allocating_frames) / frames;
        times.report(state, static_cast<double>(frame_us));
        state.counters["targets"] = static_cast<double>(targets.size());
        // What the storm has left in the world by its end (copies made by taps, still alive).
        state.counters["objects_at_end"] = static_cast<double>(s.objects());
    }
    tapland::reset_process_state();
}

// Twenty seconds of an untouched world after its start-up: what its creatures, scenery and bodies at
// rest cost on their own.
void idle(benchmark::State& state, const World& world) {
    tapland::reset_process_state();
    {
        Session s(world.scene);
        for (int i = 0; i < 1200; ++i) run_frame(s.e, s.none, s.painter);
        tapland_bench::FrameTimes<tapland_bench::ThreadCpuClock> times;
        tapland_bench::AllocationStacks stacks;
        stacks.start();
        const auto before = tapland_bench::allocation_count();
        for (auto _ : state) {
            for (int i = 0; i < 2400; ++i) {
                times.start();
                run_frame(s.e, s.none, s.painter);
                times.stop();
            }
        }
        const double frames = 2400.0 * static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] =
            static_cast<double>(tapland_bench::allocation_count() - before) / frames;
        stacks.report(world.name);
        times.report(state, static_cast<double>(frame_us));
    }
    tapland::reset_process_state();
}

double spread(const std::vector<double>& runs) {
    if (runs.empty()) return 0;
    const auto [low, high] = std::minmax_element(runs.begin(), runs.end());
    return *high - *low;
}

const bool registered = [] {
    for (const World& world : worlds) {
        const std::string label = std::string(world.name) + "/" + world.scene;
        benchmark::RegisterBenchmark(("touch_storm/" + label).c_str(),
                                     [&world](benchmark::State& state) { touch_storm(state, world); })
            ->ArgName("fingers")
            ->Arg(1)
            ->Arg(10)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(2.0);
    }
    for (const World& world : worlds) {
        const std::string label = std::string(world.name) + "/" + world.scene;
        benchmark::RegisterBenchmark(("idle/" + label).c_str(),
                                     [&world](benchmark::State& state) { idle(state, world); })
            ->Iterations(1)
            ->Repetitions(5)
            ->ComputeStatistics("spread", spread)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
