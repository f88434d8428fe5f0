/*
 * Decides whether a swipe sends a sky body down, from its direction, where it began and how far it
 * went.
 */
#include "scenery/sky/sky_swipe.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/component.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/transform.h"

namespace tapland {

bool SwipeSendsDown(const TouchInfo& touchInfo, const engine::Component& body, bool onEachSwipe,
                    float screenHeightFraction) {
    if (touchInfo.Direction != DirectionEnum::Down) return false;
    const engine::Vec2 screen = body.host().screen_size();
    // On a 1000 by 2000 screen with a fraction of 0.7, the swipe must cover over 1400 vertically
    // and under 200 sideways.
    const bool longSwipe =
        std::abs(touchInfo.EndPosition.y - touchInfo.StartPosition.y) > screenHeightFraction * screen.y &&
        screen.x * 0.2f > std::abs(touchInfo.EndPosition.x - touchInfo.StartPosition.x);
    return touchInfo.BeganOn(body.transform()) || (onEachSwipe && longSwipe);
}

}  // namespace tapland
