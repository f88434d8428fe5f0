#pragma once
// Dispatches the next template where a plain tap began on the dispatcher's own area; other objects hit
// by the same tap do not stop it.

#include "input/touch_info.h"

#include "kit/objects_dispatcher.h"

namespace tapland {

class OnTouchObjectsDispatcher : public ObjectsDispatcher {
public:
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
};

}  // namespace tapland
