/*
 * Drives a vehicle through the motors of its wheel joints and runs a stop-and-restart cycle. The
 * optional stop timer is the shared state: a tap zeroes the motors and fills it, the frame update
 * counts it down, and the engine start empties it before bringing back Speed. The frame update
 * also watches for the vehicle coming into view, to beep on entry.
 */
#include "scenery/vehicles/vehicle_controller.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_joint.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

namespace tapland {

namespace {

constexpr float kMotorTorque = 100000;
constexpr float kRestartAfterSec = 10;

}  // namespace

void VehicleController::on_enabled() {
    TouchInspector::OnTouch.Add<&VehicleController::TouchInspector_OnTouch>(this);
}

void VehicleController::on_disabled() {
    TouchInspector::OnTouch.Remove<&VehicleController::TouchInspector_OnTouch>(this);
}

void VehicleController::on_first_frame() {
    SetSpeed(Speed);
    // Recorded before the first comparison in on_frame, so a vehicle that starts in view does not
    // count as entering again.
    _wasInView = InView();
    if (_wasInView && PlaySoundOnEnter) PlayBeepSound().detach();
}

void VehicleController::on_frame() {
    if (_stopTimerInSec) {
        *_stopTimerInSec -= host().clock().delta_seconds();
        // StartEngine empties the timer before its half-second wait, so the following frames do
        // not start the engine again.
        if (*_stopTimerInSec < 0) StartEngine().detach();
    }
    const bool inView = InView();
    // Only the change from out of view to in view beeps; staying in view is silent.
    if (inView && !_wasInView && PlaySoundOnEnter) PlayBeepSound().detach();
    _wasInView = inView;
}

void VehicleController::SetSpeed(float speed) {
    _currentSpeed = speed;
    for (const engine::Ref<engine::WheelJoint>& tire : Tires) {
        engine::WheelJoint* joint = tire.get();
        if (!joint) continue;
        joint->set_motor({speed, kMotorTorque});
        // The motor stays on at speed 0 too, so its torque holds the wheels still instead of
        // letting them roll freely.
        joint->set_use_motor(true);
    }
}

void VehicleController::StopEngineAndBeep() {
    SetSpeed(0);
    PlayBeepSound().detach();
    // A further tap while stopped sets the full 10 seconds again.
    _stopTimerInSec = kRestartAfterSec;
}

engine::Task<> VehicleController::PlayBeepSound() { co_await _soundManager.PlayOnce(BeepSound, 1.0f); }

engine::Task<> VehicleController::StartEngine() {
    _stopTimerInSec.reset();
    _soundManager.PlayOnce(StartEngineSound, 0.1f).detach();
    co_await engine::delay(500);
    SetSpeed(Speed);
}

void VehicleController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.IsSwipe || touchInfo.Phase != engine::TouchPhase::Ended) return;
    // The wheels are parts of the vehicle with colliders of their own; a tap on one counts.
    bool hit = false;
    object().walk([&](engine::SceneObject& part) { hit = hit || touchInfo.EndsOn(part.transform()); });
    if (hit) StopEngineAndBeep();
}

bool VehicleController::InView() const {
    const engine::Camera* camera = engine::graphics_host(*this).main_camera();
    if (!camera) return false;
    const engine::Bounds2 view = camera->world_view();
    // Only the tires' centre points are tested, edges included, so a vehicle without live tires is
    // never in view.
    for (const engine::Ref<engine::WheelJoint>& tire : Tires) {
        const engine::WheelJoint* joint = tire.get();
        if (!joint) continue;
        const engine::Vec3 at = joint->transform().position();
        if (at.x >= view.min.x && at.x <= view.max.x && at.y >= view.min.y && at.y <= view.max.y) return true;
    }
    return false;
}

}  // namespace tapland
