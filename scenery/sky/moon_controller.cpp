/*
 * Moves the moon up or down together with the sun, and plays its act while it is up. Swipes, Up
 * and Down all lead to Move, which starts the sun's opposite move; the sun calls back into the
 * moon in turn, and the running flag stops that loop. Move changes IsUp only at its end.
 */
#include "scenery/sky/moon_controller.h"

#include "engine/async/task_cancelled.h"
#include "engine/async/waits.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"

#include "core/scene_object_helper.h"
#include "input/touch_inspector.h"
#include "scenery/sky/sky_swipe.h"
#include "scenery/sky/sun_controller.h"

#include "kit/animal_steps.h"

namespace tapland {

namespace {

void SetSpeed(const engine::Ref<engine::Animator>& animator, float speed) {
    if (engine::Animator* a = animator.get()) a->set_speed(speed);
}

}  // namespace

void MoonController::on_enabled() {
    EntityBase::on_enabled();
    TouchInspector::OnSwipe.Add<&MoonController::TouchInspector_OnSwipeAsync>(this);
}

void MoonController::on_disabled() {
    TouchInspector::OnSwipe.Remove<&MoonController::TouchInspector_OnSwipeAsync>(this);
    EntityBase::on_disabled();
}

void MoonController::on_first_frame() {
    if (engine::SceneObject* sun = SceneObjectHelper::FindInActiveObjectByName("sun", std::nullopt))
        _sunController = sun->get_component<SunController>();
}

engine::Task<> MoonController::TouchInspector_OnSwipeAsync(TouchInfo& touchInfo) {
    if (!SwipeSendsDown(touchInfo, *this, OnEachSwipeChangeSun, ScreenHeightSwipeToChange)) co_return;
    co_await Down();
}

engine::Task<> MoonController::Down() { return Move(false); }

engine::Task<> MoonController::Up() { return Move(true); }

engine::Task<> MoonController::Move(bool up) {
    if (_isRunning || IsRunning || IsUp == up || (!up && NightHeld)) co_return;
    // Set before the sun is called, because the sun's Move asks this moon for the same move and
    // has to find it busy.
    _isRunning = true;
    // The act leaves the animator at speed 0, which would freeze the rise or set.
    SetSpeed(_animator, 1);
    SunController* sun = _sunController.get();
    if (!sun) co_return;
    engine::Task<> partner = up ? sun->Down() : sun->Up();
    PlayState(up ? "Up" : "Down");
    co_await engine::delay(3000);
    try {
        // The sun was started before the delay, so the two moves overlap and are not added
        // together.
        co_await partner;
    } catch (const engine::TaskCancelled&) {
        // The sun went away mid-way; the moon still finishes its own move.
    }
    IsUp = up;
    _isRunning = false;
}

engine::Task<> MoonController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (_isRunning || !IsUp) co_return;
    SetSpeed(_animator, 1);
    PlayState("Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    // The sound runs alongside this delay, so the freeze follows the longer of the two: a sound
    // task of 6 s puts it at 6 s.
    co_await engine::delay(4500);
    co_await sound;
    // The act stops where it is; the next rise or set sets the speed back.
    SetSpeed(_animator, 0);
}

}  // namespace tapland
