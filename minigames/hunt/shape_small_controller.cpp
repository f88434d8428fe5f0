/*
 * Turns a touch on a hidden shape into a show of its big version, by passing the touched object's
 * name to the controller on "ShapeUI".
 */
#include "minigames/hunt/shape_small_controller.h"

#include "engine/scene/scene_object.h"

#include "core/scene_object_helper.h"
#include "minigames/hunt/shape_ui_controller.h"

namespace tapland {

void ShapeSmallController::on_created() {
    EntityBase::on_created();
    if (engine::SceneObject* ui = SceneObjectHelper::FindInActiveObjectByName("ShapeUI", std::nullopt)) {
        _shapeUi = *ui;
        _shapeUiController = ui->get_component<ShapeUiController>();
    }
}

engine::Task<> ShapeSmallController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    // Repeats the lookup if creation found no controller; if there is still none, the touch ends
    // quietly.
    if (!_shapeUiController) on_created();
    if (ShapeUiController* ui = _shapeUiController.get()) co_await ui->StartAnimationAsync(object().name());
}

}  // namespace tapland
