#pragma once
// The polar bear with its cub: both play, and the bear shows its tongue for a while.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class WhiteBearController : public EntityBase {
protected:
    // Finds the object "whiteBearTongue" (and hides its own picture) and the child "whiteBearSmall".
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::SceneObject> _tongue;
    engine::Ref<engine::SceneObject> _smallBear;
};

}  // namespace tapland
