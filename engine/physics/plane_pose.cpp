#include "engine/physics/plane_pose.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace engine {

Vec2 rotated(Vec2 v, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 PlanePose::to_world(Vec2 local) const { return position + rotated(local, angle); }

Vec2 PlanePose::to_local(Vec2 world) const { return rotated(world - position, -angle); }

float plane_angle(Quat rotation) {
    Vec3 x = rotation.rotate({1, 0, 0});
    // An x axis turned onto z has no direction in the plane; call it unrotated.
    if (x.x == 0 && x.y == 0) return 0;
    return std::atan2(x.y, x.x);
}

PlanePose plane_pose(const Transform& transform) {
    return {transform.position().xy(), plane_angle(transform.rotation())};
}

}  // namespace engine
