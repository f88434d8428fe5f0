#pragma once
// The one piece of the runtime that game code may reach: the frame loop's own stage timings, for the
// diagnostics display. Everything else the game needs comes through the floors' host interfaces.

#include "engine/runtime/frame_stats.h"

namespace engine {

class Component;

// The frame stats of the engine that runs the component's scene.
FrameStats& frame_stats(const Component& component);

}  // namespace engine
