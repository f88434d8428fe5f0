/*
 * Steps the engine frame by frame on computed times, with scripted input before each frame and
 * pose inspections after it.
 */
#include "engine/backend/headless/headless_loop.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace engine {

HeadlessLoop::HeadlessLoop(Engine& engine, int fps)
    : engine_(&engine), fps_(std::max(1, fps)), input_(engine) {
    frames_ = engine.clock().frame();
}

// Rounds to the nearest microsecond from zero, so errors don't add up: at 60 fps, frame 1 is 16667
// and frame 3 is 50000.
Micros HeadlessLoop::frame_time(std::int64_t k) const { return (k * 1'000'000 + fps_ / 2) / fps_; }

void HeadlessLoop::run_frame() {
    Micros t = frame_time(frames_ + 1);
    Micros delta = t - engine_->clock().now();
    StageLaps laps(engine_->stats());
    input_.prepare_frame(t);
    laps.lap(FrameStage::Input);
    engine_->run_frame(delta);
    input_.finish_frame();
    engine_->stats().end_frame();
    ++frames_;
}

}  // namespace engine
