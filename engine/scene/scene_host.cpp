#include "engine/scene/scene_host.h"

#include "engine/scene/detail/scene_bookkeeping.h"

namespace engine {

namespace {
thread_local SceneHost* installed_host = nullptr;
}  // namespace

SceneHost* SceneHost::current() { return installed_host; }

SceneHost* detail::install_host(SceneHost* host) {
    SceneHost* previous = installed_host;
    installed_host = host;
    return previous;
}

}  // namespace engine
