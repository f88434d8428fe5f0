#include "app/window_app.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/backend/headless/scripted_input.h"
#include "engine/backend/sdl/message_box.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/sdl_app_loop.h"
#include "engine/backend/sdl/sdl_audio_capture.h"
#include "engine/backend/sdl/sdl_context.h"
#include "engine/backend/sdl/sdl_lock_task.h"
#include "engine/backend/sdl/sdl_mixer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "app/data_folder_owner.h"
#include "app/game_content.h"
#include "app/run_steps.h"
#include "app/trace_hooks.h"
#include "app/voices_setup.h"
#include "menus/lock_task_mode.h"

namespace tapland {

namespace {

constexpr const char* package_id = "org.tapland.tapland";
constexpr const char* no_display_hint =
    "start it on a desktop (DISPLAY or WAYLAND_DISPLAY set), or use --headless for a run without a window";

// SDL's per-user folder unless the command line names one.
std::filesystem::path data_directory(const Options& options) {
    if (!options.data_dir.empty()) return options.data_dir;
    return engine::SdlContext::user_folder("tapland", "Tapland");
}

// --stats: the corner display of the frame stages, kept across scene loads.
void show_frame_stats(engine::Engine& engine) {
    if (!engine.content().find_template("FrameStatsDisplay")) {
        engine.log().warning(
            "--stats: the content has no FrameStatsDisplay template; the report comes at exit");
        return;
    }
    engine.keep_across_loads(engine.instantiate("FrameStatsDisplay", {}));
}

}  // namespace

int run_window(const Options& options, engine::FrameStats::AllocationCount allocations) {
    std::vector<engine::ScriptAction> actions;
    if (auto problem = load_input_script(options, actions)) return fail(*problem);
    std::ofstream trace_out;
    if (auto problem = open_trace_file(options, trace_out)) return fail(*problem);
    // SDL starts first and stops last: the engine's mixer and the window close before it. The mixer
    // starts the sound itself, so a machine without a sound card still plays, silently.
    std::optional<engine::SdlContext> sdl;
    try {
        sdl.emplace(engine::SdlContext::Start::VideoAndEvents);
    } catch (const std::exception& e) {
        return fail(std::string("no display to open the window on (") + e.what() + "); " + no_display_hint);
    }
    // A stand-in video driver would run the game where nobody sees it.
    if (auto reason = engine::invisible_display_reason())
        return fail("no display to open the window on: " + *reason + "; " + no_display_hint);

    engine::EngineConfig config;
    config.screen_size = options.size;
    config.seed = run_seed(options, RunKind::Window);
    engine::Engine engine(config);
    engine.log().set_echo(engine::LogLevel::Warning);
    engine.log().info("Random seed " + std::to_string(config.seed) + " (--seed repeats this run)");

    std::filesystem::path data_dir = data_directory(options);
    if (data_dir.empty())
        return fail("no folder for the game's data: " + std::string(engine::SdlContext::last_error()));
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (ec) return fail("cannot make the data folder '" + data_dir.string() + "': " + ec.message());
    std::optional<engine::DataFolderLock> folder_lock;
    if (auto taken = own_data_folder(engine.log(), data_dir, folder_lock)) {
        // Said in the log (echoed to the terminal) and in a box on the screen.
        engine::show_message_box("Tapland", *taken);
        return 1;
    }
    engine.set_preferences(
        std::make_unique<engine::FilePreferenceStore>(data_dir / "preferences.json", engine.log()));
    engine.set_system(
        std::make_unique<engine::DesktopSystemCalls>(data_dir, engine.log(), TAPLAND_VERSION, package_id));
    engine.audio().set_mixer(std::make_unique<engine::SdlMixer>(engine.log()));
    load_game_content(engine);
    apply_run_options(options, data_dir);

    attach_trace(engine, trace_out);
    VoicesInstalled voices =
        install_voices(engine, data_dir, std::make_shared<engine::SdlAudioCapture>(engine.log()));

    if (auto problem = load_first_scene(engine, options)) return fail(*problem);
    auto poses = start_pose_sampling(engine, options);
    start_stats(engine, options, allocations);
    if (options.stats) show_frame_stats(engine);

    engine::SdlWindow window({"Tapland", options.size, options.fullscreen});
    engine::SdlAppLoop loop(engine, window);
    // The child lock pins the game: a real kiosk window that will not close while locked.
    auto kiosk = std::make_shared<engine::SdlLockTask>(window.window());
    LockTaskMode::SetPlatform(kiosk);
    loop.set_close_guard([kiosk] { return kiosk->close_allowed(); });
    // --input replays a session in the window at its own pace; then the player's hands take over.
    if (!actions.empty()) {
        auto script = std::make_shared<engine::ScriptedInput>(engine);
        script->add_all(actions);
        loop.set_scripted_input(
            [script](engine::Micros frame_end) {
                if (script->idle()) return false;
                script->prepare_frame(frame_end);
                return true;
            },
            [script] { script->finish_frame(); });
    }
    loop.run(options.frames);

    return finish_run(engine, options, trace_out, poses.get());
}

}  // namespace tapland
