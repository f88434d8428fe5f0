/*
 * Reaches the audio side of a component's host by passing that host through host_as.
 */
#include "engine/audio/audio_host.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_host.h"

namespace engine {

AudioHost& audio_host(const Component& component) { return host_as<AudioHost>(component.host()); }

}  // namespace engine
