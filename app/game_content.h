#pragma once
// Everything a run of the game loads before its first scene: component types, content, catalogues.

#include <filesystem>

namespace engine {
class Engine;
}

namespace tapland {

struct Options;

// What the command line fixes for this run: the spoken language, and the outside clients (analytics
// and remote configuration write and read in `data_dir`; without one, nothing is written).
void apply_run_options(const Options& options, const std::filesystem::path& data_dir);

// Registers every component, loads content/ (scenes, templates, project) and the picture, animation and
// sound catalogues, and installs the checks that report fields naming unknown ones. Problems are logged.
void load_game_content(engine::Engine& engine);

}  // namespace tapland
