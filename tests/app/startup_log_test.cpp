// A normal start, from the splash into the menu, says nothing at warning or error level but the
// store's missing in-app review, and follows that line with what it means here.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/sdl_app_loop.h"
#include "engine/backend/sdl/sdl_context.h"
#include "engine/backend/sdl/sdl_mixer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/base/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "app/game_content.h"
#include "app/options.h"
#include "app/run_steps.h"
#include "menus/quit/in_app_review_manager.h"

#include "headless_fixture.h"

namespace {

using app_test::HeadlessRun;
namespace fs = std::filesystem;
using tapland::InAppReviewManager;

const std::string review_error = "InAppReview init: NotAvailable";

// Long enough for the splash to hand over to the menu and the menu's services to start.
constexpr int start_frames = 5 * 60;

class StartupLog : public HeadlessRun {};

TEST_F(StartupLog, HeadlessStartLogsOnlyTheMissingReviewAndItsExplanation) {
    const fs::path trace = dir_ / "trace.jsonl";
    std::string err;
    ASSERT_EQ(app_test::run_tapland("--headless --frames " + std::to_string(start_frames) + " --data-dir " +
                                        (dir_ / "data").string() + " --trace " + trace.string(),
                                    &err),
              0)
        << err;
    std::vector<std::string> loud;
    std::vector<std::string> after_error;
    bool menu = false;
    bool seen_error = false;
    for (const auto& line : trace_lines(trace)) {
        if (line["kind"] == "scene" && line["name"] == "Menu") menu = true;
        if (line["kind"] != "log") continue;
        const std::string text = line["text"];
        if (line["level"] != "info") loud.push_back(text);
        if (seen_error && after_error.empty()) after_error.push_back(std::string(line["level"]) + " " + text);
        if (text == review_error) seen_error = true;
    }
    EXPECT_TRUE(menu) << "the start never reached the menu";
    EXPECT_EQ(loud, std::vector<std::string>{review_error});
    EXPECT_EQ(after_error,
              std::vector<std::string>{"info " + std::string(InAppReviewManager::NotAvailableNote)});
    // What a parent at the terminal reads: the error and, right under it, what it means.
    EXPECT_EQ(err, "[error] " + review_error + "\n[info] " +
                       std::string(InAppReviewManager::NotAvailableNote) + "\n");
}

// The window's own pieces (SDL's video, the mixer, the painter, the data folder) on SDL's stand-in
// drivers, set up as the program does for a window, stepped at 60 frames a second.
TEST_F(StartupLog, WindowStartOnStandInDriversLogsOnlyTheMissingReview) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlContext sdl(engine::SdlContext::Start::VideoAndEvents);
    tapland::Options options;
    options.size = {1280, 720};
    engine::EngineConfig config;
    config.screen_size = options.size;
    config.seed = 7;
    engine::Engine engine(config);
    engine.log().set_echo(std::nullopt);
    std::vector<std::string> loud;
    engine.log().add_listener([&](const engine::LogEntry& e) {
        if (e.level != engine::LogLevel::Info) loud.push_back(engine::format_log_line(e));
    });
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    engine.set_preferences(
        std::make_unique<engine::FilePreferenceStore>(data / "preferences.json", engine.log()));
    engine.set_system(
        std::make_unique<engine::DesktopSystemCalls>(data, engine.log(), "test", "org.tapland.test"));
    engine.audio().set_mixer(std::make_unique<engine::SdlMixer>(engine.log()));
    tapland::load_game_content(engine);
    tapland::apply_run_options(options, data);
    ASSERT_FALSE(tapland::load_first_scene(engine, options));
    {
        engine::SdlWindow window({"Tapland", options.size, false});
        engine::SdlAppLoop loop(engine, window);
        for (int frame = 0; frame < start_frames; ++frame) ASSERT_TRUE(loop.step(1'000'000 / 60));
        EXPECT_EQ(engine.active_scene().name(), "Menu");
    }
    EXPECT_EQ(loud, std::vector<std::string>{"[error] " + review_error});
}

}  // namespace
