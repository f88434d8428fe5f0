/*
 * Answers questions about a touch record: elapsed time, world positions through the main camera,
 * and whether it was a plain tap.
 */
#include "input/touch_info.h"

#include <algorithm>
#include <stdexcept>

#include "engine/graphics/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

namespace tapland {

namespace {

engine::Vec3 ToWorld(engine::Vec3 screen) {
    const engine::Camera* camera = engine::Engine::current().main_camera();
    if (!camera) throw std::runtime_error("TouchInfo: no main camera to convert a screen point");
    return camera->screen_to_world(screen);
}

}  // namespace

std::chrono::system_clock::duration TouchInfo::TotalTime() const {
    return engine::Engine::current().wall_now() - StartTime;
}

engine::Vec3 TouchInfo::StartPositionWorldPoint() const { return ToWorld(StartPosition); }

engine::Vec3 TouchInfo::EndPositionWorldPoint() const { return ToWorld(EndPosition); }

// Looks at the hits where the touch began, so a finger that slid off without becoming a swipe
// still counts. The phase check rejects the announcement made when the same touch began.
bool TouchInfo::WasOnlyClicked(const engine::Transform& transformWitchWasClicked) const {
    return Phase == engine::TouchPhase::Ended && !IsSwipe &&
           std::ranges::find(StartInstancesIds, transformWitchWasClicked.instance_id()) !=
               StartInstancesIds.end();
}

}  // namespace tapland
