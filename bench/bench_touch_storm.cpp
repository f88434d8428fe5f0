// The farm under N fingers at once (ten: five tapping, five dragging) at 120 frames a second: the frame's
// median and 99th percentile against the 8.33 ms budget, and its heap allocations. Second argument: the
// fingers aim at the creatures (and their bubbles) only, or at everything tappable, toys and the fruit
// trees too, whose fallen fruit (each lives ten seconds) piles up into dozens of bouncing bodies.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_system.h"
#include "engine/backend/headless/silent_mixer.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/draw_stage.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_hit.h"

#include "app/game_content.h"
#include "app/process_state.h"

#include "bench/allocation_counter.h"
#include "bench/counting_painter.h"
#include "bench/frame_times.h"
#include "kit/entity_base.h"
#include "kit/talk/talk_bubble_controller.h"

namespace {

constexpr engine::Micros frame_us = 8'333;

enum class Aim { Creatures, Everything };

// An object of a creature: one with a reaction to taps of its own, or the bubble it talks with.
bool of_a_creature(const engine::SceneObject& o) {
    for (const engine::SceneObject* at = &o; at; at = at->parent())
        if (at->get_component<tapland::EntityBase>()) return true;
    return false;
}

// Screen points of the colliders aimed at (the lock button and the heads-up display left out).
std::vector<engine::Vec2> target_points(engine::Engine& e, Aim aim) {
    std::vector<engine::Vec2> points;
    engine::Camera* camera = e.main_camera();
    if (!camera) return points;
    for (const auto& root : e.active_scene().roots()) {
        if (root->name() == "LockButton" || root->name() == "Hud") continue;
        root->walk([&](engine::SceneObject& o) {
            auto* collider = o.get_component<engine::Collider>();
            if (!collider || (aim == Aim::Creatures && !of_a_creature(o))) return;
            if (!o.active_in_hierarchy() && o.get_component<tapland::TalkBubbleController>() == nullptr)
                return;
            const engine::Vec2 at =
                camera->world_to_screen(engine::Vec3(collider->world_bounds().center(), 0)).xy();
            if (engine::ui_top_at(at) == nullptr) points.push_back(at);
        });
    }
    return points;
}

// One finger's script: tappers go down and up a frame later; draggers go down, move six frames, lift.
class Finger {
public:
    Finger(int id, const std::vector<engine::Vec2>& targets)
        : id_(id), drag_(id % 2 == 1), targets_(&targets), frame_(-id), target_(id) {}

    void add_touch(engine::InputState& input) {
        const int period = drag_ ? 9 : 4;
        const int at = frame_++ % period;
        if (frame_ <= 0 || at < 0) return;
        if (at == 0) {
            position_ = (*targets_)[static_cast<std::size_t>(target_++) % targets_->size()];
            input.add_touch({id_, position_, engine::TouchPhase::Began});
        } else if (drag_ && at <= 6) {
            position_.x += 6;
            input.add_touch({id_, position_, engine::TouchPhase::Moved});
        } else if (at == (drag_ ? 7 : 1)) {
            input.add_touch({id_, position_, engine::TouchPhase::Ended});
        }
    }

private:
    int id_;
    bool drag_;
    const std::vector<engine::Vec2>* targets_;
    int frame_;
    int target_;
    engine::Vec2 position_;
};

void run_storm_frame(engine::Engine& e, std::vector<Finger>& hands, tapland_bench::CountingPainter& painter) {
    e.input().begin_frame();
    for (Finger& finger : hands) finger.add_touch(e.input());
    e.run_frame(frame_us);
    e.drawing().draw(painter);
}

void farm_touch_storm(benchmark::State& state) {
    tapland::reset_process_state();
    {
        engine::Engine e;
        e.log().set_echo(std::nullopt);
        tapland::load_game_content(e);
        e.audio().set_mixer(std::make_unique<engine::SilentMixer>(e.clock()));
        e.load_scene("GameScene6");
        tapland_bench::CountingPainter painter;
        for (int i = 0; i < 240; ++i) {
            e.run_frame(frame_us);
            e.drawing().draw(painter);
        }
        const std::vector<engine::Vec2> targets = target_points(e, static_cast<Aim>(state.range(1)));
        if (targets.empty()) {
            state.SkipWithError("no creature to touch");
            return;
        }
        std::vector<Finger> hands;
        for (int i = 0; i < state.range(0); ++i) hands.emplace_back(i, targets);
        // Warm-up: every reaction, bubble and sound has run, and every buffer has grown.
        for (int i = 0; i < 3000; ++i) run_storm_frame(e, hands, painter);

        // CPU time of this thread: the frame's work on one core, whatever else the machine runs.
        tapland_bench::FrameTimes<tapland_bench::ThreadCpuClock> times;
        const auto before = tapland_bench::allocation_count();
        std::int64_t allocating_frames = 0;
        for (auto _ : state) {
            const auto frame_start = tapland_bench::allocation_count();
            times.start();
            run_storm_frame(e, hands, painter);
            times.stop();
            if (tapland_bench::allocation_count() != frame_start) ++allocating_frames;
        }
        const auto allocations = tapland_bench::allocation_count() - before;
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(allocating_frames) / frames;
        times.report(state, static_cast<double>(frame_us));
        state.counters["targets"] = static_cast<double>(targets.size());
        // What the storm has left in the scene by its end (copies made by taps, still alive).
        std::size_t objects = 0;
        e.for_each_object([&](engine::SceneObject&) { ++objects; });
        state.counters["objects_at_end"] = static_cast<double>(objects);
    }
    tapland::reset_process_state();
}
BENCHMARK(farm_touch_storm)
    ->ArgNames({"fingers", "everything"})
    ->ArgsProduct({{1, 4, 10}, {static_cast<int>(Aim::Creatures), static_cast<int>(Aim::Everything)}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
