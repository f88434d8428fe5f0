/*
 * Checks how transforms combine through parents: world poses, reparenting, ids and lookups by
 * path. Expected values are worked out by hand from small scenes, and positions are compared with
 * a tolerance because they pass through rotations in floating point.
 */
#include <set>

#include <gtest/gtest.h>

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;

void expect_near(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseComposesParentRotationAndScale) {
    Simulation sim;
    auto& parent = sim.make_object("P", {10, 0, 0});
    parent.transform().set_local_euler_degrees({0, 0, 90});
    parent.transform().set_local_scale({2, 2, 1});
    auto& child = sim.make_object("C", {}, &parent.transform());
    child.transform().set_local_position({1, 0, 0});
    // Scale comes first, then rotation, then the parent's position: (1, 0) becomes (2, 0), then
    // (0, 2), then (10, 2).
    expect_near(child.transform().position(), {10, 2, 0});
    EXPECT_NEAR(child.transform().euler_degrees().z, 90, 1e-3f);
    // Setting a world position has to be turned back into a local one: (4, 4) less (10, 0) is (-6,
    // 4), which unrotated is (4, 6) and unscaled (2, 3).
    child.transform().set_position({4, 4, 0});
    expect_near(child.transform().position(), {4, 4, 0});
    expect_near(parent.transform().inverse_transform_point(child.transform().position()),
                child.transform().local_position());
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    Simulation sim;
    auto& a = sim.make_object("A", {3, 4, 0});
    auto& b = sim.make_object("B", {-2, 1, 0});
    b.transform().set_local_scale({2, 2, 2});
    // To stay put in the world, a gets the local position (2.5, 1.5) and the local scale 0.5 under
    // a parent at (-2, 1) with scale 2.
    a.transform().set_parent(&b.transform());
    expect_near(a.transform().position(), {3, 4, 0});
    expect_near(a.transform().world_scale(), {1, 1, 1});
    EXPECT_EQ(a.path(), "B/A");
    EXPECT_EQ(b.transform().find("A"), &a.transform());
    // A cycle is refused.
    b.transform().set_parent(&a.transform());
    // The refused call leaves b a root object and does not throw.
    EXPECT_EQ(b.parent(), nullptr);
}

TEST(Transform, InstanceIdsAreUniqueAndNeverReused) {
    Simulation sim;
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) {
        auto& o = sim.make_object("X");
        EXPECT_TRUE(seen.insert(o.transform().instance_id()).second);
        // Destroyed within the loop so that a freed id has the chance to turn up again; insert
        // would then report a duplicate.
        sim.engine().destroy_now(o);
    }
}

TEST(Transform, FindFollowsPathsOfNamesActiveOrNot) {
    Simulation sim;
    auto& canvas = sim.make_object("Canvas");
    auto& options = sim.make_object("Options", {}, &canvas.transform());
    auto& ok = sim.make_object("Ok", {}, &options.transform());
    options.set_active(false);
    // The path starts below the transform it is called on. Unlike the engine's own find, this
    // search also goes through inactive objects.
    EXPECT_EQ(canvas.transform().find("Options/Ok"), &ok.transform());
    EXPECT_EQ(canvas.transform().find("Options/Nope"), nullptr);
    EXPECT_TRUE(ok.transform().is_child_of(canvas.transform()));
    EXPECT_FALSE(canvas.transform().is_child_of(ok.transform()));
}

}  // namespace
