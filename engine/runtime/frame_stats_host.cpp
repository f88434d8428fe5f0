/*
 * Reaches an engine's frame stats from a component, through its host.
 */
#include "engine/runtime/frame_stats_host.h"

#include "engine/runtime/engine.h"

namespace engine {

FrameStats& frame_stats(const Component& component) { return host_as<Engine>(component.host()).stats(); }

}  // namespace engine
