#include "app/run_steps.h"

#include <iostream>

#include "engine/backend/sdl/screenshot.h"
#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"

#include "app/options.h"
#include "app/trace_hooks.h"

namespace tapland {

namespace {
constexpr const char* default_scene = "Splash";
}

int fail(const std::string& message) {
    std::cerr << "tapland: " << message << "\n";
    return 1;
}

std::optional<std::string> open_trace_file(const Options& options, std::ofstream& out) {
    if (options.trace_file.empty()) return std::nullopt;
    out.open(options.trace_file, std::ios::trunc);
    if (!out) return "cannot write trace file '" + options.trace_file + "'";
    return std::nullopt;
}

void attach_trace(engine::Engine& engine, std::ofstream& out) {
    if (out.is_open())
        engine.trace().add_sink([&out](const engine::TraceFields& line) { out << line.dump() << '\n'; });
    connect_trace(engine);
}

std::optional<std::string> load_first_scene(engine::Engine& engine, const Options& options) {
    std::string scene = options.scene.empty() ? default_scene : options.scene;
    if (!engine.content().scene(scene)) {
        std::string known;
        for (auto& n : engine.content().scene_names()) known += (known.empty() ? "" : ", ") + n;
        return "scene '" + scene + "' is not in the content (scenes: " + known + ")";
    }
    try {
        engine.load_scene(scene);
    } catch (const std::exception& e) {
        return "cannot load scene '" + scene + "': " + e.what();
    }
    return std::nullopt;
}

int finish_run(engine::Engine& engine, const Options& options, std::ofstream& trace) {
    if (!options.screenshot_file.empty()) {
        engine::Result<void> shot =
            engine::render_screenshot(engine, engine.screen_size(), options.screenshot_file);
        if (!shot) return fail("screenshot: " + shot.error());
    }
    trace.flush();
    if (trace.is_open() && !trace) return fail("writing the trace file failed");
    return 0;
}

}  // namespace tapland
