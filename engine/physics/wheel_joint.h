#pragma once
// A wheel: the connected body turns freely about the anchor and rides a sprung suspension along the
// suspension angle; a motor can drive it.

#include "engine/physics/joint_2d.h"

namespace engine {

// Motor settings: the target speed of the wheel relative to this body (degrees per second,
// counter-clockwise positive) and the most torque the motor may use to reach it.
struct JointMotor {
    float speed = 0;
    float max_torque = 10000;
    bool operator==(const JointMotor&) const = default;
};

class WheelJoint : public Joint2D {
public:
    JointMotor motor() const { return motor_; }
    void set_motor(JointMotor motor);
    float motor_speed() const { return motor_.speed; }
    void set_motor_speed(float degrees_per_second);
    float max_motor_torque() const { return motor_.max_torque; }
    void set_max_motor_torque(float torque);
    bool use_motor() const { return use_motor_; }
    void set_use_motor(bool on);

    // Suspension spring: frequency in Hz (default 2), damping ratio (0.7), and the world direction
    // of travel in degrees (90: vertical) taken when the joint enters the world.
    float suspension_frequency() const { return suspension_frequency_; }
    void set_suspension_frequency(float hz);
    float suspension_damping_ratio() const { return suspension_damping_; }
    void set_suspension_damping_ratio(float ratio);
    float suspension_angle() const { return suspension_angle_; }
    void set_suspension_angle(float degrees);

    // The wheel's current speed relative to this body, degrees per second.
    float joint_speed() const;

protected:
    void build(JointBuild& build) override;

private:
    JointMotor motor_{};
    bool use_motor_ = false;
    float suspension_frequency_ = 2;
    float suspension_damping_ = 0.7f;
    float suspension_angle_ = 90;
};

}  // namespace engine
