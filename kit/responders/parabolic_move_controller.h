#pragma once
// Steps an object along a quadratic curve; one controller serves one movement.

#include "engine/math/vec.h"

namespace engine {
class Transform;
}

namespace tapland {

class ParabolicMoveController {
public:
    // Progress: 0 at the start, 1 or more at the end.
    float count = 0;

    void Reset() { count = 0; }
    // Advances by `time` x `speed` of horizontal distance, places `entity` on the curve and returns the
    // progress without its limit; the caller ends the movement at 1. Start and end must differ in x.
    float Update(engine::Transform& entity, float time, engine::Vec3 startPoint, engine::Vec3 controlPoint,
                 engine::Vec3 endpoint, float speed);
};

}  // namespace tapland
