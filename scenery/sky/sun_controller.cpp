#include "scenery/sky/sun_controller.h"

#include "engine/async/task_cancelled.h"
#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/scene_object_helper.h"
#include "input/touch_inspector.h"
#include "scenery/sky/moon_controller.h"
#include "scenery/sky/sky_swipe.h"

#include "kit/animal_steps.h"

namespace tapland {

void SunController::on_enabled() {
    EntityBase::on_enabled();
    TouchInspector::OnSwipe.Add<&SunController::TouchInspector_OnSwipeAsync>(this);
}

void SunController::on_disabled() {
    TouchInspector::OnSwipe.Remove<&SunController::TouchInspector_OnSwipeAsync>(this);
    EntityBase::on_disabled();
}

void SunController::on_first_frame() {
    _background = DirectChild(object(), "sunBackground");
    if (engine::SceneObject* moon = SceneObjectHelper::FindInActiveObjectByName("moon", std::nullopt))
        _moonController = moon->get_component<MoonController>();
    OnClickSoundVolume = 0.8f;
}

void SunController::on_frame() {
    engine::SceneObject* background = _background.get();
    if (!background) return;
    engine::Transform& turning = background->transform();
    turning.set_local_rotation(engine::Quat::from_axis_angle({0, 0, 1}, RotateSpeed) *
                               turning.local_rotation());
}

engine::Task<> SunController::TouchInspector_OnSwipeAsync(TouchInfo& touchInfo) {
    if (!SwipeSendsDown(touchInfo, *this, OnEachSwipeChangeSun, ScreenHeightSwipeToChange)) co_return;
    co_await Down();
}

engine::Task<> SunController::Down() { return Move(false); }

engine::Task<> SunController::Up() { return Move(true); }

engine::Task<> SunController::Move(bool up) {
    if (_isRunning || IsRunning || IsUp == up) co_return;
    _isRunning = true;
    // Without a moon the sun stays where it is for the rest of the scene, as if stuck mid-way.
    MoonController* moon = _moonController.get();
    if (!moon) co_return;
    // The moon is started first; its nested call back into this sun finds it running.
    engine::Task<> partner = up ? moon->Down() : moon->Up();
    PlayState(up ? "Up" : "Down");
    co_await engine::delay(3000);
    try {
        co_await partner;
    } catch (const engine::TaskCancelled&) {
        // The moon went away mid-way; the sun still finishes its own move.
    }
    IsUp = up;
    _isRunning = false;
}

engine::Task<> SunController::MainAnimationAsync(engine::Vec3 touchPoint) {
    if (_isRunning || !IsUp) co_return;
    co_await EntityBase::MainAnimationAsync(touchPoint);
}

}  // namespace tapland
