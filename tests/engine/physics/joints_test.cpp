/*
 * Checks that joints hold, break, pull back and drive bodies as their settings say. Each test
 * builds bodies, adds a joint to one of them and connects it to another body or, with none set, to
 * the world, then steps and compares where things end up. Setup order matters: anchors configured
 * automatically depend on where the bodies stand at that moment. Breaking, switching off and the
 * callback belong together, and enabling the joint again undoes the break.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/spring_joint.h"
#include "engine/physics/wheel_joint.h"

#include "physics_fixture.h"

namespace {

using engine::Body2D;
using engine::FixedJoint;
using engine::Vec2;
using physics_test::PhysicsTest;

class JointTest : public PhysicsTest {};

struct BreakCase {
    float break_force;
    Vec2 pull;  // force added at every step
    bool breaks;
};

class FixedJointBreakTest : public JointTest, public testing::WithParamInterface<BreakCase> {};

// A fruit of mass 1 hanging on a tree by a fixed joint, under gravity.
TEST_P(FixedJointBreakTest, BreaksOnlyWhenPulledBeyondItsBreakForce) {
    BreakCase c = GetParam();
    Body2D& tree = body_at("tree", {0, 2});
    tree.set_type(engine::BodyType::Static);
    Body2D& fruit = body_at("fruit", {0, 1}, 1);
    fruit.object().add_component<engine::CircleCollider>().set_radius(0.2f);
    auto& joint = fruit.object().add_component<FixedJoint>();
    joint.set_connected_body(&tree);
    joint.set_break_force(c.break_force);
    // Counts calls over all 25 steps, so a joint that reported its break again on a later step
    // would fail.
    int broken_calls = 0;
    joint.set_on_broken([&](engine::Joint2D& j) {
        ++broken_calls;
        // The joint must already be disabled when the callback runs, not some time after it.
        EXPECT_FALSE(j.enabled());
    });
    ASSERT_TRUE(joint.in_world());
    for (int i = 0; i < 25; ++i) {
        // A force lasts for one step, so a steady pull has to be added again before each one.
        fruit.add_force(c.pull);
        step();
    }
    EXPECT_EQ(joint.broken(), c.breaks);
    EXPECT_EQ(broken_calls, c.breaks ? 1 : 0);
    EXPECT_EQ(joint.enabled(), !c.breaks);
    if (c.breaks) {
        EXPECT_LT(fruit.position().y, 0.95f) << "a released fruit falls";
    } else {
        EXPECT_NEAR(fruit.position().y, 1, 0.01f);
        EXPECT_GT(joint.reaction_force().length(), 9.0f) << "it carries the fruit's weight";
    }
}

// The load is weight plus pull, as a vector. Weight alone is 9.81, which a limit of 20 carries and
// a limit of 5 does not. Pulling down with 30 makes 39.81; pulling sideways with 25 makes about
// 26.9, so direction does not matter. A limit of 0 gives way under any load.
INSTANTIATE_TEST_SUITE_P(Forces, FixedJointBreakTest,
                         testing::Values(BreakCase{std::numeric_limits<float>::infinity(), {0, -200}, false},
                                         BreakCase{20, {0, 0}, false}, BreakCase{20, {0, -30}, true},
                                         BreakCase{20, {25, 0}, true}, BreakCase{5, {0, 0}, true},
                                         BreakCase{0, {0, 0}, true}));

TEST_F(JointTest, FixedJointWithoutConnectedBodyHoldsToTheWorld) {
    Body2D& lamp = body_at("lamp", {3, 4}, 1);
    lamp.object().add_component<engine::BoxCollider>();
    lamp.object().add_component<FixedJoint>();
    // Without the joint, one second under gravity would drop the lamp by about 5 units.
    step(50);
    EXPECT_NEAR(lamp.position().x, 3, 1e-3f);
    EXPECT_NEAR(lamp.position().y, 4, 1e-2f);
}

TEST_F(JointTest, BrokenJointComesBackWhenEnabledAgain) {
    Body2D& fruit = body_at("fruit", {0, 0});
    auto& joint = fruit.object().add_component<FixedJoint>();
    joint.set_break_force(0);
    step();
    ASSERT_TRUE(joint.broken());
    // Raised before the joint is enabled, or the limit of 0 would still be in force at the next
    // step.
    joint.set_break_force(std::numeric_limits<float>::infinity());
    joint.set_enabled(true);
    EXPECT_FALSE(joint.broken());
    EXPECT_TRUE(joint.in_world());
}

TEST_F(JointTest, SpringAutoConfiguredAnchorPullsBackToTheStartingPoint) {
    Body2D& target = body_at("SolverTarget", {2, 1});
    target.object().add_component<engine::CircleCollider>().set_radius(0.1f);
    auto& spring = target.object().add_component<engine::SpringJoint>();
    spring.set_frequency(2);
    // A ratio of 1 is critical damping: the target comes back without swinging past the rest
    // point.
    spring.set_damping_ratio(1);
    EXPECT_EQ(spring.connected_anchor(), (Vec2{2, 1})) << "the world point where the target stood";
    EXPECT_NEAR(spring.distance(), 0, 1e-6f);

    target.transform().set_position({4, 1, 0});
    step(150);
    EXPECT_NEAR(target.position().x, 2, 0.05f);
    EXPECT_NEAR(target.position().y, 1, 0.05f);
}

TEST_F(JointTest, SwitchingAutoConfigurationOnAndOffFixesTheRestPointWhereTheTargetStands) {
    Body2D& target = body_at("SolverTarget", {2, 1});
    // Drag takes out the sideways swing that a spring of no length cannot damp.
    target.set_linear_drag(4);
    target.object().add_component<engine::CircleCollider>().set_radius(0.1f);
    auto& spring = target.object().add_component<engine::SpringJoint>();
    spring.set_frequency(2);
    spring.set_damping_ratio(1);
    target.transform().set_position({-1, 3, 0});
    step();
    // Read after the step, because the spring has already begun to pull the target away from (-1,
    // 3) towards its old anchor.
    Vec2 stands = target.position();
    // Switching on takes the anchor from where the target stands now; switching off keeps that
    // point. Otherwise the spring would go on pulling towards (2, 1).
    spring.set_auto_configure_connected_anchor(true);
    spring.set_auto_configure_connected_anchor(false);
    EXPECT_NEAR(spring.connected_anchor().x, stands.x, 1e-4f);
    EXPECT_NEAR(spring.connected_anchor().y, stands.y, 1e-4f);
    target.move_position({0, 3});
    step();
    EXPECT_NEAR(target.position().x, 0, 0.1f) << "a drag moves the target; the spring holds it back a little";
    step(150);
    EXPECT_NEAR(target.position().x, stands.x, 0.05f);
    EXPECT_NEAR(target.position().y, stands.y, 0.05f);
}

struct DriveCase {
    float motor_speed;  // degrees per second
    int direction;      // of the car along x
};

class WheelDriveTest : public JointTest, public testing::WithParamInterface<DriveCase> {};

// A box car on two motorised wheels on a long floor.
TEST_P(WheelDriveTest, MotorTurnsTheWheelsAndTheCarRolls) {
    DriveCase c = GetParam();
    // The floor's top is at -1 + 0.5 = -0.5, and a wheel of radius 0.3 centred at -0.2 just
    // touches it.
    make("floor", {0, -1}).add_component<engine::BoxCollider>().set_size({100, 1});
    Body2D& car = body_at("car", {0, 0.3f}, 1);
    car.object().add_component<engine::BoxCollider>().set_size({2, 0.4f});
    std::vector<engine::WheelJoint*> tires;
    std::vector<Body2D*> wheels;
    for (float x : {-0.7f, 0.7f}) {
        Body2D& wheel = body_at("wheel", {x, -0.2f}, 1);
        auto& circle = wheel.object().add_component<engine::CircleCollider>();
        circle.set_radius(0.3f);
        circle.set_friction(1);
        auto& tire = car.object().add_component<engine::WheelJoint>();
        tire.set_connected_body(&wheel);
        // In the car's local space: 0.3 - 0.5 = -0.2, the height of the wheel's centre.
        tire.set_anchor({x, -0.5f});
        tire.set_use_motor(c.motor_speed != 0);
        // The torque limit is so high that the load of the car does not hold the motor below its
        // speed.
        tire.set_motor({c.motor_speed, 100000});
        tires.push_back(&tire);
        wheels.push_back(&wheel);
    }
    for (auto* t : tires) ASSERT_TRUE(t->in_world());
    step(100);
    float moved = car.position().x;
    if (c.direction == 0) {
        EXPECT_NEAR(moved, 0, 0.05f);
    } else {
        // 360 degrees per second on a radius of 0.3 is about 1.9 units per second, or 3.8 in these
        // two seconds. The limit of 1 leaves room for speeding up and slipping.
        EXPECT_GT(moved * static_cast<float>(c.direction), 1.0f);
        EXPECT_NEAR(tires[0]->joint_speed(), c.motor_speed, 5.0f) << "the motor holds its speed";
        // The motor speed is the wheel's spin relative to the car, so the car's own turning is
        // taken off.
        EXPECT_NEAR(wheels[0]->angular_velocity() - car.angular_velocity(), c.motor_speed, 5.0f);
    }
}

// Positive speeds turn counterclockwise, which rolls the car towards -x, hence the opposite signs.
INSTANTIATE_TEST_SUITE_P(Speeds, WheelDriveTest,
                         testing::Values(DriveCase{-360, 1}, DriveCase{360, -1}, DriveCase{0, 0}));

}  // namespace
