#include "creatures/sea/sea_steps.h"

#include <cstdint>

#include "engine/async/waits.h"
#include "engine/base/clock.h"

namespace tapland {

engine::Task<> NextFrame(const engine::Clock& clock) {
    const std::int64_t started = clock.frame();
    do {
        co_await engine::next_frame();
    } while (clock.frame() == started);
}

}  // namespace tapland
