#pragma once
// Wall-clock time of each frame stage and heap allocations per frame: --stats at exit and the corner
// display while running. Off until started; while off a frame pays one flag test per stage.

#include <array>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <vector>

namespace engine {

enum class FrameStage { Input, Physics, Logic, Animation, Drawing };
constexpr int frame_stage_count = 5;
const char* frame_stage_name(FrameStage stage);

// Median, 99th percentile (nearest rank) and maximum of one series.
struct SeriesFigures {
    std::uint64_t median = 0;
    std::uint64_t p99 = 0;
    std::uint64_t max = 0;
};

// Whole numbers counted in log-linear buckets: exact below 1024, within 1/64 above. Sized once.
class Histogram {
public:
    Histogram();
    void add(std::uint64_t value);
    std::uint64_t count() const { return count_; }
    std::uint64_t sum() const { return sum_; }
    SeriesFigures figures() const;

private:
    std::uint64_t quantile(double q) const;
    std::vector<std::uint32_t> buckets_;
    std::uint64_t count_ = 0;
    std::uint64_t sum_ = 0;
    std::uint64_t max_ = 0;
};

class FrameStats {
public:
    // How many heap allocations the program has made so far; null when it does not count them.
    using AllocationCount = std::uint64_t (*)();
    // Frames the recent figures cover.
    static constexpr int recent_frames = 120;

    void start(AllocationCount allocations);
    bool enabled() const { return enabled_; }
    bool counts_allocations() const { return allocations_ != nullptr; }

    // Adds time to the current frame's stage.
    void add(FrameStage stage, std::chrono::steady_clock::duration time);
    // Closes the frame: each stage's time, the frame's (their sum) and its allocations join the figures.
    void end_frame();

    std::uint64_t frames() const { return frames_; }
    // Over the whole run, in microseconds.
    SeriesFigures stage(FrameStage stage) const { return whole(static_cast<int>(stage)); }
    SeriesFigures frame() const { return whole(frame_stage_count); }
    SeriesFigures allocations() const { return whole(frame_stage_count + 1); }
    double mean_allocations() const;
    // Over the last recent_frames frames (fewer at first), for a live display.
    SeriesFigures recent_stage(FrameStage stage) const { return recent(static_cast<int>(stage)); }
    SeriesFigures recent_frame() const { return recent(frame_stage_count); }
    SeriesFigures recent_allocations() const { return recent(frame_stage_count + 1); }

    // The exit report: a table of the stages in microseconds, then the allocations per frame.
    void write_report(std::ostream& out) const;

private:
    SeriesFigures whole(int series) const;
    SeriesFigures recent(int series) const;

    bool enabled_ = false;
    AllocationCount allocations_ = nullptr;
    std::uint64_t allocations_at_frame_start_ = 0;
    std::array<std::chrono::steady_clock::duration, frame_stage_count> current_{};
    std::uint64_t frames_ = 0;
    // The stages, the frame, the allocations; made when started.
    std::vector<Histogram> series_;
    // The same series: the last recent_frames values of each, in a ring.
    std::array<std::array<std::uint32_t, recent_frames>, frame_stage_count + 2> recent_{};
    int recent_next_ = 0;
    int recent_count_ = 0;
};

// Times a frame's stages one after the other: each lap gives the time since the previous one (or
// the start) to a stage. Reads no clock while the stats are off.
class StageLaps {
public:
    explicit StageLaps(FrameStats& stats);
    void lap(FrameStage stage);

private:
    FrameStats* stats_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace engine
