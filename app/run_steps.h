#pragma once
// The steps every run of the program shares, window or headless: the trace file, the first scene, the end.

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/frame_stats.h"
#include "engine/runtime/trace_pose.h"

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
// --trace-poses: the sampler, which takes frame 0's poses now and every frame's at its end; null
// without the option. It must outlive the engine's frames.
std::unique_ptr<engine::PoseSampler> start_pose_sampling(engine::Engine& engine, const Options& options);
// --stats: starts the engine's frame stats, counting allocations with `allocations` when given.
void start_stats(engine::Engine& engine, const Options& options,
                 engine::FrameStats::AllocationCount allocations);
// Loads --scene (default: the sandbox); the problem text when the scene is unknown or broken.
std::optional<std::string> load_first_scene(engine::Engine& engine, const Options& options);
// Writes --screenshot FILE, the --stats report to stdout and finishes the trace; warns of
// --trace-poses names that never matched an object. The exit status.
int finish_run(engine::Engine& engine, const Options& options, std::ofstream& trace,
               const engine::PoseSampler* poses);

}  // namespace tapland
