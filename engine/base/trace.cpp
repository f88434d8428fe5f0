/*
 * Builds each trace line once as ordered JSON and passes that same line to the sinks in the order
 * they were added. Adding the first sink or removing the last one tells the enabled listener. The
 * value helpers turn vectors, angles and colours into JSON that callers can put in the fields.
 */
#include "engine/base/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/clock.h"

namespace engine {

void Trace::record(std::string_view kind, TraceFields fields) {
    if (sinks_.empty()) return;
    TraceFields line = TraceFields::object();
    // Engine seconds rounded to milliseconds, kept as a number.
    line["t"] = std::round(clock_->now_seconds() * 1000.0) / 1000.0;
    line["frame"] = clock_->frame();
    line["kind"] = kind;
    // A field named "t", "frame" or "kind" replaces the value set above but keeps its place in
    // front.
    for (auto& [k, v] : fields.items()) line[k] = v;
    // A sink may remove itself while handling the line.
    auto sinks = sinks_;
    for (auto& [id, sink] : sinks) sink(line);
}

int Trace::add_sink(std::function<void(const TraceFields&)> sink) {
    bool was = enabled();
    sinks_.emplace_back(next_id_, std::move(sink));
    // Runs after the sink is stored, so enabled() already reads true inside the listener.
    if (!was && enabled_listener_) enabled_listener_(true);
    return next_id_++;
}

void Trace::remove_sink(int id) {
    bool was = enabled();
    std::erase_if(sinks_, [id](auto& s) { return s.first == id; });
    // An unknown id, or one of several sinks, leaves the state unchanged and the listener
    // uncalled.
    if (was && !enabled() && enabled_listener_) enabled_listener_(false);
}

namespace {

// Divides by the scale, so 0.3 comes out as 0.3 rather than 0.30000000000000004.
double rounded(float v, double scale) {
    double r = std::round(static_cast<double>(v) * scale) / scale;
    // No "-0" in the lines.
    return r == 0 ? 0.0 : r;
}

}  // namespace

TraceFields trace_value(Vec2 v) { return TraceFields::array({rounded(v.x, 1e4), rounded(v.y, 1e4)}); }

TraceFields trace_value(Vec3 v) {
    return TraceFields::array({rounded(v.x, 1e4), rounded(v.y, 1e4), rounded(v.z, 1e4)});
}

TraceFields trace_degrees(Vec3 v) {
    return TraceFields::array({rounded(v.x, 1e2), rounded(v.y, 1e2), rounded(v.z, 1e2)});
}

TraceFields trace_degrees(float v) { return rounded(v, 1e2); }

TraceFields trace_value(Color c) {
    auto byte = [](float f) {
        // Clamping keeps each channel to two hex digits; 0.5 gives 127.5, rounded to 128, "80".
        return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

}  // namespace engine
