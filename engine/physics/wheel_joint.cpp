/*
 * Builds a Box2D wheel joint from settings kept in degrees, converting to and from radians where
 * Box2D is called. Motor changes are stored for the next build and also applied to the joint if
 * one exists. Suspension changes are stored and announced through settings_changed.
 */
#include "engine/physics/wheel_joint.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/detail/physics_native.h"

namespace engine {

namespace {

// Gives null while there is no joint, so callers test the result. The cast holds because build
// creates only wheel joints.
b2WheelJoint* wheel(JointNative& n) { return static_cast<b2WheelJoint*>(n.joint); }

}  // namespace

void WheelJoint::set_motor(JointMotor motor) {
    motor_ = motor;
    if (b2WheelJoint* w = wheel(native())) {
        w->SetMotorSpeed(degrees_to_radians(motor.speed));
        w->SetMaxMotorTorque(motor.max_torque);
    }
}

void WheelJoint::set_motor_speed(float degrees_per_second) {
    set_motor({degrees_per_second, motor_.max_torque});
}

void WheelJoint::set_max_motor_torque(float torque) { set_motor({motor_.speed, torque}); }

void WheelJoint::set_use_motor(bool on) {
    use_motor_ = on;
    if (b2WheelJoint* w = wheel(native())) w->EnableMotor(on);
}

void WheelJoint::set_suspension_frequency(float hz) {
    suspension_frequency_ = hz;
    settings_changed();
}

void WheelJoint::set_suspension_damping_ratio(float ratio) {
    suspension_damping_ = ratio;
    settings_changed();
}

void WheelJoint::set_suspension_angle(float degrees) {
    suspension_angle_ = degrees;
    settings_changed();
}

float WheelJoint::joint_speed() const {
    b2WheelJoint* w = wheel(native());
    return w ? radians_to_degrees(w->GetJointAngularSpeed()) : 0.0f;
}

void WheelJoint::build(JointBuild& build) {
    b2WheelJointDef def;
    def.bodyA = build.body_a;
    def.bodyB = build.body_b;
    def.localAnchorA.Set(build.local_anchor_a.x, build.local_anchor_a.y);
    def.localAnchorB.Set(build.local_anchor_b.x, build.local_anchor_b.y);
    float angle = degrees_to_radians(suspension_angle_);
    // The suspension angle is a world direction but Box2D wants the axis in body A's frame, so
    // that body's angle is taken off: 90 degrees with the body turned by 30 gives a local axis at
    // 60.
    Vec2 axis = rotated({std::cos(angle), std::sin(angle)}, -build.pose_a.angle);
    def.localAxisA.Set(axis.x, axis.y);
    def.collideConnected = build.collide_connected;
    def.enableMotor = use_motor_;
    def.motorSpeed = degrees_to_radians(motor_.speed);
    def.maxMotorTorque = motor_.max_torque;
    if (suspension_frequency_ > 0) {
        b2LinearStiffness(def.stiffness, def.damping, suspension_frequency_, suspension_damping_,
                          build.body_a, build.body_b);
    } else {
        // No spring: a rigid axle.
        def.enableLimit = true;
        // Equal limits stop travel along the axis; the wheel can still spin.
        def.lowerTranslation = def.upperTranslation = 0;
    }
    build.made = build.world.CreateJoint(&def);
}

}  // namespace engine
