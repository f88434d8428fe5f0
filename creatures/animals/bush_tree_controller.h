#pragma once
// The bush with two birds in it: a tap makes both birds pop out and sing.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class Animator;
}

namespace tapland {

class BushTreeController : public EntityBase {
protected:
    // After the base set-up: the animators of the children "bird/bird1" and "bird2/bird1".
    void on_created() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::Animator> _bird1Animator;
    engine::Ref<engine::Animator> _bird2Animator;
};

}  // namespace tapland
