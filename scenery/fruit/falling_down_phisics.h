#pragma once
// The physics of a hanging fruit: the fixed joint that holds it on its tree, letting go, and hanging it
// back. The fruit stays where it lands until its controller puts it back. A fruit whose collider hangs as
// a trigger pushes and is pushed by nothing on its tree (its neighbours, a passing cloud, the crown it
// hangs in) and turns solid when it lets go, so it still bounces on the ground.

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Body2D;
class FixedJoint;
class SceneObject;
}  // namespace engine

namespace tapland {

class FallingDownPhisics : public engine::Component {
public:
    bool Fallen() const { return _fallen; }

    // Leaves the parent for the top level and breaks the joint at the next physics step.
    void FallDown();
    // Back under the first parent, held by a new joint with the first break force where it stands.
    void StopFalling();

protected:
    void on_first_frame() override;
    // Letting go without the joint's break: shared with the copying variant.
    void Release();

    engine::Ref<engine::Body2D> _rigidbody;
    engine::Ref<engine::FixedJoint> _fixedJoint;
    float _startBreakForce = 0;
    engine::Ref<engine::SceneObject> _startParent;

private:
    // Its colliders as triggers (true) or solid, as it hangs.
    void SetHanging(bool hanging);

    bool _fallen = false;
    bool _hangsAsTrigger = false;
};

}  // namespace tapland
