#pragma once
// One collider met by a ray cast.

#include "engine/math/vec.h"

namespace engine {

class Collider;

struct RayHit {
    Collider* collider = nullptr;
    Vec2 point;          // where the ray enters the collider (the start point when it starts inside)
    Vec2 normal;         // surface normal there; zero when the ray starts inside
    float fraction = 0;  // 0 at the ray's start, 1 at its end
    float distance = 0;  // world units from the start
};

}  // namespace engine
