#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

#include "core/startup/camera_fit_script.h"
#include "core/startup/scene_selector_camera_fit.h"

#include "support/simulation.h"

namespace {

struct FitCase {
    const char* name;
    engine::Vec2 screen;
    float game_half_height;
    float selector_half_height;
};

TEST(DisplayFit, NarrowDisplaysSeeMoreOfTheSceneVertically) {
    const FitCase cases[] = {
        {"16:9", {1920, 1080}, 5, 6},
        {"4:3", {1024, 768}, 6, 7},
        {"exactly 3:2", {1500, 1000}, 5, 6},
        {"just below 3:2", {1499, 1000}, 6, 7},
        {"square", {1000, 1000}, 6, 7},
        // Taller than wide: the width a 16:9 screen shows (half heights 5 and 6 there) stays visible.
        {"portrait 9:16", {720, 1280}, 5 * 16.0f / 9 * 16 / 9, 6 * 16.0f / 9 * 16 / 9},
        {"portrait phone", {412, 915}, 5 * 16.0f / 9 * 915 / 412, 6 * 16.0f / 9 * 915 / 412},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        tapland::testing::Simulation sim({.screen = c.screen});
        engine::Camera& game = sim.make_object("Game").add_component<engine::Camera>();
        game.set_main(false);
        game.object().add_component<tapland::CameraFitScript>();
        engine::Camera& selector = sim.make_object("Selector").add_component<engine::Camera>();
        selector.set_main(false);
        selector.object().add_component<tapland::SceneSelectorCameraFit>();
        EXPECT_EQ(game.half_height(), 5) << "nothing changes before the first frame";
        sim.advance_frames(1);
        EXPECT_FLOAT_EQ(game.half_height(), c.game_half_height);
        EXPECT_FLOAT_EQ(selector.half_height(), c.selector_half_height);
        if (c.screen.y > c.screen.x) {
            engine::Bounds2 view = game.world_view();
            EXPECT_FLOAT_EQ(view.max.x - view.min.x, 2 * 5 * 16.0f / 9) << "the whole width of the play area";
            EXPECT_FLOAT_EQ(view.min.y, -6) << "the bottom edge a 4:3 screen shows; the extra height is sky";
        }
    }
}

TEST(DisplayFit, FollowsTheScreenFromItsFirstFrameOn) {
    tapland::testing::Simulation sim({.screen = {1920, 1080}});
    engine::Camera& camera = *sim.engine().find("Main Camera")->get_component<engine::Camera>();
    camera.object().add_component<tapland::CameraFitScript>();
    sim.advance_frames(1);
    EXPECT_EQ(camera.half_height(), 5);
    // A window put full screen on a 4:3 display: fitted before any frame runs, so the next frame drawn,
    // the lock's screen points and every tap already see the new fit.
    sim.engine().set_screen_size({1024, 768});
    EXPECT_EQ(camera.half_height(), 6);
    sim.engine().set_screen_size({1920, 1080});
    EXPECT_EQ(camera.half_height(), 5);
    // The phone turned upright and back.
    sim.engine().set_screen_size({1080, 1920});
    EXPECT_FLOAT_EQ(camera.half_height(), 5 * 16.0f / 9 * 16 / 9);
    sim.engine().set_screen_size({1920, 1080});
    EXPECT_EQ(camera.half_height(), 5);
    // A scene that sets its own half height afterwards keeps it.
    camera.set_half_height(4);
    sim.engine().set_screen_size({1024, 768});
    EXPECT_EQ(camera.half_height(), 4);
}

}  // namespace
