/*
 * Registers the physics components under their content names and ties each content field to a
 * getter and setter, so scenes can be read and written by name. Fields common to colliders or to
 * joints come from two templates that take the builder of the concrete component; the fields
 * particular to one class are added beside them. Colliders also get a check that returns a
 * FieldProblem naming the bad field, or nothing when the values can be used. Names and fields are
 * plain strings matched by content, so renaming one cuts off the scenes that use it.
 */
#include "engine/physics/physics_registration.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/spring_joint.h"
#include "engine/physics/wheel_joint.h"

namespace engine {

namespace {

// The accessors belong to Collider, but the fields go onto the builder of T, so this has to be
// called once for each concrete collider.
template <class T>
void collider_fields(TypeBuilder<T>& type) {
    type.property("offset", &Collider::offset, &Collider::set_offset)
        .property("isTrigger", &Collider::is_trigger, &Collider::set_is_trigger)
        .property("friction", &Collider::friction, &Collider::set_friction)
        .property("bounciness", &Collider::bounciness, &Collider::set_bounciness);
}

// JSON has no infinity: an unbreakable joint reads and writes its break force as null.
std::optional<float> finite_break_force(const Joint2D& j) {
    // Only positive infinity becomes null. Zero and negative limits stay numbers, since they mean
    // a joint that breaks at the next step.
    float f = j.break_force();
    return f == std::numeric_limits<float>::infinity() ? std::nullopt : std::optional<float>(f);
}

// Inverse of finite_break_force: null restores the unbreakable default even if a limit was set
// before, and 250 stays 250.
void set_finite_break_force(Joint2D& j, std::optional<float> f) {
    j.set_break_force(f ? *f : std::numeric_limits<float>::infinity());
}

template <class T>
void joint_fields(TypeBuilder<T>& type) {
    // The joint hands out a plain pointer while the field holds a Ref, so the lambdas convert both
    // ways; an empty Ref passes null, which ties the joint to the world. A connectedAnchor from
    // content lasts only with autoConfigureConnectedAnchor off, because otherwise it is taken from
    // the poses when the joint enters the world.
    type.property(
            "connectedBody", [](const T& j) { return Ref<Body2D>(j.connected_body()); },
            [](T& j, Ref<Body2D> body) { j.set_connected_body(body.get()); })
        .property("anchor", &Joint2D::anchor, &Joint2D::set_anchor)
        .property("connectedAnchor", &Joint2D::connected_anchor, &Joint2D::set_connected_anchor)
        .property("autoConfigureConnectedAnchor", &Joint2D::auto_configure_connected_anchor,
                  &Joint2D::set_auto_configure_connected_anchor)
        .property(
            "breakForce", [](const T& j) { return finite_break_force(j); },
            [](T& j, std::optional<float> f) { set_finite_break_force(j, f); })
        .property("enableCollision", &Joint2D::enable_collision, &Joint2D::set_enable_collision);
}

}  // namespace

void register_physics_components(ComponentRegistry& registry) {
    registry.add<Body2D>("Body2D")
        .property("bodyType", &Body2D::type, &Body2D::set_type,
                  EnumNames<BodyType>{{"Dynamic", BodyType::Dynamic},
                                      {"Kinematic", BodyType::Kinematic},
                                      {"Static", BodyType::Static}})
        .property("mass", &Body2D::mass, &Body2D::set_mass)
        .property("gravityScale", &Body2D::gravity_scale, &Body2D::set_gravity_scale)
        .property("linearDrag", &Body2D::linear_drag, &Body2D::set_linear_drag)
        .property("angularDrag", &Body2D::angular_drag, &Body2D::set_angular_drag)
        .property("fixedRotation", &Body2D::fixed_rotation, &Body2D::set_fixed_rotation)
        .property("continuous", &Body2D::continuous, &Body2D::set_continuous)
        .property("simulated", &Body2D::simulated, &Body2D::set_simulated);

    // Holds the builder by reference, so the shared fields and the check below land on the
    // registered entry. Each such reference is used up before the next add.
    auto& box =
        registry.add<BoxCollider>("BoxCollider").property("size", &BoxCollider::size, &BoxCollider::set_size);
    collider_fields(box);
    // Zero passes, so 0 x 2 is accepted while -1 x 2 is reported. NaN compares false and is
    // reported too.
    box.check([](const BoxCollider& c) -> std::optional<FieldProblem> {
        if (c.size().x >= 0 && c.size().y >= 0) return std::nullopt;
        return FieldProblem{"size", "width and height must not be negative"};
    });
    auto& circle = registry.add<CircleCollider>("CircleCollider")
                       .property("radius", &CircleCollider::radius, &CircleCollider::set_radius);
    collider_fields(circle);
    circle.check([](const CircleCollider& c) -> std::optional<FieldProblem> {
        if (c.radius() >= 0) return std::nullopt;
        return FieldProblem{"radius", "must not be negative"};
    });
    auto& polygon = registry.add<PolygonCollider>("PolygonCollider")
                        .property("points", &PolygonCollider::points, &PolygonCollider::set_points);
    collider_fields(polygon);
    polygon.check([](const PolygonCollider& c) -> std::optional<FieldProblem> {
        // Twice the signed area of the outline: zero for fewer than three corners or corners on a line.
        const std::vector<Vec2>& p = c.points();
        double twice_area = 0;
        // Sums the cross product of each edge. The square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 +
        // 1 + 0 = 2, and the same corners clockwise give -2, hence the absolute value below.
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vec2 a = p[i];
            // The modulo joins the last corner back to the first. An empty outline never enters
            // the loop, so there is no division by zero.
            const Vec2 b = p[(i + 1) % p.size()];
            twice_area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        // The tolerance absorbs rounding for corners nearly on a line. It also sets a smallest
        // outline: a square of side 0.00001 sums to 2e-10 and is reported.
        if (std::abs(twice_area) > 1e-9) return std::nullopt;
        return FieldProblem{"points",
                            "the outline encloses no area (it needs three corners not on one line)"};
    });

    auto& fixed = registry.add<FixedJoint>("FixedJoint");
    joint_fields(fixed);
    fixed.property("frequency", &FixedJoint::frequency, &FixedJoint::set_frequency)
        .property("dampingRatio", &FixedJoint::damping_ratio, &FixedJoint::set_damping_ratio);

    auto& spring = registry.add<SpringJoint>("SpringJoint");
    joint_fields(spring);
    // A distance from content holds only with autoConfigureDistance off; it is on by default and
    // measures the rest length when the joint enters the world.
    spring
        .property("autoConfigureDistance", &SpringJoint::auto_configure_distance,
                  &SpringJoint::set_auto_configure_distance)
        .property("distance", &SpringJoint::distance, &SpringJoint::set_distance)
        .property("frequency", &SpringJoint::frequency, &SpringJoint::set_frequency)
        .property("dampingRatio", &SpringJoint::damping_ratio, &SpringJoint::set_damping_ratio);

    auto& wheel = registry.add<WheelJoint>("WheelJoint");
    joint_fields(wheel);
    // motorSpeed and maxMotorTorque are the two halves of one JointMotor, exposed as separate
    // fields. Speed and suspension angle are in degrees.
    wheel.property("useMotor", &WheelJoint::use_motor, &WheelJoint::set_use_motor)
        .property("motorSpeed", &WheelJoint::motor_speed, &WheelJoint::set_motor_speed)
        .property("maxMotorTorque", &WheelJoint::max_motor_torque, &WheelJoint::set_max_motor_torque)
        .property("suspensionFrequency", &WheelJoint::suspension_frequency,
                  &WheelJoint::set_suspension_frequency)
        .property("suspensionDampingRatio", &WheelJoint::suspension_damping_ratio,
                  &WheelJoint::set_suspension_damping_ratio)
        .property("suspensionAngle", &WheelJoint::suspension_angle, &WheelJoint::set_suspension_angle);
}

}  // namespace engine
