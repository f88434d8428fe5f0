/*
 * Listens for taps while enabled and ties the animation to the clip: the sound task's completion,
 * not the animation's length, decides when the rest state is played.
 */
#include "kit/responders/play_sound_and_anim_on_touch.h"

#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"

#include "input/touch_inspector.h"

namespace tapland {

void PlaySoundAndAnimOnTouch::on_created() { _animator = object().get_component<engine::Animator>(); }

void PlaySoundAndAnimOnTouch::on_enabled() {
    TouchInspector::OnTouch.Add<&PlaySoundAndAnimOnTouch::TouchInspector_OnTouch>(this);
}

void PlaySoundAndAnimOnTouch::on_disabled() {
    TouchInspector::OnTouch.Remove<&PlaySoundAndAnimOnTouch::TouchInspector_OnTouch>(this);
}

void PlaySoundAndAnimOnTouch::Play(const std::string& state) {
    if (engine::Animator* animator = _animator.get()) animator->play(state);
}

engine::Task<> PlaySoundAndAnimOnTouch::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // touchInfo is read only here, before the wait, so the coroutine does not depend on it
    // afterwards.
    if (!touchInfo.WasOnlyClicked(transform())) co_return;
    Play(AnimationName);
    // Without this wait the rest state would replace the animation at once.
    co_await _soundManager.PlayOnce(Sound, 1.0f);
    Play(NonAnimationName);
}

}  // namespace tapland
