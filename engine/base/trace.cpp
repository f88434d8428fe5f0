#include "engine/base/trace.h"

#include <cmath>

#include "engine/base/clock.h"

namespace engine {

void Trace::record(std::string_view kind, TraceFields fields) {
    if (sinks_.empty()) return;
    TraceFields line = TraceFields::object();
    // Engine seconds rounded to milliseconds, kept as a number.
    line["t"] = std::round(clock_->now_seconds() * 1000.0) / 1000.0;
    line["frame"] = clock_->frame();
    line["kind"] = kind;
    for (auto& [k, v] : fields.items()) line[k] = v;
    // A sink may remove itself while handling the line.
    auto sinks = sinks_;
    for (auto& [id, sink] : sinks) sink(line);
}

int Trace::add_sink(std::function<void(const TraceFields&)> sink) {
    sinks_.emplace_back(next_id_, std::move(sink));
    return next_id_++;
}

void Trace::remove_sink(int id) {
    std::erase_if(sinks_, [id](auto& s) { return s.first == id; });
}

}  // namespace engine
