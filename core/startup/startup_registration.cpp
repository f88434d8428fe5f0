/*
 * Ties the start-up components to the names that content uses for them and lists which of their
 * fields content can set. The strings are separate from the C++ names, so renaming a class or
 * member here must leave its string alone.
 */
#include "core/startup/startup_registration.h"

#include "engine/content/component_registry.h"

#include "core/startup/camera_fit_script.h"
#include "core/startup/log_display_controller.h"
#include "core/startup/menu_object_hide_controller.h"
#include "core/startup/note.h"
#include "core/startup/performance_controller.h"
#include "core/startup/scene_selector_camera_fit.h"

namespace tapland {

void register_startup_components(engine::ComponentRegistry& registry) {
    // The two camera components are added without fields, so content can place them but has
    // nothing to set on them.
    registry.add<CameraFitScript>("CameraFitScript");
    registry.add<SceneSelectorCameraFit>("SceneSelectorCameraFit");
    registry.add<MenuObjectHideController>("MenuObjectHideController")
        .field("ShowAfterRunCnt", &MenuObjectHideController::ShowAfterRunCnt);
    registry.add<PerformanceController>("PerformanceController")
        .field("FpsText", &PerformanceController::FpsText)
        .field("ShowFrameStages", &PerformanceController::ShowFrameStages);
    registry.add<LogDisplayController>("LogDisplayController").field("Text", &LogDisplayController::Text);
    registry.add<Note>("Note").field("Notes", &Note::Notes);
}

}  // namespace tapland
