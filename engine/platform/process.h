#pragma once
// Starting helper programs without a shell, and reaping them without blocking the game.

#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/base/result.h"

namespace engine {

// Starts argv[0], looked up in PATH, with exactly these arguments (no shell sees them).
// The child's id, or why it could not start.
Result<pid_t> spawn_process(const std::vector<std::string>& argv);

// Waits for the child on a detached thread, so it leaves no zombie and nobody blocks.
void reap_in_background(pid_t pid);

// "xdg-open URL", reaped in the background; empty on success, else why it could not start.
std::string launch_url_opener(const std::string& url);

}  // namespace engine
