#pragma once
// The browser drives the frames: each animation frame runs one step with the real time since the last.

#include <functional>

#include "engine/base/clock.h"

namespace engine {

// One frame of `delta` engine time; false ends the loop.
using BrowserFrame = std::function<bool(Micros delta)>;

// Hands `frame` to the browser's animation frames and returns at once: main() returns and the page
// keeps running, so whatever the frames use must live inside `frame`. Deltas are clamped to
// 1..longest_frame (a tab in the background gets no frames and must not come back to a burst of physics).
// Once `frame` returns false the loop stops and `frame` is destroyed.
void run_browser_frames(BrowserFrame frame, Micros longest_frame);

}  // namespace engine
