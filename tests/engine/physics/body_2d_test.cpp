/*
 * Steps bodies through a physics world and compares position, velocity and rotation with values
 * worked out by hand. Data flows both ways: game code writes to the body or to its transform, and
 * the next step brings the two into line. Bodies made without a gravity scale are expected not to
 * fall, so those tests can look at one motion alone. Durations come from the step length: 50 steps
 * of 0.02 s make one second.
 */
#include "engine/physics/body_2d.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"

#include "physics_fixture.h"

namespace {

using engine::Body2D;
using engine::BodyType;
using engine::Vec2;
using engine::Vec3;
using physics_test::PhysicsTest;

// The expected values hold only while the world steps by this length and starts with the gravity
// below.
constexpr float dt = 0.02f;
constexpr float g = -9.81f;

class BodyTest : public PhysicsTest {};

struct FallCase {
    float gravity_scale;
    int steps;
};

class FallTest : public BodyTest, public testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FollowsGravityStepByStep) {
    auto [scale, n] = GetParam();
    Body2D& body = body_at("ball", {1, 10, 3}, scale);
    body.object().add_component<engine::CircleCollider>();
    // For scale 1 and 25 steps this gives a velocity of -4.905 and a drop of 9.81 * 0.0004 * 325 =
    // 1.275, so y ends near 8.725.
    step(n);
    // Semi-implicit Euler: v_n = n g dt, y_n = y_0 + g dt^2 n (n + 1) / 2.
    float a = g * scale;
    EXPECT_NEAR(body.velocity().y, a * dt * static_cast<float>(n), 1e-4f);
    Vec3 p = body.transform().position();
    EXPECT_NEAR(p.y, 10 + a * dt * dt * static_cast<float>(n * (n + 1)) / 2, 1e-4f);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 3) << "depth is the game's, not the body's";
}

INSTANTIATE_TEST_SUITE_P(Scales, FallTest,
                         testing::Values(FallCase{1, 1}, FallCase{1, 25}, FallCase{0.5f, 25}, FallCase{0, 10},
                                         FallCase{-1, 10}));

TEST_F(BodyTest, KinematicMovePositionArrivesExactlyAtTheNextStep) {
    Body2D& body = body_at("platform", {0, 0});
    body.set_type(BodyType::Kinematic);
    body.object().add_component<engine::BoxCollider>();
    body.move_position({3, 1.5f});
    EXPECT_EQ(body.position(), (Vec2{0, 0})) << "nothing moves before the step";
    step();
    EXPECT_EQ(body.position(), (Vec2{3, 1.5f}));
    EXPECT_EQ(body.transform().position().xy(), (Vec2{3, 1.5f}));
    EXPECT_EQ(body.velocity(), (Vec2{0, 0})) << "the move does not leave the body drifting";
    // A target or velocity left over from the move would show up in this second step.
    step();
    EXPECT_EQ(body.position(), (Vec2{3, 1.5f}));
}

TEST_F(BodyTest, TransformMovedByGameCodeMovesTheBody) {
    Body2D& body = body_at("crate", {0, 0});
    body.object().add_component<engine::BoxCollider>();
    step();
    // Written between steps, so the next step has to take the transform as the newer pose and not
    // overwrite it with the body's old one.
    body.transform().set_position({5, -2, 0});
    body.transform().set_euler_degrees({0, 0, 30});
    step();
    EXPECT_NEAR(body.position().x, 5, 1e-5f);
    EXPECT_NEAR(body.position().y, -2, 1e-5f);
    EXPECT_NEAR(body.rotation(), 30, 1e-3f);
}

TEST_F(BodyTest, AngularVelocityIsInDegreesPerSecondAndTurnsTheTransform) {
    Body2D& body = body_at("wheel", {0, 0});
    // Drag would slow the wheel, and one second at 90 degrees per second would end short of 90.
    body.set_angular_drag(0);
    body.object().add_component<engine::CircleCollider>();
    body.set_angular_velocity(90);
    EXPECT_FLOAT_EQ(body.angular_velocity(), 90);
    step(50);
    EXPECT_NEAR(body.rotation(), 90, 1e-2f);
    EXPECT_NEAR(body.transform().euler_degrees().z, 90, 1e-2f);
}

TEST_F(BodyTest, TurningKeepsAMirroredObjectMirrored) {
    Body2D& body = body_at("turtle", {0, 0});
    body.set_angular_drag(0);
    body.object().add_component<engine::BoxCollider>().set_size({2, 1});
    // The half turn about y points local x along -x, an angle of 180 degrees. Another 45 about z
    // makes 225, which atan2 reports as -135. Rebuilding the rotation from the body's z angle
    // alone would lose the flip.
    body.transform().set_euler_degrees({0, 180, 0});
    body.set_angular_velocity(45);
    step(50);
    Vec3 forward = body.transform().rotation().rotate({1, 0, 0});
    Vec3 depth = body.transform().rotation().rotate({0, 0, 1});
    EXPECT_NEAR(depth.z, -1, 1e-4f) << "still flipped about the vertical axis";
    EXPECT_NEAR(std::atan2(forward.y, forward.x) * 180 / 3.14159265f, -135, 1e-2f)
        << "turned 45 degrees about z";
}

TEST_F(BodyTest, ForceActsForOneStepAndImpulseAtOnce) {
    Body2D& pushed = body_at("pushed", {0, 0});
    pushed.set_mass(2);
    pushed.object().add_component<engine::BoxCollider>().set_size({3, 3});
    // 10 / 2 * 0.02 = 0.1 units per second after one step.
    pushed.add_force({10, 0});
    step();
    EXPECT_NEAR(pushed.velocity().x, 10 / 2.0f * dt, 1e-6f);
    step();
    EXPECT_NEAR(pushed.velocity().x, 10 / 2.0f * dt, 1e-6f) << "the force is gone after one step";

    Body2D& kicked = body_at("kicked", {10, 0});
    kicked.set_mass(2);
    kicked.object().add_component<engine::BoxCollider>().set_size({0.2f, 0.2f});
    // Read back without a step in between: 4.5 / 2 = 2.25 must be there at once.
    kicked.add_impulse({0, 4.5f});
    EXPECT_NEAR(kicked.velocity().y, 2.25f, 1e-6f) << "the mass is the body's, whatever the shape's size";
}

TEST_F(BodyTest, TorqueActsForOneStep) {
    Body2D& wheel = body_at("mill", {0, 0});
    wheel.set_angular_drag(0);
    wheel.object().add_component<engine::CircleCollider>().set_radius(1);
    wheel.add_torque(50);
    step();
    float spin = wheel.angular_velocity();
    // Solid disc of mass 1, radius 1: I = 0.5, so 50 * 0.02 / 0.5 rad/s.
    EXPECT_NEAR(spin, 2.0f * 180 / 3.14159265f, 1e-2f);
    step(5);
    EXPECT_FLOAT_EQ(wheel.angular_velocity(), spin);
}

TEST_F(BodyTest, SettingsGivenBeforeTheBodyExistsAreKept) {
    auto& o = make("late", {0, 0});
    // The body is added while its object is inactive, so the setters below work on a body that is
    // not in the world and their values must last until activation.
    o.set_active(false);
    Body2D& body = o.add_component<Body2D>();
    body.set_gravity_scale(0);
    body.set_velocity({1, 0});
    body.add_impulse({1, 0});
    EXPECT_FALSE(body.in_world());
    o.set_active(true);
    ASSERT_TRUE(body.in_world());
    // 1 from set_velocity() plus an impulse of 1 on a mass of 1.
    EXPECT_NEAR(body.velocity().x, 2, 1e-6f);
    step(50);
    EXPECT_NEAR(body.position().x, 2, 1e-4f);
}

TEST_F(BodyTest, DeactivatedBodyLeavesTheWorldAndComesBackWithItsVelocity) {
    Body2D& body = body_at("puck", {0, 0});
    body.set_velocity({3, 0});
    step(10);
    body.object().set_active(false);
    EXPECT_FALSE(body.in_world());
    // The ten steps before gave 3 * 0.2 = 0.6 units; these ten must add nothing.
    step(10);
    body.object().set_active(true);
    EXPECT_NEAR(body.velocity().x, 3, 1e-5f);
    EXPECT_NEAR(body.position().x, 0.6f, 1e-4f) << "no time passed for it while away";
}

TEST_F(BodyTest, ChangingGravityWakesSleepingBodies) {
    make("floor", {0, -0.5f}).add_component<engine::BoxCollider>().set_size({10, 1});
    Body2D& crate = body_at("crate", {0, 0.5f}, 1);
    crate.object().add_component<engine::BoxCollider>();
    step(150);  // settled long enough to fall asleep
    EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
    // A body left asleep would stay at 0.5. Awake, it rises about 1.275 in 25 steps, well past the
    // 1.0 checked below.
    world().set_gravity({0, 9.81f});
    EXPECT_EQ(world().gravity(), (Vec2{0, 9.81f}));
    step(25);
    EXPECT_GT(crate.position().y, 1.0f);
}

TEST_F(BodyTest, StaticAndUnsimulatedBodiesStayPut) {
    // Both bodies have gravity scale 1, so it is the type and the simulated flag that keep them in
    // place.
    Body2D& fixed = body_at("fixed", {0, 0}, 1);
    fixed.set_type(BodyType::Static);
    fixed.object().add_component<engine::BoxCollider>();
    Body2D& parked = body_at("parked", {5, 0}, 1);
    parked.set_simulated(false);
    parked.object().add_component<engine::BoxCollider>();
    step(20);
    EXPECT_EQ(fixed.position(), (Vec2{0, 0}));
    EXPECT_EQ(parked.position(), (Vec2{5, 0}));
    std::vector<engine::Collider*> hits;
    world().overlap_point({5, 0}, hits);
    EXPECT_TRUE(hits.empty()) << "an unsimulated body's shapes are out of queries";
}

}  // namespace
