#pragma once
// The headless program: load content, run the virtual clock with scripted input, write the trace.

#include "app/options.h"

namespace tapland {

// Returns the process exit code; problems are explained on stderr.
int run_headless(const Options& options);

}  // namespace tapland
