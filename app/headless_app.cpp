#include "app/headless_app.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "engine/audio/audio_capture.h"
#include "engine/backend/headless/headless_loop.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/platform/lock_task.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "app/data_folder_owner.h"
#include "app/game_content.h"
#include "app/object_listing.h"
#include "app/process_state.h"
#include "app/run_steps.h"
#include "app/trace_hooks.h"
#include "app/voices_setup.h"
#include "menus/lock_task_mode.h"

namespace tapland {

namespace {

// Without --seconds or --frames a run lasts this long, or until two seconds after the last scripted action.
constexpr double default_seconds = 5.0;

}  // namespace

int run_headless(const Options& options, engine::FrameStats::AllocationCount allocations) {
    std::vector<engine::ScriptAction> actions;
    if (auto problem = load_input_script(options, actions)) return fail(*problem);
    std::ofstream trace_out;
    if (auto problem = open_trace_file(options, trace_out)) return fail(*problem);

    engine::EngineConfig config;
    config.screen_size = options.size;
    config.seed = run_seed(options, RunKind::Headless);
    config.wall_start = fixed_wall_start();
    engine::Engine engine(config);
    engine.log().set_echo(engine::LogLevel::Warning);
    // Scripted runs open nothing and ask nothing of the machine, but report this build's version.
    engine.set_system(std::make_unique<engine::RecordingSystemCalls>(TAPLAND_VERSION));
    // The data folder has one owner at a time, taken before anything in it is read.
    std::optional<engine::DataFolderLock> folder_lock;
    if (!options.data_dir.empty())
        if (own_data_folder(engine.log(), options.data_dir, folder_lock)) return 1;  // said in the log
    load_game_content(engine);
    apply_run_options(options, options.data_dir);
    LockTaskMode::SetPlatform(std::make_shared<engine::ScriptedLockTask>(
        engine::parse_lock_task_answer(options.lock_task).value_or(engine::LockTaskAnswer::Fail)));
    if (!options.data_dir.empty())
        engine.set_preferences(std::make_unique<engine::FilePreferenceStore>(
            std::filesystem::path(options.data_dir) / "preferences.json", engine.log()));
    // Without --microphone a headless run has none, as a machine without one.
    std::shared_ptr<engine::AudioCapture> microphone;
    if (!options.microphone_file.empty())
        microphone = std::make_shared<engine::FileCapture>(options.microphone_file, engine.clock());

    attach_trace(engine, trace_out);
    // After the trace, so a damaged recording's warning is in it.
    VoicesInstalled voices = install_voices(engine, options.data_dir, std::move(microphone));

    if (auto problem = load_first_scene(engine, options)) return fail(*problem);
    // Without input or a length the objects are listed as loaded; with them, as the run leaves them.
    bool list_after_run = options.list_objects && (!actions.empty() || options.seconds || options.frames);
    if (options.list_objects && !list_after_run) {
        list_objects(engine, std::cout);
        return 0;
    }
    auto poses = start_pose_sampling(engine, options);
    start_stats(engine, options, allocations);

    engine::HeadlessLoop loop(engine, options.fps);
    loop.input().add_all(actions);
    std::int64_t frames = 0;
    if (options.frames) {
        frames = *options.frames;
    } else {
        double seconds = default_seconds;
        if (options.seconds)
            seconds = *options.seconds;
        else if (!actions.empty())
            seconds = std::max(seconds, static_cast<double>(actions.back().time) / 1e6 + 2.0);
        frames = static_cast<std::int64_t>(std::ceil(seconds * options.fps - 1e-9));
    }
    for (std::int64_t i = 0; i < frames; ++i) {
        loop.run_frame();
        if (engine.system().quit_requested()) break;
    }
    if (list_after_run) list_objects(engine, std::cout);
    return finish_run(engine, options, trace_out, poses.get());
}

}  // namespace tapland
