#pragma once
// The windowed program: the game in an SDL window with touch, mouse, sound and the back key.

#include "app/options.h"

namespace tapland {

// Runs until the window closes or the game quits (or after --frames frames); returns the exit code.
// Problems are explained on stderr.
int run_window(const Options& options);

}  // namespace tapland
