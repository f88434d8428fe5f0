#pragma once
// A small hidden shape: a touch shows it big in the presentation under its own object name.

#include "engine/async/task.h"
#include "engine/base/ref.h"

#include "kit/entity_base.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class ShapeUiController;

class ShapeSmallController : public EntityBase {
protected:
    void on_created() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::SceneObject> _shapeUi;
    engine::Ref<ShapeUiController> _shapeUiController;
};

}  // namespace tapland
