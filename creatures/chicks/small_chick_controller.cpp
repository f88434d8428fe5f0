/*
 * Drives a chick's walk, its timed acts and its answer to taps. on_frame counts down to an act
 * that RunAnimation picks, while taps arrive through the touch event and start hops. _isRunning
 * and _hops keep the two apart: an act starts only when neither is set, and a tap during an act
 * only cheeps. Hops may overlap each other, and the last one to end sets the chick walking again.
 */
#include "creatures/chicks/small_chick_controller.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

#include "kit/animal_steps.h"

namespace tapland {

namespace {

enum Act { kEat, kJump, kBlink, kTurn };
// A turn is three of the six entries.
constexpr Act kActs[] = {kEat, kJump, kBlink, kTurn, kTurn, kTurn};

}  // namespace

void SmallChickController::on_enabled() {
    TouchInspector::OnTouch.Add<&SmallChickController::TouchInspector_OnTouch>(this);
}

// Undoes the subscription of on_enabled, so a disabled chick no longer hears taps.
void SmallChickController::on_disabled() {
    TouchInspector::OnTouch.Remove<&SmallChickController::TouchInspector_OnTouch>(this);
}

void SmallChickController::on_first_frame() {
    _rigidBody = engine::Ref<engine::Body2D>(object().get_component<engine::Body2D>());
    _animator = engine::Ref<engine::Animator>(object().get_component<engine::Animator>());
    // The timer starts at 0; without this draw the first on_frame would begin an act at once.
    DrawActTimer();
    Move();
}

void SmallChickController::DrawActTimer() {
    // The upper bound is left out, as the index draw over kActs also relies on, so the wait is 2,
    // 3, 4 or 5 whole seconds.
    _timerToDoActionInSec = static_cast<float>(host().random().range(2, 6));
}

void SmallChickController::Move() {
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity({-VelocityLeft, 0});
    PlayAnimatorState(_animator.get(), "Walk");
}

void SmallChickController::on_frame() {
    // The countdown stands still while the chick is busy. With 3 s drawn as an "Eat" of 1800 ms
    // starts, the next act comes about 4.8 s later.
    if (!_isRunning && _hops == 0) _timerToDoActionInSec -= host().clock().delta_seconds();
    if (_timerToDoActionInSec <= 0) {
        RunAnimation();
        DrawActTimer();
    }
}

void SmallChickController::RunAnimation() {
    if (_hops > 0 || _isRunning) return;
    const int pick = host().random().range(0, static_cast<int>(std::size(kActs)));
    RunAct(kActs[pick]).detach();
}

engine::Task<> SmallChickController::RunAct(int act) {
    _isRunning = true;
    switch (act) {
        case kEat:
            co_await Eat();
            break;
        case kJump:
            co_await Jump();
            break;
        case kBlink:
            co_await Blink();
            break;
        default:
            co_await ChangeDirection();
            break;
    }
    _isRunning = false;
}

engine::Task<> SmallChickController::Eat() { co_await SlowedAct(0, "Eat", 1800, 0); }

// Slowed, not stopped: with VelocityLeft at 0.5 the chick moves at 0.4 for the 1000 ms.
engine::Task<> SmallChickController::Jump() { co_await SlowedAct(0.8f, "Jump", 1000, 0); }

// The body is held at zero speed for 3000 ms in all: 1000 in "Blink", then 2000 in "Empty".
engine::Task<> SmallChickController::Blink() { co_await SlowedAct(0, "Blink", 1000, 2000); }

engine::Task<> SmallChickController::SlowedAct(float factor, std::string_view state, int ms, int restMs) {
    // Slowed from, and back to, its walking speed the way it faces: hops that overlap would otherwise
    // each give back the slowed speed the one before left, and the chick would crawl to a stop.
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity(WalkingVelocity() * factor);
    PlayAnimatorState(_animator.get(), state);
    co_await engine::delay(ms);
    if (restMs > 0) {
        PlayAnimatorState(_animator.get(), "Empty");
        co_await engine::delay(restMs);
    }
    // Another hop still running walks the chick on when it ends.
    if (_hops > 1) co_return;
    // An act always gets here, since no hop runs beside it. For hops begun at 0 and 400 ms, the
    // first ends at 1000 with _hops at 2 and leaves; the second ends at 1400 with _hops at 1 and
    // restores the walk.
    PlayAnimatorState(_animator.get(), "Walk");
    if (engine::Body2D* again = _rigidBody.get()) again->set_velocity(WalkingVelocity());
}

engine::Vec2 SmallChickController::WalkingVelocity() const {
    // It walks left as drawn; a mirrored picture faces right.
    const auto* picture = object().get_component_in_children<engine::SpriteRenderer>(true);
    // No picture counts as unflipped. At 0.5 the result is -0.5 unflipped and 0.5 flipped.
    const float way = picture && picture->flip_x() ? 1.0f : -1.0f;
    return {way * VelocityLeft, 0};
}

engine::Task<> SmallChickController::ChangeDirection() {
    // Speed and picture must turn together: WalkingVelocity reads the direction from the picture,
    // so a turn of speed alone would be undone by the next act.
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity(body->velocity() * -1.0f);
    object().walk([](engine::SceneObject& part) {
        if (auto* picture = part.get_component<engine::SpriteRenderer>())
            picture->set_flip_x(!picture->flip_x());
    });
    // Nothing is awaited here; co_return makes this a coroutine, so RunAct can await it like the
    // other acts.
    co_return;
}

void SmallChickController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase != engine::TouchPhase::Began || touchInfo.IsSwipe) return;
    if (!touchInfo.BeganOn(transform())) return;
    if (_isRunning) {
        _soundManager.PlayOnce(MainSound, 1).detach();
        return;
    }
    Hop().detach();
}

engine::Task<> SmallChickController::Hop() {
    // Hops overlap under quick taps; the chick is busy until the last one has ended.
    ++_hops;
    _soundManager.PlayOnce(MainSound, 1).detach();
    co_await Jump();
    // Lowered only after Jump, whose ending still has to count this hop.
    --_hops;
}

}  // namespace tapland
