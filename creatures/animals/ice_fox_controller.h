#pragma once
// The arctic fox: swaps its resting pose for a second one for 4000 ms while it calls; no animator.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class iceFoxController : public EntityBase {
protected:
    // Finds the direct children "iceFox1" and "iceFox2" and shows only the first.
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::SceneObject> _fox1;
    engine::Ref<engine::SceneObject> _fox2;
};

}  // namespace tapland
