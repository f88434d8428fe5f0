// The shipped sea: its layers, its creatures big enough for small fingers, and its rocking.

#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "creatures/sea/sea_controller.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;

class SeaSceneTest : public ::testing::Test {
protected:
    // The 2400 by 1080 screen fixes the pixel limits used below, and the two frames after loading
    // run before any test looks at the scene.
    SeaSceneTest() : sim({.fps = 50, .screen = {2400, 1080}, .load_content = true}) {
        sim.load_scene("GameScene1");
        sim.advance_frames(2);
        sea = sim.engine().find("Sea")->get_component<tapland::SeaController>();
    }

    Simulation sim;
    // Points at a component owned by the scene inside sim, so it is usable only while GameScene1
    // stays loaded.
    tapland::SeaController* sea = nullptr;
};

TEST_F(SeaSceneTest, HasTheFourRockingPieces) {
    ASSERT_NE(sea, nullptr);
    for (const char* piece : {"seaBack", "seaFront", "seaBuoy", "ship"})
        EXPECT_NE(sea->transform().find(piece), nullptr) << piece;
    EXPECT_GT(sea->SwingTimeInMiliseconds, 0);
}

TEST_F(SeaSceneTest, CreaturesAreBigEnoughToTap) {
    const engine::Camera* camera = sim.engine().main_camera();
    ASSERT_NE(camera, nullptr);
    for (const char* name :
         {"seaDolphin", "SeaBall", "SeaBear", "SeaDuckSmall", "seaBuoy", "ShipLifebuoy", "SeaWhale",
          "SeaPemo", "SeaNemo", "SeaPuffer", "SeaTurtle", "SeaChest", "SeaAlgae", "SeaCrab"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* object = sim.engine().find(name);
        ASSERT_NE(object, nullptr);
        const auto* collider = object->get_component<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        const engine::Bounds2 b = collider->world_bounds();
        // World bounds go through the camera because the limits are in screen pixels, which is
        // what a finger covers.
        const engine::Vec3 low = camera->world_to_screen({b.min, 0});
        const engine::Vec3 high = camera->world_to_screen({b.max, 0});
        // The shorter side decides, so a collider of 400 by 150 pixels fails even though it is
        // wide.
        EXPECT_GE(std::min(high.x - low.x, high.y - low.y), 180);
        EXPECT_GE(low.x, 0);
        EXPECT_LE(high.x, 2400);
        EXPECT_GE(low.y, 0);
        EXPECT_LE(high.y, 1080);
    }
}

TEST_F(SeaSceneTest, OpenWaterRocksTheSeaButACreatureDoesNot) {
    sim.tap_object("seaDolphin");
    // The dolphin has to be tapped first: once open water has set the sea swinging, this check
    // could no longer tell which tap did it.
    EXPECT_FALSE(sea->IsSwinging());
    sim.tap({2300, 500});  // open water beyond the creatures at the wide screen's edge
    EXPECT_TRUE(sea->IsSwinging());
}

}  // namespace
