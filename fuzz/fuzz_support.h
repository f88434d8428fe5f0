#pragma once
// What every fuzz target shares: a scratch folder of its own, an engine set up as the headless program
// sets one up, and a word on stderr for each distinct exception the game logs.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace tapland::fuzz {

// A folder for this process below the system's temporary folder, made on first use, removed at exit.
const std::filesystem::path& work_folder();
// Writes `contents` to `path` (creating its folder), replacing what was there.
void write_text(const std::filesystem::path& path, std::string_view contents);
// Removes everything inside `folder` but the folder itself.
void empty_folder(const std::filesystem::path& folder);

std::string_view as_text(const std::uint8_t* data, std::size_t size);
// The input cut at each NUL byte, which no JSON text holds: one file per part.
std::vector<std::string_view> split_at_nul(std::string_view text);

// How much of the game an engine is given.
enum class Setup {
    Bare,
    // Every component type and the picture catalogue, with the check that reports unknown pictures.
    Components,
    // All a run loads: components, every catalogue, the build settings, the project and the templates
    // (no scenes: a target adds its own).
    Game,
};

// An engine on the virtual clock from the fixed headless start, log echo off, the build's version as
// the app version. The catalogues are what the program's own loading made of the content folder,
// loaded once per process and copied into each engine, so an input costs its own work only.
std::unique_ptr<engine::Engine> make_engine(Setup setup);

// The build settings and what they put into GlobalSettings, as a Game engine was given them: for an
// engine that serves many inputs, after each reset of the process state.
void restore_game_settings();

// Prints the first few distinct exceptions the engine's log receives, so a run tells what it met.
void report_logged_exceptions(engine::Engine& engine);

// Fails the run with `what` when `condition` does not hold: a broken promise of the code, not a crash.
void require(bool condition, std::string_view what);

}  // namespace tapland::fuzz
