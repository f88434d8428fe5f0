// The ice land after a long painting session: 10,000 dots stamped on the igloo and ten minutes of
// brush strokes, then one frame of the scene (updated and drawn) at rest and while the child goes on
// painting: its median time against the 8.33 ms of a 120 Hz frame, heap allocations per frame, and the
// paint kept (layer pixels, live trail points).

#include <cmath>
#include <optional>

#include <benchmark/benchmark.h>

#include "engine/base/input.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/draw_stage.h"
#include "engine/graphics/paint_layer.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "app/game_content.h"
#include "app/process_state.h"
#include "minigames/painting/paint_brush_controller.h"
#include "minigames/painting/paint_bucket_controller.h"
#include "minigames/painting/paintable.h"

#include "bench/allocation_counter.h"
#include "bench/counting_painter.h"
#include "bench/frame_times.h"

namespace {

constexpr engine::Micros kFrame = 16'667;

class Session {
public:
    Session() {
        tapland::reset_process_state();
        engine::EngineConfig config;
        config.screen_size = {2400, 1080};
        engine_.emplace(config);
        e().log().set_echo(std::nullopt);
        tapland::load_game_content(e());
        e().load_scene("GameScene3");
        for (int i = 0; i < 120; ++i) Frame();
        wall_ = e().find("iglooPaint")->get_component<tapland::Paintable>();
        auto* bucket = e().find("PaintCorner/PaintBucket")->get_component<tapland::PaintBucketController>();
        Tap(bucket->object().transform().position());
        for (int i = 0; i < 150; ++i) Frame();  // thrown and fallen
        brush_ = bucket->BrushInstantiated();
    }
    ~Session() {
        engine_.reset();
        tapland::reset_process_state();
    }

    engine::Engine& e() { return *engine_; }
    tapland::Paintable& wall() { return *wall_; }
    tapland::PaintBrushController& brush() { return *brush_; }

    void Frame(const engine::TouchPoint* touch = nullptr) {
        e().input().begin_frame();
        if (touch) e().input().add_touch(*touch);
        e().run_frame(kFrame);
        e().drawing().draw(painter_);
    }
    void Touch(engine::Vec3 world, engine::TouchPhase phase) {
        const engine::Vec3 s = e().main_camera()->world_to_screen(world);
        const engine::TouchPoint touch{0, {s.x, s.y}, phase};
        Frame(&touch);
    }
    void Tap(engine::Vec3 world) {
        Touch(world, engine::TouchPhase::Began);
        Touch(world, engine::TouchPhase::Ended);
    }

    // Back and forth across the igloo's wall, one dot per move, until `dots` have been stamped.
    void StampDots(long dots) {
        const engine::Vec3 c = wall_->object().transform().position() + engine::Vec3{0, -0.46f, 0};
        while (wall_->Dots() < dots) {
            Touch(c + engine::Vec3{-1.0f, -0.4f, 0}, engine::TouchPhase::Began);
            for (int i = 0; i < 100 && wall_->Dots() < dots; ++i) {
                const float t = static_cast<float>(i) / 100.0f;
                Touch(c + engine::Vec3{-1.0f + 2.0f * t, -0.4f + 0.8f * std::fabs(std::sin(t * 9.0f)), 0},
                      engine::TouchPhase::Moved);
            }
            Touch(c, engine::TouchPhase::Ended);
        }
    }

    // Strokes of `seconds` each, wandering over the view, until `total` seconds have been painted.
    void PaintStrokes(double total, double seconds) {
        const long frames = std::lround(total * 1e6 / static_cast<double>(kFrame));
        const long per_stroke = std::lround(seconds * 1e6 / static_cast<double>(kFrame));
        for (long f = 0; f < frames;) {
            engine::Vec3 at = brush_->object().transform().position();
            Touch(at, engine::TouchPhase::Began);
            for (long i = 0; i < per_stroke && f < frames; ++i, ++f) {
                const double u = static_cast<double>(f) * 0.013;
                at = {static_cast<float>(6.5 * std::sin(u * 0.7)),
                      static_cast<float>(1.0 + 3.0 * std::sin(u * 1.3)), 0};
                Touch(at, engine::TouchPhase::Moved);
            }
            Touch(at, engine::TouchPhase::Ended);
            for (int i = 0; i < 20; ++i) Frame();  // the held end runs out, the brush drops a little
        }
    }

private:
    std::optional<engine::Engine> engine_;
    tapland_bench::CountingPainter painter_;
    tapland::Paintable* wall_ = nullptr;
    tapland::PaintBrushController* brush_ = nullptr;
};

using Times = tapland_bench::FrameTimes<tapland_bench::ThreadCpuClock>;

void Report(benchmark::State& state, const Times& times, long allocations, Session& session) {
    times.report(state, 8333);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["dots"] = static_cast<double>(session.wall().Dots());
    state.counters["strokes_baked"] = static_cast<double>(session.brush().StrokeLayer->stamps());
    const auto* trail = session.brush().object().get_component<engine::TrailRenderer>();
    state.counters["trail_points"] = static_cast<double>(trail->trail_points().size());
    const auto* strokes = session.brush().StrokeLayer.get();
    const auto* wall = session.wall().object().get_component<engine::PaintLayer>();
    const double bytes =
        4.0 * (strokes->pixel_width() * strokes->pixel_height() + wall->pixel_width() * wall->pixel_height());
    state.counters["paint_MiB"] = bytes / (1024.0 * 1024.0);
}

// One frame of the painted scene with nobody touching it; with argument 0, of the same scene unpainted,
// so the painting's own share shows.
void BM_PaintedSceneAtRest(benchmark::State& state) {
    Session session;
    if (state.range(0) != 0) {
        session.StampDots(10'000);
        session.PaintStrokes(600, 30);
    }
    for (int i = 0; i < 120; ++i) session.Frame();
    Times times;
    const auto before = tapland_bench::allocation_count();
    for (auto _ : state) {
        times.start();
        session.Frame();
        times.stop();
    }
    const long allocations = static_cast<long>(tapland_bench::allocation_count() - before);
    Report(state, times, allocations, session);
}
BENCHMARK(BM_PaintedSceneAtRest)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// One frame of the painted scene while the brush goes on painting a stroke.
void BM_PaintedSceneWhilePainting(benchmark::State& state) {
    Session session;
    session.StampDots(10'000);
    session.PaintStrokes(600, 30);
    engine::Vec3 at = session.brush().object().transform().position();
    session.Touch(at, engine::TouchPhase::Began);
    for (int i = 0; i < 200; ++i)
        session.Touch(at + engine::Vec3{0.01f * static_cast<float>(i), 0, 0}, engine::TouchPhase::Moved);
    Times times;
    long frame = 0;
    const auto before = tapland_bench::allocation_count();
    for (auto _ : state) {
        const double u = static_cast<double>(++frame) * 0.013;
        at = {static_cast<float>(6.5 * std::sin(u * 0.7)), static_cast<float>(1.0 + 3.0 * std::sin(u * 1.3)),
              0};
        times.start();
        session.Touch(at, engine::TouchPhase::Moved);
        times.stop();
    }
    const long allocations = static_cast<long>(tapland_bench::allocation_count() - before);
    Report(state, times, allocations, session);
}
BENCHMARK(BM_PaintedSceneWhilePainting)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// One stroke as the brush jumps between two frames, on a layer of 10 x 6 units at 100 pixels a unit:
// across (its box is a thin band) or corner to corner (its box is the whole layer). The cost should
// follow the pixels the stroke covers, the same for both at one length, not its box.
void BM_BrushJump(benchmark::State& state) {
    engine::Engine e;
    e.log().set_echo(std::nullopt);
    e.reset_scene("Wall");
    engine::PaintLayer& layer = e.active_scene().create_object("Wall").add_component<engine::PaintLayer>();
    const bool diagonal = state.range(0) == 1;
    const float half = std::hypot(5.0f, 3.0f) * 0.9f;
    const engine::Vec2 from = diagonal ? engine::Vec2{-4.5f, -2.7f} : engine::Vec2{-half, 0};
    const engine::Vec2 to = diagonal ? engine::Vec2{4.5f, 2.7f} : engine::Vec2{half, 0};
    for (auto _ : state) layer.stamp_stroke(from, to, 0.3f, {0.2f, 0.4f, 0.9f, 1});
    state.SetLabel(diagonal ? "corner to corner" : "across");
}
BENCHMARK(BM_BrushJump)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
