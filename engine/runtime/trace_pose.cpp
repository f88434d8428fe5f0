/*
 * Finds objects by name or path and writes their world pose to the trace. PoseSampler::sample does
 * this for a fixed list of names on every Nth frame and remembers which names ever matched, for
 * never_found to report afterwards.
 */
#include "engine/runtime/trace_pose.h"

#include "engine/graphics/particle_system.h"
#include "engine/physics/body_2d.h"
#include "engine/runtime/engine.h"

namespace engine {

SceneObject* find_any_object(const Engine& engine, std::string_view name_or_path) {
    if (SceneObject* active = engine.find(name_or_path)) return active;
    SceneObject* found = nullptr;
    // A slash makes the text a path, compared whole; otherwise only the object's own name counts.
    // The first match in the engine's order is kept.
    bool is_path = name_or_path.find('/') != std::string_view::npos;
    engine.for_each_object([&](SceneObject& o) {
        if (found) return;
        if (is_path ? o.path() == name_or_path : o.name() == name_or_path) found = &o;
    });
    return found;
}

void record_pose(Engine& engine, const SceneObject& object) {
    Trace& trace = engine.trace();
    if (!trace.enabled()) return;
    const Transform& t = object.transform();
    TraceFields line = {{"path", object.path()},
                        {"position", trace_value(t.position())},
                        {"rotation", trace_degrees(t.euler_degrees())},
                        {"scale", trace_value(t.world_scale())},
                        {"active", object.active_in_hierarchy()}};
    if (auto* body = object.get_component<Body2D>()) {
        line["velocity"] = trace_value(body->velocity());
        line["angular_velocity"] = trace_degrees(body->angular_velocity());
    }
    if (auto* particles = object.get_component<ParticleSystem>())
        line["particles"] = particles->particle_count();
    trace.record("pose", std::move(line));
}

// found_ takes its size from the member names_, as the parameter has been moved from by then. This
// relies on names_ being declared before found_. An interval below 1 becomes 1, so sample never
// divides by zero.
PoseSampler::PoseSampler(Engine& engine, std::vector<std::string> names, int every)
    : engine_(&engine),
      names_(std::move(names)),
      found_(names_.size(), false),
      every_(every < 1 ? 1 : every) {}

void PoseSampler::sample() {
    // With every_ at 3, frames 0, 3 and 6 are sampled.
    if (engine_->clock().frame() % every_ != 0) return;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // Looked up anew each time, because objects may appear, vanish or be renamed between
        // samples.
        SceneObject* o = find_any_object(*engine_, names_[i]);
        if (!o) continue;
        // Set before recording, so a name counts as found even while the trace is off.
        found_[i] = true;
        record_pose(*engine_, *o);
    }
}

std::vector<std::string> PoseSampler::never_found() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (!found_[i]) out.push_back(names_[i]);
    return out;
}

}  // namespace engine
