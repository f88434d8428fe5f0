#pragma once
// The windowed program: the game in an SDL window with touch, mouse, sound and the back key.

#include "engine/runtime/frame_stats.h"

#include "app/options.h"

namespace tapland {

// Runs until the window closes or the game quits (or after --frames frames); returns the exit code.
// Problems are explained on stderr. `allocations` counts the program's heap allocations for --stats.
int run_window(const Options& options, engine::FrameStats::AllocationCount allocations = nullptr);

}  // namespace tapland
