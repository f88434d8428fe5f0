#pragma once
// Process-wide game state that tests and headless runs start from, and where the content lives.

#include <chrono>
#include <filesystem>
#include <optional>

namespace tapland {

// Clears the static registries and callbacks of the game (touch callbacks, tags, settings, event hub).
void reset_process_state();
// The wall-clock time at engine time zero in headless runs, so traces repeat: 2026-01-01 00:00:00 UTC.
std::chrono::system_clock::time_point fixed_wall_start();
// An installed program's data, <prefix>/share/tapland beside <prefix>/bin/tapland, when it is there.
std::optional<std::filesystem::path> installed_data_directory();
// TAPLAND_CONTENT_DIR from the environment, else the installed content, else the source tree's content/.
std::filesystem::path content_directory();

}  // namespace tapland
