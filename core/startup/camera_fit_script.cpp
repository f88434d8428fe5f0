/*
 * Hands the camera beside it to FitCamera once, at the first frame; without a camera nothing
 * happens.
 */
#include "core/startup/camera_fit_script.h"

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

#include "core/startup/display_fit.h"

namespace tapland {

void CameraFitScript::on_first_frame() {
    if (auto* camera = object().get_component<engine::Camera>()) FitCamera(*camera, 6, 5);
}

}  // namespace tapland
