#include "scenery/fruit/falling_down_phisics.h"

#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tapland {

void FallingDownPhisics::on_first_frame() {
    _rigidbody = object().get_component<engine::Body2D>();
    _fixedJoint = object().get_component<engine::FixedJoint>();
    if (engine::FixedJoint* joint = _fixedJoint.get()) _startBreakForce = joint->break_force();
    _startParent = object().parent();
    if (auto* collider = object().get_component<engine::Collider>()) _hangsAsTrigger = collider->is_trigger();
}

void FallingDownPhisics::SetHanging(bool hanging) {
    if (!_hangsAsTrigger) return;
    // Straight over the components: a fall happens in steady play and gathers no list.
    for (const auto& component : object().components())
        if (auto* c = dynamic_cast<engine::Collider*>(component.get()); c && !c->destroyed())
            c->set_is_trigger(hanging);
}

void FallingDownPhisics::FallDown() { Release(); }

void FallingDownPhisics::Release() {
    _fallen = true;
    SetHanging(false);
    transform().set_parent(nullptr);
    if (engine::FixedJoint* joint = _fixedJoint.get()) joint->set_break_force(0);
}

void FallingDownPhisics::StopFalling() {
    _fallen = false;
    SetHanging(true);
    engine::SceneObject* parent = _startParent.get();
    transform().set_parent(parent != nullptr ? &parent->transform() : nullptr);
    // The physics takes a moved transform only at its next step, and a joint holds the body where the
    // physics has it: re-entering the world puts the body at the transform's pose before the joint comes.
    if (engine::Body2D* body = _rigidbody.get(); body != nullptr && body->enabled()) {
        body->set_enabled(false);
        body->set_enabled(true);
    }
    // The broken joint has left the world for good; a fresh one holds the fruit as it stands now.
    if (engine::FixedJoint* old = _fixedJoint.get()) host().destroy(*old);
    auto& joint = object().add_component<engine::FixedJoint>();
    joint.set_break_force(_startBreakForce);
    _fixedJoint = joint;
}

}  // namespace tapland
