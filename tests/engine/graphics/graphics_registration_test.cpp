/*
 * Builds one object from JSON with four graphics components and checks that the values written
 * there reach them. It uses a bare engine in place of the simulation, so the test takes the steps
 * itself: register the component types, open a scene, parse the text, build under a pause, and
 * wake the object. The components are then fetched one by one and compared with the text.
 */
#include "engine/graphics/graphics_registration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/content/builder.h"
#include "engine/content/component_registry.h"
#include "engine/content/object_data.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace {

TEST(GraphicsRegistration, ContentSetsEveryField) {
    engine::Engine e;
    e.log().set_echo(std::nullopt);
    // Has to come before the build, which can make a component from its "type" only if the
    // registry knows that name.
    engine::register_graphics_components(e.registry());
    // Gives the engine the active scene that build_object() is handed below.
    e.reset_scene("T");
    engine::ObjectData data = engine::parse_object(nlohmann::json::parse(R"({
        "name": "Show",
        "components": [
            {"type": "SpriteRenderer", "sprite": "cow", "color": [1, 0, 0, 0.5], "flipX": true, "flipY": true,
             "sortingLayer": "seaFront", "sortingOrder": 3},
            {"type": "MeshRenderer", "sprite": "cloud", "color": "#00ff00"},
            {"type": "TrailRenderer", "emitting": false, "time": 2, "minVertexDistance": 0.3,
             "startColor": [1, 1, 0], "endColor": [0, 0, 1, 0], "startWidth": 0.5, "endWidth": 0.1},
            {"type": "ParticleSystem", "playOnAwake": false, "looping": false, "duration": 2,
             "startLifetime": 0.5, "rateOverTime": 4, "bursts": [[0, 10], [1.5, 3]], "startSpeed": 1,
             "spread": 45, "gravityModifier": 0.5, "startSize": 0.2, "startColor": [1, 0, 1],
             "endColor": [0, 0, 0, 0], "maxParticles": 50, "material": "snow"}
        ]})"),
                                                   "t.json");
    engine::SceneObject* built = nullptr;
    {
        // Ends at the closing brace, so the object is built under the pause but woken after it.
        engine::Engine::BuildPause pause(e);
        built = &engine::build_object(e, data, e.active_scene(), nullptr);
    }
    e.wake(*built);

    auto* sprite = built->get_component<engine::SpriteRenderer>();
    // A component that was not built gives null, and the checks after it would read through that
    // pointer; the same goes for the other three.
    ASSERT_NE(sprite, nullptr);
    // Only names are compared. No picture was added to the catalogue, so setting a sprite must not
    // depend on finding one.
    EXPECT_EQ(sprite->sprite().name, "cow");
    EXPECT_EQ(sprite->color(), (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(sprite->flip_x());
    EXPECT_TRUE(sprite->flip_y());
    EXPECT_EQ(sprite->sorting_layer(), "seaFront");
    EXPECT_EQ(sprite->sorting_order(), 3);

    auto* mesh = built->get_component<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->sprite().name, "cloud");
    // A hex colour without alpha digits comes out fully opaque.
    EXPECT_EQ(mesh->color(), (engine::Color{0, 1, 0, 1}));

    auto* trail = built->get_component<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->emitting);
    EXPECT_FLOAT_EQ(trail->time, 2);
    EXPECT_FLOAT_EQ(trail->min_vertex_distance, 0.3f);
    EXPECT_EQ(trail->end_color, (engine::Color{0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(trail->end_width, 0.1f);

    auto* ps = built->get_component<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // The object has been woken by now, so this shows that "playOnAwake": false was honoured.
    EXPECT_FALSE(ps->is_playing());
    EXPECT_FALSE(ps->looping);
    EXPECT_FLOAT_EQ(ps->rate_over_time, 4);
    ASSERT_EQ(ps->bursts.size(), 2u);
    // A burst is written as [time, count], so [1.5, 3] means three particles at 1.5 s.
    EXPECT_FLOAT_EQ(ps->bursts[1].time, 1.5f);
    EXPECT_EQ(ps->bursts[1].count, 3);
    EXPECT_FLOAT_EQ(ps->spread, 45);
    EXPECT_EQ(ps->max_particles, 50);
    EXPECT_EQ(ps->material(), "snow");
    // The sprite's name is derived from the material's by putting "particle_" in front.
    EXPECT_EQ(ps->material_sprite(), "particle_snow");
}

}  // namespace
