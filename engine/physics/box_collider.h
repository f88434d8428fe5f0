#pragma once
// A rectangle collider, centred on the offset, scaled and rotated with its object.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Width and height in the object's local units; default 1 x 1.
    Vec2 size() const { return size_; }
    void set_size(Vec2 size);

    Bounds2 world_bounds() const override;
    void make_shape(ColliderShape& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
