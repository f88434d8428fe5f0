#pragma once
// The slowest frames' wall-clock spans, for a profiler: with TAPLAND_SLOW_FRAMES=FILE, write() lists
// the start and end (CLOCK_MONOTONIC, seconds) of every frame whose time reached the threshold, so the
// samples of `perf record -k CLOCK_MONOTONIC` can be cut down to them.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <time.h>

namespace tapland_bench {

class SlowFrames {
public:
    SlowFrames() : path_(std::getenv("TAPLAND_SLOW_FRAMES")) {
        if (path_) frames_.reserve(1 << 20);
    }
    void start() {
        if (path_) started_ = now();
    }
    // `took`: the frame's time as the benchmark counts it.
    void stop(double took) {
        if (path_ && frames_.size() < frames_.capacity()) frames_.push_back({started_, now(), took});
    }
    void write(double threshold) const {
        if (!path_) return;
        std::FILE* out = std::fopen(path_, "a");
        if (!out) return;
        for (const Frame& f : frames_)
            if (f.took >= threshold) std::fprintf(out, "%.9f %.9f %.9f\n", f.start, f.end, f.took);
        std::fclose(out);
    }

private:
    struct Frame {
        double start, end, took;
    };
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
    const char* path_;
    std::vector<Frame> frames_;
    double started_ = 0;
};

}  // namespace tapland_bench
