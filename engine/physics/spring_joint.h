#pragma once
// A spring between the anchor and the connected anchor that pulls them to `distance` apart.

#include "engine/physics/joint_2d.h"

namespace engine {

class SpringJoint : public Joint2D {
public:
    // Rest length in world units.
    float distance() const { return distance_; }
    void set_distance(float distance);
    // On (the default): the rest length is the anchors' distance when the joint enters the world.
    bool auto_configure_distance() const { return auto_distance_; }
    void set_auto_configure_distance(bool on);
    // Oscillation frequency in Hz (default 1); zero makes a rigid rod.
    float frequency() const { return frequency_; }
    void set_frequency(float hz);
    float damping_ratio() const { return damping_ratio_; }
    void set_damping_ratio(float ratio);

protected:
    void build(JointBuild& build) override;

private:
    float distance_ = 1;
    bool auto_distance_ = true;
    float frequency_ = 1;
    float damping_ratio_ = 0;
};

}  // namespace engine
