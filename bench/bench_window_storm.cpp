// Each world played through the window's painter (SDL's software renderer on a 1280 x 720 surface, under
// the dummy video driver) for five minutes of a ten-finger storm at 60 frames a second, loaded as the
// window loads it (its pictures readied while its activation is held back). Prints the longest frame
// (update and drawing, CPU time of the frame's thread) against the 16.7 ms of a 60 Hz display, the 99th
// percentile, how many frames went over, and how many pictures were rasterized in the middle of play
// (each a stall; none should be, with the scene's pictures readied and new sizes made on the worker).
// SDL's software renderer is slow at this size, so the time of a typical frame says more about it than
// about the game: the same figures less the CPU time spent inside SDL's renderer are printed beside
// them ("without_renderer"), the frame thread's own work that a GPU renderer would still leave.
// TAPLAND_WINDOW_STORM_SECONDS shortens or lengthens the play (default five minutes).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/audio/audio_system.h"
#include "engine/backend/headless/silent_mixer.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_painter.h"
#include "engine/base/log.h"
#include "engine/graphics/draw_stage.h"
#include "engine/runtime/engine.h"

#include "app/game_content.h"
#include "app/process_state.h"

#include "bench/frame_times.h"
#include "bench/touch_storm.h"

namespace {

constexpr engine::Micros frame_us = 16'667;
constexpr double budget_ms = 16.667;

double play_seconds() {
    if (const char* text = std::getenv("TAPLAND_WINDOW_STORM_SECONDS")) {
        const double seconds = std::atof(text);
        if (seconds > 0) return seconds;
    }
    return 300;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

void window_storm(benchmark::State& state, const tapland_bench::World& world) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video driver");
        return;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32));
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    const int frames = static_cast<int>(play_seconds() * 60);
    // CPU time of the frame's thread: a shared machine's other work is left out, a worker's too.
    tapland_bench::FrameTimes<tapland_bench::ThreadCpuClock> times(static_cast<std::size_t>(frames));
    // The same frames less the CPU time spent inside SDL's renderer (its drawing calls and the flush
    // that a present would make): what the game's own frame thread costs, whatever renderer runs.
    tapland_bench::FrameTimes<tapland_bench::ThreadCpuClock> own(static_cast<std::size_t>(frames));
    double made_while_drawing = 0, from_worker = 0;
    for (auto _ : state) {
        tapland::reset_process_state();
        {
            engine::Engine e;
            e.log().set_echo(std::nullopt);
            e.set_screen_size({1280, 720});
            tapland::load_game_content(e);
            e.audio().set_mixer(std::make_unique<engine::SilentMixer>(e.clock()));
            // A fresh picture cache, as on a first visit.
            engine::SdlPainter painter(renderer.get(), e.log());
            painter.rasterize_on_worker(true);
            painter.set_letterbox(engine::Letterbox::fit(e.screen_size(), {1280, 720}));
            e.set_picture_preparer(&painter);
            auto load = e.load_scene_async(world.scene);
            while (!load->done()) {
                e.run_frame(frame_us);
                e.drawing().draw(painter);
            }
            // Past the scene's start, as a child's first taps would be.
            for (int i = 0; i < 60; ++i) {
                e.run_frame(frame_us);
                e.drawing().draw(painter);
            }
            const std::vector<engine::Vec2> targets = tapland_bench::target_points(e);
            std::vector<tapland_bench::Finger> hands;
            if (!targets.empty())
                for (int i = 0; i < 10; ++i) hands.emplace_back(i, targets);
            const std::size_t made_before = painter.pictures_made_while_drawing();
            const std::size_t worker_before = painter.pictures_from_worker();
            painter.time_renderer(true);
            for (int i = 0; i < frames; ++i) {
                const std::uint64_t renderer_before = painter.renderer_nanoseconds();
                times.start();
                e.input().begin_frame();
                for (tapland_bench::Finger& finger : hands) finger.add_touch(e.input());
                e.run_frame(frame_us);
                e.drawing().draw(painter);
                const auto flush_start = tapland_bench::ThreadCpuClock::now();
                SDL_RenderFlush(renderer.get());
                const auto flush_ns = (tapland_bench::ThreadCpuClock::now() - flush_start).count();
                times.stop();
                const double renderer_us =
                    static_cast<double>(painter.renderer_nanoseconds() - renderer_before +
                                        static_cast<std::uint64_t>(flush_ns)) /
                    1000;
                own.record_us(std::max(0.0, times.last_seconds() * 1e6 - renderer_us));
            }
            painter.time_renderer(false);
            made_while_drawing += static_cast<double>(painter.pictures_made_while_drawing() - made_before);
            from_worker += static_cast<double>(painter.pictures_from_worker() - worker_before);
            e.set_picture_preparer(nullptr);
        }
        tapland::reset_process_state();
    }
    const double longest = times.percentile_us(1.0) / 1000;
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_pct_budget"] = 100 * longest / budget_ms;
    state.counters["p99_ms"] = times.percentile_us(0.99) / 1000;
    state.counters["median_ms"] = times.percentile_us(0.5) / 1000;
    state.counters["frames_over_budget"] = static_cast<double>(times.count_over(budget_ms * 1000));
    // Beyond a typical frame: what the slowest frame's extra work (a picture made in it) cost.
    state.counters["longest_over_median_ms"] = longest - times.percentile_us(0.5) / 1000;
    state.counters["longest_without_renderer_ms"] = own.percentile_us(1.0) / 1000;
    state.counters["p99_without_renderer_ms"] = own.percentile_us(0.99) / 1000;
    state.counters["median_without_renderer_ms"] = own.percentile_us(0.5) / 1000;
    state.counters["pictures_made_in_play"] = made_while_drawing;
    state.counters["pictures_from_worker"] = from_worker;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const bool registered = [] {
    for (const tapland_bench::World& world : tapland_bench::worlds) {
        benchmark::RegisterBenchmark(("window_storm/" + std::string(world.name) + "/" + world.scene).c_str(),
                                     [&world](benchmark::State& state) { window_storm(state, world); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
