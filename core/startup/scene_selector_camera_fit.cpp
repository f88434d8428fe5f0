/*
 * Hands the camera beside it to FitCamera once, at the first frame; an object without a camera is
 * left alone.
 */
#include "core/startup/scene_selector_camera_fit.h"

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

#include "core/startup/display_fit.h"

namespace tapland {

void SceneSelectorCameraFit::on_first_frame() {
    if (auto* camera = object().get_component<engine::Camera>()) FitCamera(*camera, 7, 6);
}

}  // namespace tapland
