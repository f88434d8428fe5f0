#pragma once
// The swipe that sends a sky body down, shared by the sun and the moon.

#include "input/touch_info.h"

namespace engine {
class Component;
}

namespace tapland {

// A downward swipe that began on `body`, or, when `onEachSwipe`, any downward swipe covering more
// than `screenHeightFraction` of the screen height with less than a fifth of its width sideways.
bool SwipeSendsDown(const TouchInfo& touchInfo, const engine::Component& body, bool onEachSwipe,
                    float screenHeightFraction);

}  // namespace tapland
