#pragma once
// A collider with any simple outline (convex or not); it is split into convex pieces for the world.

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class PolygonCollider : public Collider {
public:
    PolygonCollider();

    // Outline corners in the object's local space, shifted by the offset; default a 1 x 1 square.
    // Fewer than three distinct corners make no shape.
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> points);

    Bounds2 world_bounds() const override;
    void make_shape(ColliderShape& out) const override;

private:
    std::vector<Vec2> points_;
    mutable std::vector<Vec2> world_points_;  // reused by make_shape
};

}  // namespace engine
