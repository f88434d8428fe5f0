#pragma once
// The direction a finger moved in, and turning an object toward it a little each frame.

#include "engine/math/vec.h"

namespace engine {
class Transform;
}

namespace tapland {

class TouchInfo;

// Degrees atan2(dx, dy) * -180 / pi from PrevPosition to EndPosition; `previous` when they are equal.
float MovementAngle(const TouchInfo& touchInfo, float previous);
// Interpolates the rotation toward `angle` about the view axis by the fraction frameSeconds * 10.
void TurnToward(engine::Transform& transform, float angle, float frameSeconds);

}  // namespace tapland
