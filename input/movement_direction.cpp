/*
 * Turns a finger's last step into an angle and eases an object's rotation toward such an angle.
 */
#include "input/movement_direction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/transform.h"

#include "input/touch_info.h"

namespace tapland {

float MovementAngle(const TouchInfo& touchInfo, float previous) {
    const float dx = touchInfo.EndPosition.x - touchInfo.PrevPosition.x;
    const float dy = touchInfo.EndPosition.y - touchInfo.PrevPosition.y;
    if (dx == 0 && dy == 0 && touchInfo.EndPosition.z == touchInfo.PrevPosition.z) return previous;
    // Zero is up and angles grow counterclockwise: a step to the right gives -90, one to the left
    // 90.
    return std::atan2(dx, dy) * (-180.0f / std::numbers::pi_v<float>);
}

void TurnToward(engine::Transform& transform, float angle, float frameSeconds) {
    // The clamp prevents overshoot: a 0.016 s frame covers 0.16 of the way, and one of 0.1 s or
    // more arrives at once.
    const float t = std::clamp(frameSeconds * 10.0f, 0.0f, 1.0f);
    const float current = transform.euler_degrees().z;
    // The shorter way round.
    const float delta = std::remainder(angle - current, 360.0f);
    engine::Vec3 euler = transform.euler_degrees();
    // From 170 toward -170 the difference of -340 becomes 20, so t = 0.16 gives 173.2.
    euler.z = current + delta * t;
    transform.set_euler_degrees(euler);
}

}  // namespace tapland
