/*
 * Writes one JSON object per scene object, each on its own line, so a reader can take the output
 * line by line. list_objects walks the engine's objects and builds the line. bounds_of joins the
 * boxes of one kind of component, once for renderers and once for colliders, and bounds_json gives
 * both the same shape.
 */
#include "app/object_listing.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/scripted_input.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"

namespace tapland {

namespace {

// The box around the bounds of the object's own components of type T; none without one.
template <class T>
std::optional<engine::Bounds2> bounds_of(const engine::SceneObject& o) {
    // Stays empty until the first match, so an object without such a component gives no box rather
    // than one at the origin. Boxes (0,0)-(2,1) and (1,-1)-(3,1) join to (0,-1)-(3,1).
    std::optional<engine::Bounds2> box;
    for (auto& c : o.components()) {
        auto* t = dynamic_cast<const T*>(c.get());
        // The cast is null for components of other types. Destroyed ones can still be in the list
        // and must not widen the box.
        if (!t || c->destroyed()) continue;
        engine::Bounds2 b = t->world_bounds();
        if (!box) {
            box = b;
            continue;
        }
        box->min = {std::min(box->min.x, b.min.x), std::min(box->min.y, b.min.y)};
        box->max = {std::max(box->max.x, b.max.x), std::max(box->max.y, b.max.y)};
    }
    return box;
}

nlohmann::ordered_json bounds_json(const engine::Bounds2& b) {
    return {{"min", engine::trace_value(b.min)}, {"max", engine::trace_value(b.max)}};
}

}  // namespace

void list_objects(engine::Engine& engine, std::ostream& out) {
    engine.for_each_object([&](engine::SceneObject& o) {
        // The ordered type keeps keys in the order they are added here, so that order is part of
        // the output.
        nlohmann::ordered_json line;
        line["path"] = o.path();
        line["active"] = o.active_in_hierarchy();
        line["tag"] = o.tag();
        auto components = nlohmann::ordered_json::array();
        for (auto& c : o.components()) components.push_back(c->type_name());
        line["components"] = components;
        const engine::Transform& t = o.transform();
        line["position"] = engine::trace_value(t.position());
        line["rotation"] = engine::trace_degrees(t.euler_degrees());
        line["scale"] = engine::trace_value(t.world_scale());
        // Missing bounds leave the key out instead of writing null; readers must test for it.
        if (auto b = bounds_of<engine::Renderer>(o)) line["bounds"] = bounds_json(*b);
        if (auto b = bounds_of<engine::Collider>(o)) line["collider_bounds"] = bounds_json(*b);
        // Where a scripted tap on it lands (screen pixels, y up), so outside drivers can tap it too.
        if (auto point = engine::screen_point_of_object(engine, o.path()))
            line["screen"] = {point->x, point->y};
        // Without an indent argument dump puts no line breaks in its output, which keeps one
        // object to one line. It throws on a string that is not valid UTF-8.
        out << line.dump() << '\n';
    });
}

}  // namespace tapland
