// The frame that switches from the scene selector into the farm, with pictures rasterized by the window's
// painter (SDL's software renderer on a 1280 x 720 surface, a fresh picture cache each time, as on a first
// visit). "prepared": the painter readies the farm's pictures while its activation is held back; "cold":
// no painter readies them, so the farm's first drawing rasterizes them all (how it was before).

#include <chrono>
#include <memory>
#include <optional>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_painter.h"
#include "engine/base/log.h"
#include "engine/graphics/draw_stage.h"
#include "engine/runtime/engine.h"

#include "app/game_content.h"
#include "app/process_state.h"

namespace {

constexpr engine::Micros frame_us = 16'667;

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

void switch_into_farm(benchmark::State& state, bool prepared) {
    tapland::reset_process_state();
    engine::Engine e;
    e.log().set_echo(std::nullopt);
    tapland::load_game_content(e);
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32));
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    double work_ms = 0, draw_ms = 0, hold_ms = 0, hold_max_ms = 0;
    double hold_frames = 0, rasterized = 0, later_draw_ms = 0;
    for (auto _ : state) {
        engine::SdlPainter painter(renderer.get(), e.log());
        painter.set_letterbox(engine::Letterbox::fit(e.screen_size(), {1280, 720}));
        e.set_picture_preparer(prepared ? &painter : nullptr);
        e.load_scene("SceneSelector");
        for (int i = 0; i < 3; ++i) {
            e.run_frame(frame_us);
            e.drawing().draw(painter);
        }
        auto load = e.load_scene_async("GameScene6");
        load->set_allow_activation(false);
        // The frames of the held-back load: their own work (building the farm, readying its pictures).
        while (load->progress() < 0.9f) {
            const auto start = Clock::now();
            e.run_frame(frame_us);
            const double took = ms_since(start);
            e.drawing().draw(painter);
            hold_ms += took;
            hold_max_ms = std::max(hold_max_ms, took);
            ++hold_frames;
        }
        load->set_allow_activation(true);
        const auto start = Clock::now();
        e.run_frame(frame_us);
        const double work = ms_since(start);
        const std::size_t cached = painter.cached_pictures();
        const auto drawn = Clock::now();
        e.drawing().draw(painter);
        const double draw = ms_since(drawn);
        rasterized += static_cast<double>(painter.cached_pictures() - cached);
        // The next frames draw the same pictures from the cache: what drawing itself costs.
        for (int i = 0; i < 3; ++i) {
            e.run_frame(frame_us);
            const auto again = Clock::now();
            e.drawing().draw(painter);
            later_draw_ms += ms_since(again);
        }
        work_ms += work;
        draw_ms += draw;
        state.SetIterationTime((work + draw) / 1000);
        e.set_picture_preparer(nullptr);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["switch_work_ms"] = work_ms / n;
    state.counters["switch_draw_ms"] = draw_ms / n;
    state.counters["cached_draw_ms"] = later_draw_ms / n / 3;
    state.counters["rasterized_in_switch_draw"] = rasterized / n;
    state.counters["hold_frames"] = hold_frames / n;
    state.counters["hold_work_ms"] = hold_ms / n;
    state.counters["hold_max_frame_work_ms"] = hold_max_ms;
    tapland::reset_process_state();
}

void switch_prepared(benchmark::State& state) { switch_into_farm(state, true); }
void switch_cold(benchmark::State& state) { switch_into_farm(state, false); }

BENCHMARK(switch_prepared)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(switch_cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
