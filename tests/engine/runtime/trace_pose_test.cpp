/*
 * Checks the pose lines of the trace, written either on request for one object by record_pose or
 * at intervals for a list of names by PoseSampler. A line holds world values, so the tests place a
 * child under a scaled parent. The sampler has to be driven from outside, here by the engine's
 * frame end hook.
 */
#include "engine/runtime/trace_pose.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/body_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace {

using engine::TraceFields;

TEST(TracePose, APoseLineHoldsTheWorldPoseTheActiveFlagAndTheBodysVelocity) {
    tapland::testing::Simulation sim;
    engine::SceneObject& cart = sim.make_object("Cart", {1, 2, 0});
    cart.transform().set_local_scale({2, 2, 1});
    engine::SceneObject& wheel = sim.make_object("Wheel", {0.5f, 0, 0}, &cart.transform());
    // Replaces the position given at creation. In the world this is 1 + 2 * 0.25 = 1.5 and 2 + 2 *
    // -0.5 = 1, since the cart sits at (1, 2) with scale 2.
    wheel.transform().set_local_position({0.25f, -0.5f, 0});
    wheel.transform().set_local_euler_degrees({0, 0, 90});
    auto& body = wheel.add_component<engine::Body2D>();
    body.set_gravity_scale(0);
    body.set_velocity({3, 0});
    body.set_angular_velocity(45);
    std::size_t start = sim.trace().size();

    // Recorded before the cart is deactivated, so this line says active and the next one does not.
    engine::record_pose(sim.engine(), wheel);
    cart.set_active(false);
    // Found by path although inactive; without a body there is no velocity.
    engine::SceneObject* found = engine::find_any_object(sim.engine(), "Cart/Wheel");
    ASSERT_EQ(found, &wheel);
    engine::record_pose(sim.engine(), cart);

    std::vector<TraceFields> poses;
    for (std::size_t i = start; i < sim.trace().size(); ++i)
        if (sim.trace()[i]["kind"] == "pose") poses.push_back(sim.trace()[i]);
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0]["path"], "Cart/Wheel");
    EXPECT_EQ(poses[0]["position"], (TraceFields{1.5, 1, 0}));
    EXPECT_EQ(poses[0]["rotation"], (TraceFields{0, 0, 90}));
    EXPECT_EQ(poses[0]["scale"], (TraceFields{2, 2, 1}));
    EXPECT_EQ(poses[0]["active"], true);
    EXPECT_EQ(poses[0]["velocity"], (TraceFields{3, 0}));
    EXPECT_EQ(poses[0]["angular_velocity"], 45);
    EXPECT_EQ(poses[1]["path"], "Cart");
    EXPECT_EQ(poses[1]["active"], false);
    EXPECT_FALSE(poses[1].contains("velocity"));
}

TEST(TracePose, TheSamplerWritesEveryNthFrameAndRemembersNamesItNeverFound) {
    tapland::testing::Simulation sim;
    sim.make_object("Bee");
    engine::PoseSampler sampler(sim.engine(), {"Bee", "Ghost"}, 3);
    sim.engine().set_frame_end_hook([&] { sampler.sample(); });
    // Called once by hand to sample frame 0, before the hook has run. With a period of 3, the
    // seven frames that follow add 3 and 6.
    sampler.sample();
    sim.advance_frames(7);
    // The hook refers to the sampler, which is destroyed before the simulation, so it is detached
    // while both still exist.
    sim.engine().set_frame_end_hook(nullptr);

    std::vector<std::int64_t> frames;
    for (auto& line : sim.trace_of("pose")) {
        EXPECT_EQ(line["path"], "Bee");
        frames.push_back(line["frame"]);
    }
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 3, 6}));
    // A name without an object writes no line and raises no error; this list is where it shows up.
    EXPECT_EQ(sampler.never_found(), (std::vector<std::string>{"Ghost"}));
}

}  // namespace
