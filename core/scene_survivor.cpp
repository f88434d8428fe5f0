/*
 * Both calls take a service and the components it depends on: one hands them to the engine to
 * outlive scene loads, the other destroys a duplicate, taking the whole object only when nothing
 * else lives on it.
 */
#include "core/scene_survivor.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

void SceneSurvivor::Keep(engine::Component& service, std::span<engine::Component* const> parts) {
    service.engine().keep_across_loads(service, parts);
}

void SceneSurvivor::StandDown(engine::Component& copy, std::span<engine::Component* const> parts) {
    engine::Engine& engine = copy.engine();
    engine::SceneObject& object = copy.object();
    auto leaving = [&](const engine::Component* c) {
        return c == &copy || std::find(parts.begin(), parts.end(), c) != parts.end();
    };
    // A single child object is enough to keep the object.
    bool othersStay = !object.children().empty();
    for (const auto& c : object.components())
        if (!c->destroyed() && !leaving(c.get())) othersStay = true;
    if (!othersStay) {
        engine.destroy(object);
        return;
    }
    engine.destroy(copy);
    // Entries that are null or sit on another object are left alone.
    for (engine::Component* part : parts)
        if (part && &part->object() == &object) engine.destroy(*part);
}
