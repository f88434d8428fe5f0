// A toddler's finger needs a target about 72 dp across: on a 2400x1080 phone (about 400 dpi) that is
// 180 pixels. Every creature of the shipped scenes, and the bubble it talks with, is at least that,
// whatever the size of its picture.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "scenery/fruit/falling_fruit_controller.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

constexpr float kFingerPixels = 180;

bool UnderLock(const engine::SceneObject& o) {
    // The lock is for adults and small on purpose.
    for (const engine::SceneObject* at = &o; at; at = at->parent())
        if (at->name() == "LockButton") return true;
    return false;
}

class TapTargets : public ::testing::TestWithParam<const char*> {};

TEST_P(TapTargets, EveryCreatureIsAFingerAcross) {
    Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
    sim.load_scene(GetParam());
    sim.advance_frames(2);
    const engine::Camera* camera = sim.engine().main_camera();
    ASSERT_NE(camera, nullptr);
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        const auto* collider = o.get_component<engine::Collider>();
        // A bare collider with nothing else on it is a floor or a wall, not a target.
        const bool boundary = o.components().size() == 1 && o.children().empty();
        // Fruit is no creature: it is as big as its picture on the tree (the plain kind hangs solid, so
        // that a falling fruit knocks it down; the Local kind hangs as a trigger and is not seen here).
        const bool fruit = o.get_component<tapland::FallingFruitController>() != nullptr;
        if (!collider || collider->is_trigger() || boundary || fruit || UnderLock(o)) return;
        const engine::Bounds2 world = collider->world_bounds();
        const engine::Vec3 lo = camera->world_to_screen({world.min.x, world.min.y, 0});
        const engine::Vec3 hi = camera->world_to_screen({world.max.x, world.max.y, 0});
        const float across = std::min(hi.x - lo.x, hi.y - lo.y);
        EXPECT_GE(across, kFingerPixels) << o.path() << " is " << across << " px across";
    });
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, TapTargets,
                         ::testing::Values("Menu", "SceneSelector", "GameScene1", "GameScene2", "GameScene3",
                                           "GameScene4", "GameScene5", "GameScene6", "Sandbox"));

}  // namespace
