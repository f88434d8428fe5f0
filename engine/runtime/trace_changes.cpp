/*
 * Turns scene notifications into trace lines. Each observer method first returns if the engine is
 * building content or the trace is off, so no path or field is put together for nothing.
 * component_changed then picks the line's kind by the component's dynamic type, and the helpers
 * above it fill in the fields.
 */
#include "engine/runtime/trace_changes.h"

#include <string>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {

TraceFields particles_line(const ParticleSystem& p, std::string_view change) {
    return {{"path", p.object().path()}, {"op", change},
            {"material", p.material()},  {"playing", p.is_playing()},
            {"paused", p.is_paused()},   {"particles", p.particle_count()}};
}

TraceFields render_line(const Renderer& r, std::string_view change) {
    std::string_view op = change;
    // The change only says that the flag was switched. Component::set_enabled stores the new flag
    // before notifying, so reading it here gives the direction.
    if (change == "enabled") op = r.enabled() ? "on" : "off";
    TraceFields line = {
        {"path", r.object().path()}, {"component", r.type_name()}, {"op", op}, {"enabled", r.enabled()}};
    // Sprite and mesh renderers add their picture and colour, and only sprites have a flip. Other
    // renderers keep the four common fields.
    if (auto* s = dynamic_cast<const SpriteRenderer*>(&r)) {
        line["sprite"] = s->sprite().name;
        line["color"] = trace_value(s->color());
        line["flip"] = {s->flip_x(), s->flip_y()};
    } else if (auto* m = dynamic_cast<const MeshRenderer*>(&r)) {
        line["sprite"] = m->sprite().name;
        line["color"] = trace_value(m->color());
    }
    return line;
}

}  // namespace

void TraceChanges::active_changed(const SceneObject& object) {
    Trace& trace = engine_->trace();
    if (engine_->building() || !trace.enabled()) return;
    trace.record("active", {{"path", object.path()},
                            {"active", object.active_self()},
                            {"in_hierarchy", object.active_in_hierarchy()}});
}

void TraceChanges::renamed(const SceneObject& object, std::string_view old_name) {
    Trace& trace = engine_->trace();
    if (engine_->building() || !trace.enabled()) return;
    std::string path = object.path();
    // The path already ends in the new name, so that tail is cut off and the old name put in its
    // place. For "Room/Lamp" renamed from "Light", 9 - 4 = 5 characters remain, "Room/", and from
    // becomes "Room/Light".
    std::string from = path.substr(0, path.size() - object.name().size()) + std::string(old_name);
    trace.record("object", {{"op", "rename"}, {"path", path}, {"from", from}});
}

void TraceChanges::component_changed(const Component& component, std::string_view change) {
    Trace& trace = engine_->trace();
    if (engine_->building() || !trace.enabled()) return;
    // A particle system is a renderer too: switching it on or off is a render line, the rest its own.
    if (auto* p = dynamic_cast<const ParticleSystem*>(&component); p && change != "enabled")
        trace.record("particles", particles_line(*p, change));
    else if (auto* r = dynamic_cast<const Renderer*>(&component))
        trace.record("render", render_line(*r, change));
}

}  // namespace engine
