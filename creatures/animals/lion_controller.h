#pragma once
// The lion hiding in the grass: it rises, roars and ducks again, on the nearest animator upward.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class Animator;
}

namespace tapland {

class LionController : public EntityBase {
protected:
    // The first animator on the lion's object, its parent, grandparent and so on.
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::Animator> _parentAnimtor;
};

}  // namespace tapland
