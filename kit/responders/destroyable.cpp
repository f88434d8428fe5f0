#include "kit/responders/destroyable.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

namespace tapland {

void Destroyable::on_enabled() { TouchInspector::OnTouch.Add<&Destroyable::TouchInspector_OnTouch>(this); }

void Destroyable::on_disabled() {
    TouchInspector::OnTouch.Remove<&Destroyable::TouchInspector_OnTouch>(this);
}

void Destroyable::on_first_frame() {
    _timeToDestroyInSecTemp = TimeToDestroyInSec;
    _lifeTaken = true;
}

void Destroyable::on_frame() {
    if (TimeToDestroyInSec > 0) {
        _timerIsOn = true;
        TimeToDestroyInSec -= host().clock().delta_seconds();
    } else if (_timerIsOn) {
        _timerIsOn = false;
        Destroy().detach();
    }
}

void Destroyable::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // A copy made and touched in one frame (a balloon launched by one finger of ten) has not taken its
    // full life yet: restoring that nothing would make it stay for good.
    if (!ResetTimerOnTouch || !_lifeTaken) return;
    if (!touchInfo.BeganOn(transform())) return;
    TimeToDestroyInSec = _timeToDestroyInSecTemp;
}

engine::Task<> Destroyable::Destroy() {
    host().destroy(object());
    return {};
}

}  // namespace tapland
