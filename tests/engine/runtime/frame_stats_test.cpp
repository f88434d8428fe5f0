/*
 * Checks the figures behind the frame timing report: first the histogram's precision and ranks,
 * then how FrameStats gathers stage times into frames. A FrameStats ignores input until start is
 * called; after that, add collects time per stage and end_frame closes the frame. Allocations come
 * from a counter function handed to start, and each frame is charged with the growth since the
 * previous frame end.
 */
#include "engine/runtime/frame_stats.h"

#include <chrono>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::FrameStage;
using engine::FrameStats;
using std::chrono::microseconds;

TEST(Histogram, IsExactBelow1024AndWithinOneSixtyFourthAbove) {
    struct Case {
        std::uint64_t value;
        std::uint64_t tolerance;
    };
    // The allowed error is the value divided by 64 in whole numbers: 16 for 1024 and 78 for 5000.
    // Below 1024 it is zero.
    const Case cases[] = {
        {0, 0}, {1, 0}, {1023, 0}, {1024, 16}, {5'000, 5'000 / 64}, {123'456'789, 123'456'789 / 64}};
    for (const auto& c : cases) {
        engine::Histogram h;
        h.add(c.value);
        h.add(c.value);
        engine::SeriesFigures f = h.figures();
        EXPECT_NEAR(static_cast<double>(f.median), static_cast<double>(c.value),
                    static_cast<double>(c.tolerance))
            << c.value;
        // The maximum has no tolerance at any size, unlike the median.
        EXPECT_EQ(f.max, c.value);
    }
}

TEST(Histogram, MedianAndP99AreNearestRanks) {
    engine::Histogram h;
    for (std::uint64_t v = 1; v <= 200; ++v) h.add(v);
    // The values equal their ranks, so the figures can be read off: the median is rank 100 of 200,
    // and p99 is rank 0.99 * 200 = 198.
    engine::SeriesFigures f = h.figures();
    EXPECT_EQ(f.median, 100u);
    EXPECT_EQ(f.p99, 198u);
    EXPECT_EQ(f.max, 200u);
}

// At namespace scope so the counter function below can read it without capturing anything.
std::uint64_t fake_allocations = 0;

TEST(FrameStats, StagesAddUpPerFrameAndAllocationsAreCountedBetweenFrameEnds) {
    FrameStats stats;
    stats.add(FrameStage::Logic, microseconds(500));
    stats.end_frame();
    EXPECT_EQ(stats.frames(), 0u) << "off until started";

    // Starts above zero to show that only growth counts, not the counter's absolute value.
    fake_allocations = 100;
    stats.start([] { return fake_allocations; });
    for (int frame = 0; frame < 4; ++frame) {
        stats.add(FrameStage::Input, microseconds(10));
        // With the extra 5 below, logic takes 105, 205, 305 and 405. The nearest-rank median of
        // four values is the second, 205, and the longest frame is 405 + 10 = 415.
        stats.add(FrameStage::Logic, microseconds(100 * (frame + 1)));
        stats.add(FrameStage::Logic, microseconds(5));
        fake_allocations += static_cast<std::uint64_t>(frame);  // 0, 1, 2, 3 allocations
        stats.end_frame();
    }
    EXPECT_EQ(stats.frames(), 4u);
    EXPECT_EQ(stats.stage(FrameStage::Input).max, 10u);
    EXPECT_EQ(stats.stage(FrameStage::Logic).median, 205u);
    EXPECT_EQ(stats.stage(FrameStage::Logic).max, 405u);
    EXPECT_EQ(stats.stage(FrameStage::Physics).max, 0u);
    EXPECT_EQ(stats.frame().max, 415u);
    EXPECT_EQ(stats.allocations().max, 3u);
    // The frames allocate 0, 1, 2 and 3 times, so the mean is 6 / 4.
    EXPECT_DOUBLE_EQ(stats.mean_allocations(), 1.5);
    EXPECT_EQ(stats.recent_stage(FrameStage::Logic).median, 205u);
    EXPECT_EQ(stats.recent_allocations().max, 3u);

    std::ostringstream report;
    stats.write_report(report);
    for (const char* part : {"over 4 frames", "input", "physics", "logic", "animation", "drawing", "frame",
                             "heap allocations per frame: mean 1.50, median 1, p99 3, max 3"})
        EXPECT_NE(report.str().find(part), std::string::npos) << part << "\n" << report.str();
}

TEST(FrameStats, RecentFiguresCoverOnlyTheLastFrames) {
    FrameStats stats;
    // Without a counter function the timings still work, and the report says that allocations were
    // not counted.
    stats.start(nullptr);
    for (int i = 0; i < FrameStats::recent_frames; ++i) {
        stats.add(FrameStage::Drawing, microseconds(1000));
        stats.end_frame();
    }
    // A second full round pushes every slow frame out of the recent window. The overall figures
    // still remember them, so the two maxima differ.
    for (int i = 0; i < FrameStats::recent_frames; ++i) {
        stats.add(FrameStage::Drawing, microseconds(10));
        stats.end_frame();
    }
    EXPECT_EQ(stats.recent_stage(FrameStage::Drawing).max, 10u);
    EXPECT_EQ(stats.stage(FrameStage::Drawing).max, 1000u);
    EXPECT_FALSE(stats.counts_allocations());
    std::ostringstream report;
    stats.write_report(report);
    EXPECT_NE(report.str().find("not counted"), std::string::npos) << report.str();
}

}  // namespace
