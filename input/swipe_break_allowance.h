#pragma once
// Gives every finger that touches down a swipe-break allowance, so a short lift does not end a swipe.
// Scenes that want forgiving swipes everywhere (and the sandbox) carry one.

#include "engine/scene/component.h"

#include "input/touch_info.h"

namespace tapland {

class SwipeBreakAllowance : public engine::Component {
public:
    // Milliseconds a lifted finger may stay away and still continue its swipe; 0 turns it off.
    float DelayInMs = 150;

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    void TouchInspector_OnTouch(TouchInfo& touchInfo);
};

}  // namespace tapland
