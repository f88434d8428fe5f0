#pragma once
// The steps every run of the program shares, window or headless: the trace file, the first scene, the end.

#include <fstream>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace tapland {

struct Options;

// Writes "tapland: message" to stderr and returns the failing exit status.
int fail(const std::string& message);
// Opens --trace FILE (when given); the problem text when it cannot be written.
std::optional<std::string> open_trace_file(const Options& options, std::ofstream& out);
// Sends every trace line to `out` when it is open, then connects the game's trace hooks.
void attach_trace(engine::Engine& engine, std::ofstream& out);
// Loads --scene (default: the sandbox); the problem text when the scene is unknown or broken.
std::optional<std::string> load_first_scene(engine::Engine& engine, const Options& options);
// Writes --screenshot FILE and finishes the trace; the exit status.
int finish_run(engine::Engine& engine, const Options& options, std::ofstream& trace);

}  // namespace tapland
