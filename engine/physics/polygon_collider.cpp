/*
 * Keeps an outline in local space and turns it into world space on request, either as an
 * axis-aligned box or as convex pieces. Replacing the points only stores them and calls
 * shape_changed; the pieces come from make_shape.
 */
#include "engine/physics/polygon_collider.h"

#include <algorithm>

#include "engine/physics/polygon_split.h"
#include "engine/scene/transform.h"

namespace engine {

PolygonCollider::PolygonCollider() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider::set_points(std::vector<Vec2> points) {
    points_ = std::move(points);
    shape_changed();
}

Bounds2 PolygonCollider::world_bounds() const {
    const Transform& t = transform();
    // Without corners the box shrinks to the offset point in world space, so points_[0] below is
    // not read from an empty list.
    if (points_.empty()) {
        Vec2 at = t.transform_point(Vec3(offset())).xy();
        return {at, at};
    }
    Vec2 first = t.transform_point(Vec3(offset() + points_[0])).xy();
    Bounds2 b{first, first};
    for (Vec2 p : points_) {
        Vec2 w = t.transform_point(Vec3(offset() + p)).xy();
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

void PolygonCollider::make_shape(ColliderShape& out) const {
    out.clear();
    const Transform& t = transform();
    world_points_.clear();
    for (Vec2 p : points_) world_points_.push_back(t.transform_point(Vec3(offset() + p)).xy());
    split_into_convex(world_points_, out);
}

}  // namespace engine
