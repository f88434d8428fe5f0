/*
 * Builds a Box2D weld joint from the prepared bodies and anchors. The settings are read only in
 * `build`, so a setter on a live joint has to re-create it.
 */
#include "engine/physics/fixed_joint.h"

#include <box2d/box2d.h>

#include "engine/physics/detail/physics_native.h"

namespace engine {

void FixedJoint::set_frequency(float hz) {
    frequency_ = hz;
    settings_changed();
}

void FixedJoint::set_damping_ratio(float ratio) {
    damping_ratio_ = ratio;
    settings_changed();
}

void FixedJoint::build(JointBuild& build) {
    b2WeldJointDef def;
    def.bodyA = build.body_a;
    def.bodyB = build.body_b;
    def.localAnchorA.Set(build.local_anchor_a.x, build.local_anchor_a.y);
    def.localAnchorB.Set(build.local_anchor_b.x, build.local_anchor_b.y);
    def.referenceAngle = build.body_b->GetAngle() - build.body_a->GetAngle();
    def.collideConnected = build.collide_connected;
    // At zero, stiffness and damping keep their zero defaults: a rigid weld that ignores the
    // damping ratio.
    if (frequency_ > 0)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, damping_ratio_, build.body_a,
                           build.body_b);
    build.made = build.world.CreateJoint(&def);
}

}  // namespace engine
