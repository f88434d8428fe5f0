#pragma once
// Per-frame times of a benchmark run, kept in storage reserved up front, with their median and 99th
// percentile as counters. Wall time by default; the thread's CPU time when a shared machine would
// otherwise count the frames it was preempted in (a system call per reading, so for frames of tens of
// microseconds and more).

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>

namespace tapland_bench {

// This thread's CPU time, as a steady_clock-like source.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadCpuClock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec));
    }
};

template <class Clock = std::chrono::steady_clock>
class FrameTimes {
public:
    // Holds the last `capacity` frames; older ones are overwritten, so recording never allocates.
    explicit FrameTimes(std::size_t capacity = 1 << 20) : samples_(capacity) {}

    void start() { started_ = Clock::now(); }
    void stop() {
        const auto took = std::chrono::duration<double, std::micro>(Clock::now() - started_).count();
        samples_[count_ % samples_.size()] = took;
        ++count_;
    }

    // Records a frame measured elsewhere, in microseconds.
    void record_us(double took) {
        samples_[count_ % samples_.size()] = took;
        ++count_;
    }

    // The last stop()'s time, in seconds.
    double last_seconds() const { return count_ == 0 ? 0 : samples_[(count_ - 1) % samples_.size()] / 1e6; }

    // Microseconds below which `share` (0..1) of the recorded frames took.
    double percentile_us(double share) const {
        const std::size_t n = std::min(count_, samples_.size());
        if (n == 0) return 0;
        std::vector<double> sorted(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(n));
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(n - 1, static_cast<std::size_t>(static_cast<double>(n) * share))];
    }

    // Recorded frames that took longer than `us` microseconds.
    std::size_t count_over(double us) const {
        const std::size_t n = std::min(count_, samples_.size());
        return static_cast<std::size_t>(std::count_if(samples_.begin(),
                                                      samples_.begin() + static_cast<std::ptrdiff_t>(n),
                                                      [us](double t) { return t > us; }));
    }

    // Sets "median_us" and "p99_us" (frame times in microseconds) and their share of `budget_us`.
    void report(benchmark::State& state, double budget_us) const {
        const double median = percentile_us(0.5);
        const double p99 = percentile_us(0.99);
        state.counters["median_us"] = median;
        state.counters["p99_us"] = p99;
        state.counters["median_pct_budget"] = 100.0 * median / budget_us;
        state.counters["p99_pct_budget"] = 100.0 * p99 / budget_us;
    }

private:
    std::vector<double> samples_;
    std::size_t count_ = 0;
    typename Clock::time_point started_;
};

}  // namespace tapland_bench
