/*
 * Describes a Box2D distance joint from the stored settings and creates it in the world passed to
 * build. The setters store their value and call settings_changed; they do not touch a joint
 * directly.
 */
#include "engine/physics/spring_joint.h"

#include <cfloat>

#include <box2d/box2d.h>

#include "engine/physics/detail/physics_native.h"

namespace engine {

void SpringJoint::set_distance(float distance) {
    distance_ = distance;
    settings_changed();
}

void SpringJoint::set_auto_configure_distance(bool on) {
    auto_distance_ = on;
    settings_changed();
}

void SpringJoint::set_frequency(float hz) {
    frequency_ = hz;
    settings_changed();
}

void SpringJoint::set_damping_ratio(float ratio) {
    damping_ratio_ = ratio;
    settings_changed();
}

void SpringJoint::build(JointBuild& build) {
    // The measured length overwrites distance_, so distance() reports it afterwards, and it
    // remains the rest length if auto configuration is then turned off.
    if (auto_distance_) distance_ = (build.world_anchor_b - build.world_anchor_a).length();
    b2DistanceJointDef def;
    def.bodyA = build.body_a;
    def.bodyB = build.body_b;
    def.localAnchorA.Set(build.local_anchor_a.x, build.local_anchor_a.y);
    def.localAnchorB.Set(build.local_anchor_b.x, build.local_anchor_b.y);
    def.collideConnected = build.collide_connected;
    def.length = distance_;
    if (frequency_ > 0) {
        // A free spring: no length limits, only stiffness and damping.
        def.minLength = 0;
        def.maxLength = FLT_MAX;
        // The conversion depends on the masses of both bodies, so the same frequency gives
        // different stiffness for different bodies.
        b2LinearStiffness(def.stiffness, def.damping, frequency_, damping_ratio_, build.body_a, build.body_b);
    } else {
        def.minLength = def.maxLength = distance_;
    }
    build.made = build.world.CreateJoint(&def);
}

}  // namespace engine
