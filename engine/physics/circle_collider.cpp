/*
 * Reduces a circle to a world centre and radius in one helper, which serves both the bounds and
 * the collision shape.
 */
#include "engine/physics/circle_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace engine {

namespace {

void world_circle(const Transform& t, Vec2 offset, float radius, Vec2& center, float& world_radius) {
    center = t.transform_point(Vec3(offset)).xy();
    Vec3 s = t.world_scale();
    // Radius 0.5 at scale (2, -3) gives 0.5 * 3 = 1.5; the absolute values keep a mirrored object
    // from getting a negative radius.
    world_radius = std::max(radius, 0.0f) * std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace

void CircleCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

Bounds2 CircleCollider::world_bounds() const {
    Vec2 c;
    float r = 0;
    world_circle(transform(), offset(), radius_, c, r);
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

void CircleCollider::make_shape(ColliderShape& out) const {
    Vec2 c;
    float r = 0;
    world_circle(transform(), offset(), radius_, c, r);
    out.set_circle(c, r);
}

}  // namespace engine
