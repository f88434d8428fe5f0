#pragma once
// Waits the sea's per-frame moves are written in.

#include "engine/async/task.h"
#include "engine/base/ref.h"

namespace engine {
class Body2D;
class Clock;
}  // namespace engine

namespace tapland {

// Resumes in the next frame. A plain frame wait taken in a per-frame hook would end later in that
// same frame, so a move started by a tap would take two steps in its first frame.
engine::Task<> NextFrame(const engine::Clock& clock);
// Sets the body moving along x at `speed` (0 stops it); nothing without a body.
void MoveSideways(const engine::Ref<engine::Body2D>& body, float speed);

}  // namespace tapland
