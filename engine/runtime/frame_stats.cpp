/*
 * Sums the time given to each frame stage and turns it, with heap allocation counts, into medians,
 * 99th percentiles and maxima. StageLaps passes durations to FrameStats::add, and end_frame closes
 * the sums and files each value twice: in a Histogram for the whole run and in a ring for the
 * recent frames. Nothing is gathered before start, so until then the figures read as zero.
 * write_report prints the whole-run side.
 */
#include "engine/runtime/frame_stats.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr std::uint64_t exact_below = 1024;
constexpr int sub_buckets = 64;
// Bucket index of a value: the value itself below 1024, then 64 buckets per power of two.
std::size_t bucket_of(std::uint64_t v) {
    // The shift leaves the top seven bits, a number from 64 to 127, so subtracting 64 gives the
    // place within the power of two. For 1500, e is 10 and shift 4; 1500 >> 4 is 93, sub is 29 and
    // the bucket is 1053.
    if (v < exact_below) return static_cast<std::size_t>(v);
    int e = std::bit_width(v) - 1;
    int shift = e - 6;
    auto sub = static_cast<std::size_t>((v >> shift) - sub_buckets);
    return exact_below + static_cast<std::size_t>(e - 10) * sub_buckets + sub;
}
// The middle of a bucket's range.
std::uint64_t value_of(std::size_t bucket) {
    if (bucket < exact_below) return bucket;
    std::size_t above = bucket - exact_below;
    int e = 10 + static_cast<int>(above / sub_buckets);
    // Undoes bucket_of: bucket 1053 has above 29 and e 10, so lower is 93 << 4 = 1488. The bucket
    // is 16 wide and its middle is 1496. The two functions must change together.
    std::uint64_t lower = (sub_buckets + above % sub_buckets) << (e - 6);
    return lower + ((std::uint64_t{1} << (e - 6)) >> 1);
}
// Exponents 10 to 63 make 54 powers of two, so the largest 64-bit value lands in the last bucket
// and add needs no range check.
constexpr std::size_t bucket_count = exact_below + 54 * sub_buckets;

std::uint64_t whole_micros(std::chrono::steady_clock::duration d) {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    // The cast drops the fraction of a microsecond. A negative duration counts as 0, since
    // converted to unsigned it would become a huge value.
    return us < 0 ? 0 : static_cast<std::uint64_t>(us);
}

}  // namespace

const char* frame_stage_name(FrameStage stage) {
    switch (stage) {
        case FrameStage::Input:
            return "input";
        case FrameStage::Physics:
            return "physics";
        case FrameStage::Logic:
            return "logic";
        case FrameStage::Animation:
            return "animation";
        case FrameStage::Drawing:
            return "drawing";
    }
    return "?";
}

Histogram::Histogram() : buckets_(bucket_count, 0) {}

void Histogram::add(std::uint64_t value) {
    ++buckets_[bucket_of(value)];
    ++count_;
    sum_ += value;
    max_ = std::max(max_, value);
}

std::uint64_t Histogram::quantile(double q) const {
    if (count_ == 0) return 0;
    // Nearest rank, counted from 1: with 10 values the median is rank 5 and the 99th percentile
    // rank 10. The clamp keeps the rank on an existing value.
    auto rank = static_cast<std::uint64_t>(std::ceil(q * static_cast<double>(count_)));
    rank = std::clamp<std::uint64_t>(rank, 1, count_);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        // A bucket's middle can lie above everything added: 1490 alone falls in the bucket with
        // middle 1496, and the min brings the answer back to 1490.
        if (seen >= rank) return std::min(value_of(i), max_);
    }
    return max_;
}

SeriesFigures Histogram::figures() const { return {quantile(0.5), quantile(0.99), max_}; }

void FrameStats::start(AllocationCount allocations) {
    // A second start changes nothing, not even the allocation counter.
    if (enabled_) return;
    enabled_ = true;
    allocations_ = allocations;
    series_.resize(frame_stage_count + 2);
    // Read after the resize above, so the histograms' own memory is not charged to the first
    // frame.
    if (allocations_) allocations_at_frame_start_ = allocations_();
}

void FrameStats::add(FrameStage stage, std::chrono::steady_clock::duration time) {
    // Adds up, so a stage lapped several times in one frame is counted once with its whole time.
    if (enabled_) current_[static_cast<std::size_t>(stage)] += time;
}

void FrameStats::end_frame() {
    if (!enabled_) return;
    std::uint64_t total = 0;
    // One slot serves the whole frame, so a given slot holds the same frame in each series that is
    // written.
    auto slot = static_cast<std::size_t>(recent_next_);
    for (std::size_t i = 0; i < current_.size(); ++i) {
        std::uint64_t us = whole_micros(current_[i]);
        series_[i].add(us);
        // The ring holds 32 bits and saturates, while the histogram gets the full value.
        recent_[i][slot] = static_cast<std::uint32_t>(std::min<std::uint64_t>(us, UINT32_MAX));
        // The frame is the sum of the cut-down stage times: stages of 1.9 and 2.9 microseconds
        // give 1 + 2 = 3. Time outside the stages is not in it.
        total += us;
        current_[i] = {};
    }
    series_[frame_stage_count].add(total);
    recent_[frame_stage_count][slot] = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX));
    if (allocations_) {
        std::uint64_t now = allocations_();
        std::uint64_t made = now - allocations_at_frame_start_;
        series_[frame_stage_count + 1].add(made);
        recent_[frame_stage_count + 1][slot] =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(made, UINT32_MAX));
        // What this bookkeeping itself allocates is not the next frame's.
        allocations_at_frame_start_ = allocations_();
    }
    ++frames_;
    recent_next_ = (recent_next_ + 1) % recent_frames;
    recent_count_ = std::min(recent_count_ + 1, recent_frames);
}

double FrameStats::mean_allocations() const {
    if (series_.empty() || frames_ == 0) return 0.0;
    // Uses the exact sum, so bucket rounding does not touch the mean.
    return static_cast<double>(series_[frame_stage_count + 1].sum()) / static_cast<double>(frames_);
}

SeriesFigures FrameStats::whole(int series) const {
    if (series_.empty()) return {};
    return series_[static_cast<std::size_t>(series)].figures();
}

SeriesFigures FrameStats::recent(int series) const {
    if (recent_count_ == 0) return {};
    // Sorted in a copy, because the ring itself must stay in frame order for end_frame to
    // overwrite the oldest value.
    std::array<std::uint32_t, recent_frames> values = recent_[static_cast<std::size_t>(series)];
    auto n = static_cast<std::size_t>(recent_count_);
    // The ring fills from slot 0, so until it wraps the values are its first n slots.
    std::sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
    auto rank = [&](double q) {
        // With all 120 slots filled, the 99th percentile is rank ceil(118.8) = 119, the second
        // largest value at index 118.
        auto r = static_cast<std::size_t>(std::ceil(q * static_cast<double>(n)));
        return values[std::clamp<std::size_t>(r, 1, n) - 1];
    };
    return {rank(0.5), rank(0.99), values[n - 1]};
}

void FrameStats::write_report(std::ostream& out) const {
    char line[96];
    out << "frame stages over " << frames() << " frames, in microseconds:\n";
    std::snprintf(line, sizeof line, "  %-10s %9s %9s %9s\n", "stage", "median", "p99", "max");
    out << line;
    auto row = [&](const char* name, SeriesFigures f) {
        std::snprintf(line, sizeof line, "  %-10s %9llu %9llu %9llu\n", name,
                      static_cast<unsigned long long>(f.median), static_cast<unsigned long long>(f.p99),
                      static_cast<unsigned long long>(f.max));
        out << line;
    };
    for (int i = 0; i < frame_stage_count; ++i)
        row(frame_stage_name(static_cast<FrameStage>(i)), stage(static_cast<FrameStage>(i)));
    row("frame", frame());
    if (!allocations_) {
        out << "heap allocations per frame: not counted by this program\n";
        return;
    }
    SeriesFigures a = allocations();
    std::snprintf(line, sizeof line,
                  "heap allocations per frame: mean %.2f, median %llu, p99 %llu, max %llu\n",
                  mean_allocations(), static_cast<unsigned long long>(a.median),
                  static_cast<unsigned long long>(a.p99), static_cast<unsigned long long>(a.max));
    out << line;
}

// Whether to time is settled here: laps made while the stats are off stay silent even if the stats
// start later.
StageLaps::StageLaps(FrameStats& stats) : stats_(stats.enabled() ? &stats : nullptr) {
    if (stats_) last_ = std::chrono::steady_clock::now();
}

void StageLaps::lap(FrameStage stage) {
    if (!stats_) return;
    // One clock reading ends this stage and begins the next, so no time falls between laps.
    auto now = std::chrono::steady_clock::now();
    stats_->add(stage, now - last_);
    last_ = now;
}

}  // namespace engine
