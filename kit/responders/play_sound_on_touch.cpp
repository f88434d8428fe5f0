/*
 * Subscribes to touches while enabled and starts the clip for a plain tap on this object, without
 * waiting for the sound to finish.
 */
#include "kit/responders/play_sound_on_touch.h"

#include "input/touch_inspector.h"

namespace tapland {

void PlaySoundOnTouch::on_enabled() {
    TouchInspector::OnTouch.Add<&PlaySoundOnTouch::TouchInspector_OnTouch>(this);
}

void PlaySoundOnTouch::on_disabled() {
    TouchInspector::OnTouch.Remove<&PlaySoundOnTouch::TouchInspector_OnTouch>(this);
}

void PlaySoundOnTouch::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!touchInfo.WasOnlyClicked(transform())) return;
    _soundManager.PlayOnce(Sound, 1.0f).detach();
}

}  // namespace tapland
