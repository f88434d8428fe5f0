/*
 * Keeps the host installed on each thread and numbers hosts as they are constructed.
 */
#include "engine/scene/scene_host.h"

#include <atomic>

#include "engine/scene/detail/scene_bookkeeping.h"

namespace engine {

namespace {
thread_local SceneHost* installed_host = nullptr;
// Starts at 1, so a first host never matches the 0 that host_as begins with.
std::atomic<std::uint64_t> next_host_serial{1};
}  // namespace

SceneHost::SceneHost() : serial_(next_host_serial.fetch_add(1, std::memory_order_relaxed)) {}

SceneHost* SceneHost::current() { return installed_host; }

SceneHost* detail::install_host(SceneHost* host) {
    SceneHost* previous = installed_host;
    installed_host = host;
    return previous;
}

}  // namespace engine
