/*
 * Counts frame time down and starts a dispatch at a drawn point of the box when the count runs
 * out. The timer is filled on the first frame, so the first dispatch comes a full period after the
 * start.
 */
#include "scenery/dispatchers/time_objects_dispatcher.h"

#include <stdexcept>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/scene/scene_host.h"

namespace tapland {

void TimeObjectsDispatcher::SetBoundsFromList(std::vector<engine::Vec3> bounds) {
    if (bounds.size() != 2)
        throw std::invalid_argument("BoundsToDispatch: expected [centre, extents], two vectors");
    BoundsToDispatch = {bounds[0], bounds[1]};
}

void TimeObjectsDispatcher::on_first_frame() { _timer = static_cast<float>(DispatchFrequencyInSecond); }

void TimeObjectsDispatcher::on_frame() {
    _timer -= host().clock().delta_seconds();
    if (_timer > 0) return;
    engine::Random& random = host().random();
    const engine::Vec3 low = BoundsToDispatch.min();
    const engine::Vec3 high = BoundsToDispatch.max();
    // Each axis is drawn on its own: centre 2 and extent 3 give x from -1 to 5.
    const float x = random.range(low.x, high.x);
    const float y = random.range(low.y, high.y);
    const float z = random.range(low.z, high.z);
    InstaniateNext({x, y, z}).detach();
    // The overshoot is dropped.
    _timer = static_cast<float>(DispatchFrequencyInSecond);
}

}  // namespace tapland
