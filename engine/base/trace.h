#pragma once
// What happened, as JSON lines with engine time and frame: the headless runs' record and the tests' recorder.

#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vec.h"

namespace engine {

class Clock;

using TraceFields = nlohmann::ordered_json;

class Trace {
public:
    explicit Trace(const Clock& clock) : clock_(&clock) {}

    // Off by default; callers test enabled() before building fields, so play pays nothing.
    bool enabled() const { return !sinks_.empty(); }
    // Adds "t", "frame" and "kind" in front of the fields and hands the line to every sink.
    void record(std::string_view kind, TraceFields fields = TraceFields::object());
    // Returns an id for remove_sink.
    int add_sink(std::function<void(const TraceFields&)> sink);
    void remove_sink(int id);
    // Called whenever enabled() turns on or off, so observers are installed only while someone listens.
    void set_enabled_listener(std::function<void(bool)> listener) { enabled_listener_ = std::move(listener); }

private:
    const Clock* clock_;
    std::vector<std::pair<int, std::function<void(const TraceFields&)>>> sinks_;
    int next_id_ = 1;
    std::function<void(bool)> enabled_listener_;
};

// Trace values: world units rounded to 1e-4 and degrees to 1e-2, so lines stay short and repeat
// exactly; colours as "#rrggbbaa", as content writes them.
TraceFields trace_value(Vec2 v);
TraceFields trace_value(Vec3 v);
TraceFields trace_degrees(Vec3 v);
TraceFields trace_degrees(float v);
TraceFields trace_value(Color c);

}  // namespace engine
