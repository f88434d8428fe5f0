#pragma once
// Process-wide game state that tests and headless runs start from, and where the content lives.

#include <chrono>
#include <filesystem>

namespace tapland {

// Clears the static registries and callbacks of the game (touch callbacks, tags, settings, event hub).
void reset_process_state();
// The wall-clock time at engine time zero in headless runs, so traces repeat: 2026-01-01 00:00:00 UTC.
std::chrono::system_clock::time_point fixed_wall_start();
// TAPLAND_CONTENT_DIR from the environment, else the source tree's content/ folder.
std::filesystem::path content_directory();

}  // namespace tapland
