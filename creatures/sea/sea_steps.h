#pragma once
// Waits the sea's per-frame moves are written in.

#include "engine/async/task.h"

namespace engine {
class Clock;
}

namespace tapland {

// Resumes in the next frame. A plain frame wait taken in a per-frame hook would end later in that
// same frame, so a move started by a tap would take two steps in its first frame.
engine::Task<> NextFrame(const engine::Clock& clock);

}  // namespace tapland
