#pragma once
// Poses in the physics plane: a transform seen as a position and one rotation about z.

#include "engine/math/vec.h"

namespace engine {

class Transform;

// Position and the angle (radians, counter-clockwise) of the rotated x axis.
struct PlanePose {
    Vec2 position;
    float angle = 0;

    bool operator==(const PlanePose&) const = default;
    Vec2 to_world(Vec2 local) const;
    Vec2 to_local(Vec2 world) const;
};

Vec2 rotated(Vec2 v, float radians);
// Angle of the x axis after the rotation, seen from +z; pre-multiplying a z rotation adds to it.
float plane_angle(Quat rotation);
PlanePose plane_pose(const Transform& transform);

constexpr float degrees_to_radians(float d) { return d * 0.017453292519943295f; }
constexpr float radians_to_degrees(float r) { return r * 57.29577951308232f; }

}  // namespace engine
