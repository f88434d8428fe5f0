/*
 * Checks a component that stands its object at a set inset from one edge of the camera's view and
 * shows the object's child only where the view reaches far enough from its centre. `FittedCamera`
 * adds the script that sizes the view by the screen's aspect, `Anchor` builds a holder with the
 * component and a prop as its child, and frames then run before anything is read. The holder stays
 * active while the prop is hidden.
 */
#include "kit/layout/view_edge_anchor.h"

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/startup/camera_fit_script.h"

#include "support/simulation.h"

namespace {

struct Anchored {
    engine::SceneObject& holder;
    engine::SceneObject& prop;
};

Anchored Anchor(tapland::testing::Simulation& sim, tapland::ViewEdge edge, float inset, float min_room) {
    const std::string name = std::to_string(static_cast<int>(edge));
    engine::SceneObject& holder = sim.make_object("Holder-" + name);
    // Neither coordinate is zero, so a test can tell the one that is kept from one reset to the
    // origin.
    holder.transform().set_position({0.5f, -3.0f, 0});
    auto& anchor = holder.add_component<tapland::ViewEdgeAnchor>();
    anchor.edge = edge;
    anchor.inset = inset;
    anchor.minRoom = min_room;
    engine::SceneObject& prop = sim.make_object("Prop-" + name, {}, &holder.transform());
    return {holder, prop};
}

// The game's camera: half height 6 below an aspect of 1.5, 5 from it on.
engine::Camera& FittedCamera(tapland::testing::Simulation& sim) {
    engine::Camera& camera = *sim.engine().find("Main Camera")->get_component<engine::Camera>();
    camera.object().add_component<tapland::CameraFitScript>();
    return camera;
}

TEST(ViewEdgeAnchor, StandsInsetFromItsEdgeOnlyWhereTheScreenHasRoom) {
    struct Case {
        const char* name;
        engine::Vec2 screen;
        bool sides_shown;   // left and right need 9.5 units from the centre
        bool ground_shown;  // bottom needs 5.5
    };
    // At 20:9 the half width is 5 * 2400 / 1080, about 11.1, enough for 9.5, while the half height
    // of 5 falls short of 5.5. At 4:3 the half height is 6, so the bottom has room, but the half
    // width is only 8.
    const Case cases[] = {
        {"20:9 phone", {2400, 1080}, true, false},
        {"21:9 phone", {2520, 1080}, true, false},
        {"16:9", {1920, 1080}, false, false},
        {"4:3 tablet", {2048, 1536}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tapland::testing::Simulation sim({.screen = c.screen});
        engine::Camera& camera = FittedCamera(sim);
        Anchored left = Anchor(sim, tapland::ViewEdge::Left, 1.5f, 9.5f);
        Anchored right = Anchor(sim, tapland::ViewEdge::Right, 2.0f, 9.5f);
        Anchored bottom = Anchor(sim, tapland::ViewEdge::Bottom, 0.75f, 5.5f);
        sim.advance_frames(2);
        // The expected places are worked out from the view the camera really has, not from fixed
        // numbers for each screen.
        const engine::Bounds2 view = camera.world_view();
        EXPECT_EQ(left.prop.active_in_hierarchy(), c.sides_shown);
        EXPECT_EQ(right.prop.active_in_hierarchy(), c.sides_shown);
        EXPECT_EQ(bottom.prop.active_in_hierarchy(), c.ground_shown);
        if (c.sides_shown) {
            EXPECT_FLOAT_EQ(left.holder.transform().position().x, view.min.x + 1.5f);
            EXPECT_FLOAT_EQ(right.holder.transform().position().x, view.max.x - 2.0f);
            EXPECT_FLOAT_EQ(left.holder.transform().position().y, -3.0f) << "the other coordinate is kept";
        }
        if (c.ground_shown) {
            EXPECT_FLOAT_EQ(bottom.holder.transform().position().y, view.min.y + 0.75f);
            EXPECT_FLOAT_EQ(bottom.holder.transform().position().x, 0.5f);
        }
        EXPECT_TRUE(left.holder.active_in_hierarchy()) << "the holder itself stays, to watch the view";
    }
}

TEST(ViewEdgeAnchor, FollowsTheScreenWhenItChanges) {
    tapland::testing::Simulation sim({.screen = {1920, 1080}});
    engine::Camera& camera = FittedCamera(sim);
    Anchored right = Anchor(sim, tapland::ViewEdge::Right, 1.0f, 9.5f);
    sim.advance_frames(2);
    EXPECT_FALSE(right.prop.active_in_hierarchy());
    // The browser's page widened to a 20:9 phone's shape.
    sim.engine().set_screen_size({2400, 1080});
    sim.advance_frames(1);
    EXPECT_TRUE(right.prop.active_in_hierarchy());
    EXPECT_FLOAT_EQ(right.holder.transform().position().x, camera.world_view().max.x - 1.0f);
    // At 4:3 the half width drops from about 11.1 to 8, so a prop already shown has to hide again.
    sim.engine().set_screen_size({2048, 1536});
    sim.advance_frames(1);
    EXPECT_FALSE(right.prop.active_in_hierarchy());
}

}  // namespace
