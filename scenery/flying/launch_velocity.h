#pragma once
// The starting push of the balloon and the kite: up at `strength`, sideways by a fresh draw.

namespace engine {
class SceneObject;
}

namespace tapland {

// Sets the object's body velocity to (-r / 100, strength), r drawn from [rMin, rMaxExclusive) with a
// fresh generator; nothing without a body.
void LaunchUpwards(engine::SceneObject& object, float strength, int rMin, int rMaxExclusive);

}  // namespace tapland
