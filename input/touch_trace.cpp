/*
 * Turns one raised touch callback into a "touch" trace record. RecordTouchTrace gathers the
 * finger's state, with PhaseName and Paths turning the phase and the hit ids into readable text.
 */
#include "input/touch_trace.h"

#include <vector>

#include "engine/base/trace.h"
#include "engine/content/content_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "input/touch_info.h"

namespace tapland {

namespace {

std::string_view PhaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "Began";
        case engine::TouchPhase::Moved:
            return "Moved";
        case engine::TouchPhase::Stationary:
            return "Stationary";
        case engine::TouchPhase::Ended:
            return "Ended";
        case engine::TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only for a value outside the enumerators. With no default case, compilers can warn
    // when a new phase is not handled.
    return "?";
}

engine::TraceFields Paths(const engine::ContentHost& engine, const std::vector<int>& ids) {
    engine::TraceFields paths = engine::TraceFields::array();
    for (int id : ids) {
        // Ids are resolved when the trace is written, and the start hits may date from an earlier
        // frame, so an object can be gone by now. The placeholder keeps one entry per id, in hit
        // order.
        const engine::SceneObject* object = engine.find_by_instance_id(id);
        paths.push_back(object ? object->path() : std::string("?"));
    }
    return paths;
}

}  // namespace

void RecordTouchTrace(engine::SceneHost& engine, std::string_view callback, const TouchInfo& touchInfo) {
    engine::TraceFields fields = engine::TraceFields::object();
    fields["callback"] = callback;
    fields["finger"] = touchInfo.FingerId();
    fields["phase"] = PhaseName(touchInfo.Phase);
    fields["swipe"] = touchInfo.IsSwipe;
    fields["direction"] = to_string(touchInfo.Direction);
    fields["start"] = Paths(engine::host_as<engine::ContentHost>(engine), touchInfo.StartInstancesIds);
    fields["end"] = Paths(engine::host_as<engine::ContentHost>(engine), touchInfo.EndInstancesIds);
    engine.trace().record("touch", std::move(fields));
}

}  // namespace tapland
