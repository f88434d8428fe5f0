/*
 * Runs a countdown in on_frame and destroys the object when it has run out. A touch that begins on
 * the object puts back the full time, which is saved once, at the first frame or the first such
 * touch, whichever comes first.
 */
#include "kit/responders/destroyable.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

namespace tapland {

void Destroyable::on_enabled() { TouchInspector::OnTouch.Add<&Destroyable::TouchInspector_OnTouch>(this); }

void Destroyable::on_disabled() {
    TouchInspector::OnTouch.Remove<&Destroyable::TouchInspector_OnTouch>(this);
}

void Destroyable::on_first_frame() { KeepFullTime(); }

// Saves only once; otherwise a later touch would take the partly used time for the full one.
void Destroyable::KeepFullTime() {
    if (_fullTimeKept) return;
    _fullTimeKept = true;
    _timeToDestroyInSecTemp = TimeToDestroyInSec;
}

void Destroyable::on_frame() {
    if (TimeToDestroyInSec > 0) {
        _timerIsOn = true;
        TimeToDestroyInSec -= engine().clock().delta_seconds();
    } else if (_timerIsOn) {
        // Reached one frame after the time drops to 0 or below, so a touch in between still
        // rescues the object.
        _timerIsOn = false;
        Destroy().detach();
    }
}

void Destroyable::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!ResetTimerOnTouch) return;
    if (!touchInfo.BeganOn(transform())) return;
    // A copy made under a finger is touched before its first frame: its full time is what it has now.
    KeepFullTime();
    TimeToDestroyInSec = _timeToDestroyInSecTemp;
}

engine::Task<> Destroyable::Destroy() {
    engine().destroy(object());
    return {};
}

}  // namespace tapland
