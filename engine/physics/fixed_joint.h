#pragma once
// Holds the two bodies in the relative pose they had when the joint entered the world.

#include "engine/physics/joint_2d.h"

namespace engine {

class FixedJoint : public Joint2D {
public:
    // Oscillation frequency (Hz) of a soft joint; zero (the default) holds rigidly.
    float frequency() const { return frequency_; }
    void set_frequency(float hz);
    float damping_ratio() const { return damping_ratio_; }
    void set_damping_ratio(float ratio);

protected:
    void build(JointBuild& build) override;

private:
    float frequency_ = 0;
    float damping_ratio_ = 0;
};

}  // namespace engine
