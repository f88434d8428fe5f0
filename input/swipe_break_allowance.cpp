/*
 * While enabled, listens to TouchInspector and sets the swipe-break delay on each touch as it
 * begins.
 */
#include "input/swipe_break_allowance.h"

#include "input/touch_inspector.h"

namespace tapland {

void SwipeBreakAllowance::on_enabled() {
    TouchInspector::OnTouch.Add<&SwipeBreakAllowance::TouchInspector_OnTouch>(this);
}

void SwipeBreakAllowance::on_disabled() {
    TouchInspector::OnTouch.Remove<&SwipeBreakAllowance::TouchInspector_OnTouch>(this);
}

void SwipeBreakAllowance::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // DelayInMs is read at every touch-down, so a changed value applies from the next touch.
    if (touchInfo.Phase == engine::TouchPhase::Began) touchInfo.SetSwipeBreakDelay(DelayInMs);
}

}  // namespace tapland
