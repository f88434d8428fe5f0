#pragma once
// The steps every run of the program shares, window or headless: the trace file, the first scene, the end.

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/frame_stats.h"
#include "engine/runtime/trace_pose.h"

namespace engine {
class Engine;
struct ScriptAction;
}  // namespace engine

namespace tapland {

struct Options;

enum class RunKind { Headless, Window };

// Writes "tapland: message" to stderr and returns the failing exit status.
int fail(const std::string& message);
// The seed of every random source: --seed when given; otherwise fixed for headless runs, so traces
// repeat, and drawn from the system's entropy for window runs, so each start differs.
std::uint64_t run_seed(const Options& options, RunKind kind);
// Reads and parses --input FILE into `actions` (nothing without one); the problem text when it cannot.
std::optional<std::string> load_input_script(const Options& options,
                                             std::vector<engine::ScriptAction>& actions);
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
