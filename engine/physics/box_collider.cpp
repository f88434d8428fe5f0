/*
 * Turns a rectangle, given by offset and size, into four world corners through the object's
 * transform; the bounds and the collision shape share that helper, so both take in scale and
 * rotation alike.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>
#include <array>

#include "engine/scene/transform.h"

namespace engine {

namespace {

std::array<Vec2, 4> world_corners(const Transform& t, Vec2 offset, Vec2 size) {
    Vec2 h = size * 0.5f;
    std::array<Vec2, 4> local{{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}};
    std::array<Vec2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) out[i] = t.transform_point(Vec3(offset + local[i])).xy();
    return out;
}

}  // namespace

void BoxCollider::set_size(Vec2 size) {
    size_ = size;
    shape_changed();
}

Bounds2 BoxCollider::world_bounds() const {
    auto corners = world_corners(transform(), offset(), size_);
    // Starts from a real corner, not from zero, so a box far from the origin does not stretch its
    // bounds to it.
    Bounds2 b{corners[0], corners[0]};
    for (Vec2 c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

void BoxCollider::make_shape(ColliderShape& out) const {
    out.clear();
    auto corners = world_corners(transform(), offset(), size_);
    out.add_piece(corners);
}

}  // namespace engine
