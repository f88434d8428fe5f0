#pragma once
// Everything a run of the game loads before its first scene: component types, content, catalogues.

namespace engine {
class Engine;
}

namespace tapland {

struct Options;

// Settings the command line fixes for this run (the spoken language).
void apply_run_options(const Options& options);

// Registers every component, loads content/ (scenes, templates, project) and the picture, animation and
// sound catalogues, and installs the checks that report fields naming unknown ones. Problems are logged.
void load_game_content(engine::Engine& engine);

}  // namespace tapland
