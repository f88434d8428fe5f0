#pragma once
// The snake: its open eye hidden for the whole act, so the animation's closed eye shows.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class SnakeController : public EntityBase {
protected:
    // Finds the direct child "SnakeEyeOpen".
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::SceneObject> _snakeEyeOpen;
};

}  // namespace tapland
