/*
 * Lets one service outlive its scene and clears away later copies, choosing between removing the
 * whole object and removing single components.
 */
#include "core/scene_survivor.h"

#include <algorithm>

#include "engine/content/content_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

void SceneSurvivor::Keep(engine::Component& service, std::span<engine::Component* const> parts) {
    engine::content_host(service).keep_across_loads(service, parts);
}

void SceneSurvivor::StandDown(engine::Component& copy, std::span<engine::Component* const> parts) {
    engine::SceneHost& engine = copy.host();
    engine::SceneObject& object = copy.object();
    auto leaving = [&](const engine::Component* c) {
        return c == &copy || std::find(parts.begin(), parts.end(), c) != parts.end();
    };
    // A child object alone is enough to keep the object.
    bool othersStay = !object.children().empty();
    // Components already destroyed do not count as staying.
    for (const auto& c : object.components())
        if (!c->destroyed() && !leaving(c.get())) othersStay = true;
    if (!othersStay) {
        engine.destroy(object);
        return;
    }
    engine.destroy(copy);
    // Null entries are skipped, and a part on another object is left alone.
    for (engine::Component* part : parts)
        if (part && &part->object() == &object) engine.destroy(*part);
}
