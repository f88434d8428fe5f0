/*
 * Runs a frame callback from the browser's loop, measuring the real time between calls. The
 * callback and its timing live in one heap object that is passed to each tick and freed once the
 * callback returns false.
 */
#include "engine/backend/web/web_main_loop.h"

#include <algorithm>
#include <memory>

#include <emscripten.h>

#include "engine/backend/web/web_page.h"

namespace engine {

namespace {

struct FrameLoop {
    BrowserFrame frame;
    Micros longest_frame = 0;
    double last_ms = 0;
    bool first = true;
};

void tick(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    double now = emscripten_get_now();
    // The first frame has no earlier timestamp, so it counts as 1/60 s.
    Micros delta = loop->first ? 16'667 : static_cast<Micros>((now - loop->last_ms) * 1000.0);
    loop->first = false;
    loop->last_ms = now;
    // `longest_frame` must be at least 1, or the clamp's bounds would cross.
    bool more = loop->frame(std::clamp<Micros>(delta, 1, loop->longest_frame));
    web_page::frame_done(emscripten_get_now() - now);
    if (!more) {
        emscripten_cancel_main_loop();
        std::unique_ptr<FrameLoop> ended(loop);
    }
}

}  // namespace

void run_browser_frames(BrowserFrame frame, Micros longest_frame) {
    auto loop = std::make_unique<FrameLoop>();
    loop->frame = std::move(frame);
    loop->longest_frame = longest_frame;
    // Owned by the browser's loop from here on; tick() frees it when the game ends.
    emscripten_set_main_loop_arg(tick, loop.release(), 0, 0);
}

}  // namespace engine
