#pragma once
// Engine time in whole microseconds, so virtual-clock runs are exact and repeatable.

#include <cstdint>

namespace engine {

using Micros = std::int64_t;

constexpr Micros millis(std::int64_t ms) { return ms * 1000; }
constexpr Micros seconds_to_micros(double s) {
    return static_cast<Micros>(s * 1'000'000.0 + (s >= 0 ? 0.5 : -0.5));
}

class Clock {
public:
    // Time at the start of the current frame, since the engine started.
    Micros now() const { return now_; }
    double now_seconds() const { return static_cast<double>(now_) / 1'000'000.0; }
    // Duration of the current frame.
    Micros frame_delta() const { return delta_; }
    float delta_seconds() const { return static_cast<float>(delta_) / 1'000'000.0f; }
    // Frames begun so far; the first frame is frame 1.
    std::int64_t frame() const { return frame_; }

    // Length of one fixed physics step: 0.02 s.
    static constexpr Micros physics_step = 20'000;
    float physics_step_seconds() const { return 0.02f; }

    // Starts the next frame, `delta` after the previous one.
    void begin_frame(Micros delta) {
        now_ += delta;
        delta_ = delta;
        ++frame_;
    }
    // Physics steps advance their own clock inside a frame.
    Micros physics_time() const { return physics_now_; }
    void advance_physics() { physics_now_ += physics_step; }

private:
    Micros now_ = 0;
    Micros delta_ = 0;
    Micros physics_now_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace engine
