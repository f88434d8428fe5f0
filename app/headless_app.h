#pragma once
// The headless program: load content, run the virtual clock with scripted input, write the trace.

#include "engine/runtime/frame_stats.h"

#include "app/options.h"

namespace tapland {

// Returns the process exit code; problems are explained on stderr. `allocations` counts the program's
// heap allocations for --stats (null: not counted).
int run_headless(const Options& options, engine::FrameStats::AllocationCount allocations = nullptr);

}  // namespace tapland
