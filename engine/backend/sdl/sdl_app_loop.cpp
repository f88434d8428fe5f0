#include "engine/backend/sdl/sdl_app_loop.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/backend/sdl/sdl_painter.h"
#include "engine/base/log.h"
#include "engine/graphics/draw_stage.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {

constexpr Micros fallback_frame = 16'667;

}  // namespace

SdlAppLoop::SdlAppLoop(Engine& engine, SdlWindow& window)
    : engine_(&engine),
      window_(&window),
      painter_(std::make_unique<SdlPainter>(window.renderer(), engine.log())),
      input_(std::make_unique<SdlInput>(engine.input())) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(window.renderer(), &info) == 0)
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
#if !defined(__EMSCRIPTEN__)
    // A picture first shown in play is made beside the frame, not in it (the page runs on one thread).
    painter_->rasterize_on_worker(true);
#endif
    engine.set_picture_preparer(painter_.get());
}

SdlAppLoop::~SdlAppLoop() { engine_->set_picture_preparer(nullptr); }

void SdlAppLoop::handle_window_event(const SDL_WindowEvent& event) {
    AudioSystem& audio = engine_->audio();
    // Suspension is kept apart from the game's own pause, so regaining focus never lifts that one.
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        audio.set_suspended(true);
        input_->cancel_touches();
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        audio.set_suspended(false);
    } else if (event.event == SDL_WINDOWEVENT_MINIMIZED || event.event == SDL_WINDOWEVENT_HIDDEN) {
        engine_->set_hidden(true);
    } else if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_SHOWN ||
               event.event == SDL_WINDOWEVENT_MAXIMIZED) {
        engine_->set_hidden(false);
    }
}

Letterbox SdlAppLoop::relayout() {
    // The game's screen is the window's own pixels: the scene and the UI lay out for its shape, with
    // no bars, and the next drawing already uses it.
    const Vec2 output = window_->output_size();
    if (output.x > 0 && output.y > 0 && output != engine_->screen_size()) engine_->set_screen_size(output);
    return Letterbox::fit(engine_->screen_size(), window_->window_size());
}

bool SdlAppLoop::step(Micros delta) {
    StageLaps laps(engine_->stats());
    Letterbox touch_box = relayout();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                if (close_allowed()) closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                handle_window_event(event.window);
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) touch_box = relayout();
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
                    // A pinned game (the child lock's kiosk) stays full screen.
                    if (!event.key.repeat && close_allowed()) {
                        window_->toggle_fullscreen();
                        touch_box = relayout();
                    }
                } else {
                    input_->handle(event, touch_box);
                }
                break;
            default:
                input_->handle(event, touch_box);
                break;
        }
    }
    if (closed_) return false;

    window_->keep_screen_awake(engine_->system().screen_sleep_timeout() == never_sleep);
    const bool scripted = scripted_prepare_ && scripted_prepare_(engine_->clock().now() + delta);
    if (!scripted) input_->prepare_frame();
    laps.lap(FrameStage::Input);
    engine_->run_frame(delta);
    if (scripted && scripted_finish_) scripted_finish_();
    StageLaps after(engine_->stats());
    engine_->audio().update();
    after.lap(FrameStage::Logic);

    painter_->set_letterbox(Letterbox::fit(engine_->screen_size(), window_->output_size()));
    engine_->drawing().draw(*painter_);
    after.lap(FrameStage::Drawing);
    // The present waits for the display; that wait is not the frame's work.
    window_->present();
    engine_->stats().end_frame();
    return !engine_->system().quit_requested();
}

void SdlAppLoop::run(std::optional<std::int64_t> max_frames) {
    const double ticks_per_micro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
    Uint64 last = SDL_GetPerformanceCounter();
    Micros delta = fallback_frame;
    for (std::int64_t frame = 0; !max_frames || frame < *max_frames; ++frame) {
        if (!step(delta)) return;
        Uint64 now = SDL_GetPerformanceCounter();
        Micros elapsed = static_cast<Micros>(static_cast<double>(now - last) / ticks_per_micro);
        if (!vsync_ && elapsed < fallback_frame) {
            // Without vsync the loop would spin a core; wait out the rest of a 60 Hz frame.
            SDL_Delay(static_cast<Uint32>((fallback_frame - elapsed) / 1000));
            now = SDL_GetPerformanceCounter();
            elapsed = static_cast<Micros>(static_cast<double>(now - last) / ticks_per_micro);
        }
        last = now;
        delta = std::clamp<Micros>(elapsed, 1, longest_window_frame);
    }
}

}  // namespace engine
