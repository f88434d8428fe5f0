#pragma once
// Engine time in whole microseconds, so virtual-clock runs are exact and repeatable.

#include <cstdint>

namespace engine {

using Micros = std::int64_t;

// The longest stretch of time a run, a script or content may name (about 116 days): anything longer is
// a slip of the keyboard, and far longer would not fit the microsecond clock.
constexpr double max_duration_seconds = 1e7;
// Conversions saturate here, well inside the clock's range, so sums of a few never overflow.
constexpr Micros max_micros = INT64_MAX / 4;

constexpr Micros millis(std::int64_t ms) { return ms * 1000; }
// Rounded to whole microseconds; saturates at +-max_micros, and NaN is 0.
constexpr Micros seconds_to_micros(double s) {
    if (!(s == s)) return 0;
    const double us = s * 1'000'000.0;
    if (us >= static_cast<double>(max_micros)) return max_micros;
    if (us <= -static_cast<double>(max_micros)) return -max_micros;
    return static_cast<Micros>(us + (s >= 0 ? 0.5 : -0.5));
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
