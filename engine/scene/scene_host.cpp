/*
 * Keeps one current host pointer per thread; installing a host returns the previous one so the
 * caller can restore it.
 */
#include "engine/scene/scene_host.h"

#include "engine/scene/detail/scene_bookkeeping.h"

namespace engine {

namespace {
thread_local SceneHost* current_host = nullptr;
}  // namespace

SceneHost* SceneHost::current() { return current_host; }

SceneHost* detail::install_host(SceneHost* host) {
    SceneHost* previous = current_host;
    current_host = host;
    return previous;
}

}  // namespace engine
