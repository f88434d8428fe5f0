#pragma once
// The headless backend's main loop: a virtual clock at a fixed rate and scripted input, as fast as it runs.

#include <cstdint>

#include "engine/backend/headless/scripted_input.h"
#include "engine/base/clock.h"

namespace engine {

class Engine;

class HeadlessLoop {
public:
    HeadlessLoop(Engine& engine, int fps);

    ScriptedInput& input() { return input_; }
    int fps() const { return fps_; }
    // Start time of frame k: k / fps seconds in whole microseconds, so any run of the same frames repeats.
    Micros frame_time(std::int64_t k) const;
    Micros next_frame_time() const { return frame_time(frames_ + 1); }
    // Runs the next frame with the input due by its start.
    void run_frame();
    std::int64_t frames() const { return frames_; }

private:
    Engine* engine_;
    int fps_;
    ScriptedInput input_;
    std::int64_t frames_ = 0;
};

}  // namespace engine
