/*
 * Waits for a new frame number and pushes a body sideways.
 */
#include "creatures/sea/sea_steps.h"

#include <cstdint>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/physics/body_2d.h"

namespace tapland {

engine::Task<> NextFrame(const engine::Clock& clock) {
    const std::int64_t started = clock.frame();
    // Called in frame 41, a wait that ends still in 41 goes round again; the loop leaves at 42.
    do {
        co_await engine::next_frame();
    } while (clock.frame() == started);
}

void MoveSideways(const engine::Ref<engine::Body2D>& body, float speed) {
    if (engine::Body2D* b = body.get()) b->set_velocity({speed, 0});
}

}  // namespace tapland
