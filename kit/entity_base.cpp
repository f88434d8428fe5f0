/*
 * Makes a creature answer taps. While enabled it listens to the shared OnTouch callback, keeps
 * only finished taps meant for it, and then runs the talk bubble beside the main animation and
 * sound. IsRunning spans the whole reaction and can block another from starting.
 */
#include "kit/entity_base.h"

#include <vector>

#include "engine/async/task_cancelled.h"
#include "engine/async/waits.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "input/touch_inspector_helper.h"

namespace tapland {

namespace {

engine::Task<> Timer(int ms) { co_await engine::delay(ms); }

}  // namespace

void EntityBase::on_created() {
    _animator = object().get_component<engine::Animator>();
    _mainSoundManager.emplace();
    _mainSoundManager->MinimumTimeDurationToReplayInMsec = MinimumTimeDurationToReplayInMsec;
    for (const auto& child : object().children()) {
        if (child->name() != "talkBubble") continue;
        _talkBubbleCtrl = child->get_component<TalkBubbleController>();
        break;
    }
}

void EntityBase::on_enabled() { TouchInspector::OnTouch.Add<&EntityBase::TouchInspector_OnTouchAsync>(this); }

// The callback is static and outlives the component, so each Add needs this matching Remove, or a
// disabled creature would still be called.
void EntityBase::on_disabled() {
    TouchInspector::OnTouch.Remove<&EntityBase::TouchInspector_OnTouchAsync>(this);
}

void EntityBase::on_destroyed() {
    if (_mainSoundManager) _mainSoundManager->Dispose();
}

void EntityBase::PlayState(std::string_view state) {
    if (engine::Animator* animator = _animator.get()) animator->play(state);
}

engine::Task<> EntityBase::PlayClickSound() {
    if (!_mainSoundManager) return engine::Task<>();
    return _mainSoundManager->PlayOnce(OnClickSound, OnClickSoundVolume);
}

engine::Task<> EntityBase::TouchInspector_OnTouchAsync(TouchInfo& touchInfo) {
    // OnTouch is raised for beginnings too, and for the end of swipes; only the end of a plain tap
    // passes.
    if (touchInfo.Phase != engine::TouchPhase::Ended || touchInfo.IsSwipe) co_return;

    if (!TouchInspectorHelper::IsTouchTarget(touchInfo.EndInstancesIds, transform().instance_id())) co_return;
    if (IsRunning && OnlyOneOnimationAtOnce) co_return;

    IsRunning = true;
    engine::Task<> showing;
    // Started but not awaited yet, so the bubble pops in while the main animation plays.
    if (TalkBubbleController* bubble = _talkBubbleCtrl.get()) showing = bubble->Show();
    // Copied before the first suspension, because the record is live and later input changes it.
    const engine::Vec3 touchPoint = touchInfo.EndPosition;
    try {
        co_await MainAnimationAsync(touchPoint);
    } catch (...) {
        // The error still goes to the log, but a failed reaction must not leave the creature deaf.
        IsRunning = false;
        throw;
    }
    try {
        co_await showing;
    } catch (const engine::TaskCancelled&) {
        // The bubble went away while popping in.
    }
    IsRunning = false;
}

engine::Task<> EntityBase::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    engine::Task<> sound = PlayClickSound();
    const int length = AnimationLengthInMs;
    // Both run together; the reaction lasts as long as the longer of the two.
    engine::Task<> timer;
    // With a length of 0 or less the reaction lasts just as long as the sound. With 2000 and a
    // 1200 ms sound it lasts about 2000 ms.
    if (length > 0) timer = Timer(length);
    co_await sound;
    co_await timer;
    PlayState("Empty");
}

}  // namespace tapland
