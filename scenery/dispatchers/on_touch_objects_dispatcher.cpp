/*
 * Listens to touches only while enabled, and turns a plain click on its own transform into
 * InstaniateNext at the touch's starting point. The dispatch is detached, so the handler returns
 * without waiting for it.
 */
#include "scenery/dispatchers/on_touch_objects_dispatcher.h"

#include "input/touch_inspector.h"

namespace tapland {

void OnTouchObjectsDispatcher::on_enabled() {
    TouchInspector::OnTouch.Add<&OnTouchObjectsDispatcher::TouchInspector_OnTouch>(this);
}

void OnTouchObjectsDispatcher::on_disabled() {
    TouchInspector::OnTouch.Remove<&OnTouchObjectsDispatcher::TouchInspector_OnTouch>(this);
}

void OnTouchObjectsDispatcher::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!touchInfo.WasOnlyClicked(transform())) return;
    InstaniateNext(touchInfo.StartPositionWorldPoint()).detach();
}

}  // namespace tapland
