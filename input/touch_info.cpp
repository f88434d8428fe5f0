/*
 * Answers questions about a finger's record: its age, its world positions and which transforms it
 * hit. Nothing is cached, so each answer reflects the record, clock and camera at the time of the
 * call.
 */
#include "input/touch_info.h"

#include <algorithm>
#include <stdexcept>

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/transform.h"

namespace tapland {

namespace {

// Uses the main camera of the moment, so the same screen point can give another world point after
// the camera moves.
engine::Vec3 ToWorld(engine::Vec3 screen) {
    const engine::Camera* camera = engine::current_host<engine::GraphicsHost>().main_camera();
    if (!camera) throw std::runtime_error("TouchInfo: no main camera to convert a screen point");
    return camera->screen_to_world(screen);
}

}  // namespace

// Keeps growing after the touch has ended, since no end time is stored.
std::chrono::system_clock::duration TouchInfo::TotalTime() const {
    return engine::current_host().wall_now() - StartTime;
}

engine::Vec3 TouchInfo::StartPositionWorldPoint() const { return ToWorld(StartPosition); }

engine::Vec3 TouchInfo::EndPositionWorldPoint() const { return ToWorld(EndPosition); }

bool TouchInfo::BeganOn(const engine::Transform& transform) const {
    return std::ranges::find(StartInstancesIds, transform.instance_id()) != StartInstancesIds.end();
}

bool TouchInfo::EndsOn(const engine::Transform& transform) const {
    return std::ranges::find(EndInstancesIds, transform.instance_id()) != EndInstancesIds.end();
}

bool TouchInfo::BeganOnlyOn(const engine::Transform& transform) const {
    // Exactly one hit is required: a start list of {7, 9} fails for transform 7, though BeganOn
    // accepts it.
    return StartInstancesIds.size() == 1 && StartInstancesIds.front() == transform.instance_id();
}

bool TouchInfo::WasOnlyClicked(const engine::Transform& transformWitchWasClicked) const {
    return Phase == engine::TouchPhase::Ended && !IsSwipe && BeganOn(transformWitchWasClicked);
}

}  // namespace tapland
