/*
 * Builds scene objects from JSON and checks that the fields of physics components arrive in live
 * bodies, colliders and joints. The fixture registers the component types with its engine's
 * registry, build() parses a text and has the content host instantiate it, and the tests read the
 * result back through get_component. No frame is stepped, so the in_world() checks describe the
 * state right after instantiation. The last test takes one more trip, through clone(), to see that
 * an infinite break force survives it.
 */
#include "engine/physics/physics_registration.h"

#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/component_registry.h"
#include "engine/content/object_data.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/spring_joint.h"
#include "engine/physics/wheel_joint.h"

#include "physics_fixture.h"

namespace {

using engine::Vec2;
using nlohmann::json;

class RegistrationTest : public physics_test::PhysicsTest {
protected:
    // The base constructor has already made the empty scene by now. Registration has to come
    // before the first build(), which finds the component classes by the "type" names in the JSON.
    RegistrationTest() { engine::register_physics_components(engine_.registry()); }

    // Malformed text throws from json::parse and so fails the calling test.
    engine::SceneObject& build(const char* text) {
        return engine::host_as<engine::ContentHost>(engine_).instantiate(
            engine::parse_object(json::parse(text), "t.json"), {});
    }
};

TEST_F(RegistrationTest, SceneFieldsReachBodiesAndColliders) {
    auto& o = build(R"({"name": "Crate", "components": [
        {"type": "Body2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5, "linearDrag": 1,
         "angularDrag": 2, "fixedRotation": true, "simulated": true},
        {"type": "BoxCollider", "size": [2, 0.5], "offset": [0, 1], "isTrigger": true, "bounciness": 0.5},
        {"type": "CircleCollider", "radius": 0.3, "friction": 1},
        {"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]]}]})");
    auto* body = o.get_component<engine::Body2D>();
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), engine::BodyType::Kinematic);
    EXPECT_FLOAT_EQ(body->mass(), 3);
    EXPECT_FLOAT_EQ(body->gravity_scale(), 0.5f);
    EXPECT_TRUE(body->fixed_rotation());
    EXPECT_TRUE(body->in_world());
    auto* box = o.get_component<engine::BoxCollider>();
    // 2, 0.5, 0 and 1 are exact in a float, so these vectors can be compared with ==. The radius
    // 0.3 is not, hence EXPECT_FLOAT_EQ for it.
    EXPECT_EQ(box->size(), (Vec2{2, 0.5f}));
    EXPECT_EQ(box->offset(), (Vec2{0, 1}));
    EXPECT_TRUE(box->is_trigger());
    // The collider has found the body on its own object without the JSON linking the two.
    EXPECT_EQ(box->attached_body(), body);
    EXPECT_FLOAT_EQ(o.get_component<engine::CircleCollider>()->radius(), 0.3f);
    EXPECT_EQ(o.get_component<engine::PolygonCollider>()->points().size(), 3u);
}

TEST_F(RegistrationTest, JointsConnectToTheBodyTheyName) {
    // Made before the fruit, so that the name "Tree" already has a body behind it when the joints
    // are instantiated.
    auto& tree = make("Tree", {0, 2});
    tree.add_component<engine::Body2D>().set_type(engine::BodyType::Static);
    auto& fruit = build(R"({"name": "Fruit", "components": [
        {"type": "Body2D"}, {"type": "CircleCollider", "radius": 0.3},
        {"type": "FixedJoint", "connectedBody": "Tree", "breakForce": 12.5},
        {"type": "SpringJoint", "connectedBody": "Tree", "autoConfigureConnectedAnchor": false,
         "connectedAnchor": [1, 1], "autoConfigureDistance": false, "distance": 2, "frequency": 3,
         "dampingRatio": 0.5, "enableCollision": true},
        {"type": "WheelJoint", "useMotor": true, "motorSpeed": -90, "maxMotorTorque": 100000,
         "suspensionFrequency": 4, "suspensionAngle": 45}]})");
    auto* fixed = fruit.get_component<engine::FixedJoint>();
    EXPECT_EQ(fixed->connected_body(), tree.get_component<engine::Body2D>());
    EXPECT_FLOAT_EQ(fixed->break_force(), 12.5f);
    EXPECT_TRUE(fixed->in_world());
    auto* spring = fruit.get_component<engine::SpringJoint>();
    // Both autoConfigure flags are false in the text, so the given anchor (1, 1) and distance 2
    // must come back unchanged.
    EXPECT_EQ(spring->connected_anchor(), (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(spring->distance(), 2);
    EXPECT_TRUE(spring->enable_collision());
    auto* wheel = fruit.get_component<engine::WheelJoint>();
    EXPECT_EQ(wheel->motor(), (engine::JointMotor{-90, 100000}));
    EXPECT_TRUE(wheel->use_motor());
    EXPECT_FLOAT_EQ(wheel->suspension_angle(), 45);
}

TEST_F(RegistrationTest, CopiesKeepAnUnbreakableJointUnbreakable) {
    // Infinity has no JSON spelling: it travels as null.
    auto& fruit = build(R"({"name": "Fruit", "components": [{"type": "Body2D"}, {"type": "FixedJoint"}]})");
    // The JSON gives no breakForce, so this is the default. Without it the check on the copy would
    // prove nothing.
    ASSERT_EQ(fruit.get_component<engine::FixedJoint>()->break_force(),
              std::numeric_limits<float>::infinity());
    auto& copy = engine::host_as<engine::ContentHost>(engine_).clone(fruit, {1, 0, 0});
    auto* joint = copy.get_component<engine::FixedJoint>();
    ASSERT_NE(joint, nullptr);
    // A null taken for 0 on the way would show up here.
    EXPECT_EQ(joint->break_force(), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(joint->in_world());
}

}  // namespace
