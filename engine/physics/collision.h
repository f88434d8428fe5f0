#pragma once
// A contact between two solid colliders, as seen from `collider`.

#include "engine/math/vec.h"

namespace engine {

class Collider;

struct Collision {
    Collider* collider = nullptr;  // the receiving object's collider
    Collider* other = nullptr;     // the collider it touched
    Vec2 point;                    // world contact point (the middle when the contact has two points)
    Vec2 relative_velocity;        // velocity of `other` minus that of `collider` at the point, when they met
};

}  // namespace engine
