#pragma once
// Splitting an outline into the convex pieces that a physics shape can hold.

#include <span>

#include "engine/math/vec.h"
#include "engine/physics/collider_shape.h"

namespace engine {

// Adds convex pieces covering a simple outline (either winding; repeated and collinear corners are
// dropped) to `out`: the outline itself when it is convex and small enough, else a fan or an ear
// clipping. An outline with no area adds nothing; a self-crossing one adds what ear clipping finds.
void split_into_convex(std::span<const Vec2> outline, ColliderShape& out);

}  // namespace engine
