#pragma once
// An object's world pose flattened to the screen plane: world xy = origin + x_axis * lx + y_axis * ly.
// Rotations about the vertical axis turn x_axis around, which mirrors what is drawn.

#include "engine/math/vec.h"

namespace engine {

class Transform;

struct WorldFrame {
    Vec2 origin;
    Vec2 x_axis{1, 0};
    Vec2 y_axis{0, 1};

    static WorldFrame of(const Transform& transform);
    Vec2 apply(Vec2 local) const { return origin + x_axis * local.x + y_axis * local.y; }
};

// Component-wise product, as tints combine.
inline Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Grows `box` to hold `p`.
inline void include(Bounds2& box, Vec2 p) {
    box.min = {p.x < box.min.x ? p.x : box.min.x, p.y < box.min.y ? p.y : box.min.y};
    box.max = {p.x > box.max.x ? p.x : box.max.x, p.y > box.max.y ? p.y : box.max.y};
}

}  // namespace engine
