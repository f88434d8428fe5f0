#pragma once
// The program in a browser page: the game on the page's canvas, driven by the browser's frames, with
// its data folder kept in the browser's storage.

#include "app/options.h"

namespace tapland {

// Starts the game and returns at once; the page runs it from then on. The exit code of a failed start.
int run_web(const Options& options);

}  // namespace tapland
