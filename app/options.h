#pragma once
// The tapland command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace tapland {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string scene;  // empty: the program's first scene
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    int fps = 60;
    engine::Vec2 size{1280, 720};
    std::string input_file;
    std::string trace_file;
    std::string data_dir;
    std::optional<std::uint64_t> seed;
    // With --seconds or --frames the listing is of the end of the run, else of the loaded scene.
    bool list_objects = false;
    // Objects (names or paths) whose pose lines the trace gets every trace_poses_every frames.
    std::vector<std::string> trace_poses;
    int trace_poses_every = 1;
    // Frame stage times and allocations per frame: a report at exit, figures in the window's corner.
    bool stats = false;
    bool fullscreen = false;
    // A LanguageEnum name ("Polish"); sets the spoken language for this run.
    std::string language;
    // Headless runs script the platform's answer to lock-task mode: "ok" or "fail".
    std::string lock_task = "fail";
    // Remote configuration to fetch instead of <data-dir>/remote-config.json.
    std::string remote_config_file;
    // How the desktop advertising client answers loads: "fill" or "fail".
    std::string ads = "fill";
    std::string screenshot_file;
    // The screenshot leaves out the screen-space UI: the scene's picture alone (the selector's tiles).
    bool screenshot_without_ui = false;
    // Headless runs: a WAV file that the Voices panel records from as if it were the microphone.
    std::string microphone_file;
};

// What parse_options reports for a flag it cannot use.
struct OptionsError {
    std::string message;
};

// Parses argv (without the program name). Unknown flags and bad values are errors with a clear message.
std::optional<Options> parse_options(const std::vector<std::string>& args, OptionsError& error);
// The syntax and a line of meaning for each option.
std::string usage_text();
// "tapland 1.2.3": the program and the project's version.
std::string version_text();

}  // namespace tapland
