/*
 * Turns each frame's duration into a smoothed rate and writes it to a UI text, or writes a fuller
 * table when stage figures are wanted. on_frame updates the average first, then either leaves the
 * text to ShowStages, at most once per StagesRefresh, or writes the bare number when it has
 * changed. Both ways keep _shownFps current, and ShowStages reads it for its heading.
 */
#include "core/startup/performance_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/clock.h"
#include "engine/runtime/frame_stats_host.h"
#include "engine/scene/scene_host.h"

namespace tapland {

namespace {

// Far above any display's rate; keeps a near-zero frame time from overflowing the int.
constexpr float MaxShownFps = 1'000'000.0f;

}  // namespace

void PerformanceController::on_frame() {
    _deltaTime += (host().clock().delta_seconds() - _deltaTime) * 0.1f;
    // Written as a negation so that NaN is caught as well as zero, which would otherwise be
    // divided by below.
    if (!(_deltaTime > 0)) return;
    // An average of 0.0167 s gives 59.9, shown as 60. The cap comes before the cast because a
    // float beyond int's range has no defined conversion.
    int fps = static_cast<int>(std::min(std::ceil(1.0f / _deltaTime), MaxShownFps));
    engine::UiText* text = FpsText.get();
    // Frame stats belong to the runtime's frame loop itself, which no floor's host covers.
    if (ShowFrameStages && engine::frame_stats(*this).enabled()) {
        _shownFps = fps;
        if (text && host().clock().now() - _stagesShownAt >= StagesRefresh) ShowStages(*text);
        return;
    }
    if (fps == _shownFps) return;
    _shownFps = fps;
    if (text) text->set_text(std::to_string(fps));
}

void PerformanceController::ShowStages(engine::UiText& text) {
    _stagesShownAt = host().clock().now();
    const engine::FrameStats& stats = engine::frame_stats(*this);
    std::string out = std::to_string(_shownFps) + " fps, median / p99 \u00b5s\n";
    char line[64];
    auto row = [&](const char* name, engine::SeriesFigures f) {
        std::snprintf(line, sizeof line, "%s %llu / %llu\n", name, static_cast<unsigned long long>(f.median),
                      static_cast<unsigned long long>(f.p99));
        out += line;
    };
    for (int i = 0; i < engine::frame_stage_count; ++i) {
        auto stage = static_cast<engine::FrameStage>(i);
        row(engine::frame_stage_name(stage), stats.recent_stage(stage));
    }
    row("frame", stats.recent_frame());
    if (stats.counts_allocations()) {
        engine::SeriesFigures a = stats.recent_allocations();
        std::snprintf(line, sizeof line, "allocations %llu / %llu per frame",
                      static_cast<unsigned long long>(a.median), static_cast<unsigned long long>(a.p99));
        out += line;
    } else {
        // Without an allocations row the text would end in the newline of the frame row.
        out.pop_back();
    }
    text.set_text(std::move(out));
}

}  // namespace tapland
