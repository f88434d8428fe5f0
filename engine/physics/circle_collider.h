#pragma once
// A circle collider; its world radius follows the larger of the object's x and y scale.

#include "engine/physics/collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    // In the object's local units; default 0.5. Negative values count as zero.
    float radius() const { return radius_; }
    void set_radius(float radius);

    Bounds2 world_bounds() const override;
    void make_shape(ColliderShape& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
