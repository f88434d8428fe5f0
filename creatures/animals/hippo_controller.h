#pragma once
// The hippo: its show plays on the animator of the object "hippo" (it rises out of the water).

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class Animator;
}

namespace tapland {

class HippoController : public EntityBase {
protected:
    // Finds the animator of the object "hippo".
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::Animator> _animatorHippo;
};

}  // namespace tapland
