/*
 * Advances a progress value by elapsed time and places the object on the matching point of a
 * quadratic Bezier curve.
 */
#include "kit/responders/parabolic_move_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace tapland {

namespace {

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

float ParabolicMoveController::Update(engine::Transform& entity, float time, engine::Vec3 startPoint,
                                      engine::Vec3 controlPoint, engine::Vec3 endpoint, float speed) {
    // From x = 0 to 10 at speed 2, half a second adds 0.1, so the whole movement takes 5 seconds
    // whatever the curve's height.
    count += time * speed / std::abs(endpoint.x - startPoint.x);
    const float t = std::clamp(count, 0.0f, 1.0f);
    entity.set_position(Lerp(Lerp(startPoint, controlPoint, t), Lerp(controlPoint, endpoint, t), t));
    return count;
}

}  // namespace tapland
