#include "app/web_app.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/sdl_app_loop.h"
#include "engine/backend/sdl/sdl_context.h"
#include "engine/backend/sdl/sdl_mixer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/web/saved_preference_store.h"
#include "engine/backend/web/web_lock_task.h"
#include "engine/backend/web/web_main_loop.h"
#include "engine/backend/web/web_page.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "app/game_content.h"
#include "app/run_steps.h"
#include "app/trace_hooks.h"
#include "menus/lock_task_mode.h"

namespace tapland {

namespace {

constexpr const char* package_id = "org.tapland.tapland";
// The browser's storage is mounted here; the game sees an ordinary data folder.
constexpr const char* data_folder = "/data";
// Files the game writes besides preferences (analytics, the device id) are saved this often.
constexpr engine::Micros save_interval = 10'000'000;

// Everything the running game owns, in the order it must start and stop.
class WebGame {
public:
    explicit WebGame(const Options& options)
        : sdl_(engine::SdlContext::Start::Everything), engine_(config(options)) {
        engine_.log().set_echo(engine::LogLevel::Warning);
        std::string problem = engine::web_page::storage_problem();
        if (!problem.empty()) engine_.log().warning("browser storage: " + problem);
        engine_.set_preferences(std::make_unique<engine::SavedPreferenceStore>(
            std::filesystem::path(data_folder) / "preferences.json", engine_.log()));
        engine_.set_system(std::make_unique<engine::DesktopSystemCalls>(
            data_folder, engine_.log(), TAPLAND_VERSION, package_id, [](const std::string& url) {
                return engine::web_page::open_url(url) ? std::string() : std::string("the browser refused");
            }));
        engine_.audio().set_mixer(std::make_unique<engine::SdlMixer>(engine_.log()));
        load_game_content(engine_);
        apply_run_options(options, data_folder);
        // The trace goes to the page's console, one JSON line each, as the headless program writes it.
        engine_.trace().add_sink(
            [](const engine::TraceFields& line) { engine::web_page::console_line(line.dump()); });
        connect_trace(engine_);
        if (auto problem = load_first_scene(engine_, options)) throw std::runtime_error(*problem);
        window_.emplace(engine::WindowOptions{"Tapland", options.size, false});
        loop_.emplace(engine_, *window_);
        LockTaskMode::SetPlatform(std::make_shared<engine::WebLockTask>());
    }
    ~WebGame() { LockTaskMode::SetPlatform(nullptr); }
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    bool step(engine::Micros delta) {
        for (int n = engine::web_page::take_back_presses(); n > 0; --n) push_back_key();
        bool more = loop_->step(delta);
        since_save_ += delta;
        if (since_save_ >= save_interval || !more) {
            since_save_ = 0;
            engine::web_page::save_storage();
        }
        return more;
    }

private:
    static engine::EngineConfig config(const Options& options) {
        engine::EngineConfig c;
        c.screen_size = options.size;
        if (options.seed) c.seed = *options.seed;
        return c;
    }
    // The browser's back button is the game's back key.
    static void push_back_key() { engine::SdlContext::post_back_key(); }

    engine::SdlContext sdl_;
    engine::Engine engine_;
    std::optional<engine::SdlWindow> window_;
    std::optional<engine::SdlAppLoop> loop_;
    engine::Micros since_save_ = 0;
};

}  // namespace

int run_web(const Options& options) {
    engine::web_page::mount_storage(data_folder);
    // The first frames wait for the saved data; then the game starts, or its failure ends the loop.
    engine::run_browser_frames(
        [options, game = std::shared_ptr<WebGame>()](engine::Micros delta) mutable {
            if (!game) {
                if (!engine::web_page::storage_ready()) return true;
                if (engine::web_page::storage_taken()) {
                    const std::string message =
                        "Tapland is already open in another tab of this browser. Please use that one; this "
                        "one stays still so that no settings are lost.";
                    engine::web_page::show_message(message);
                    fail(message);
                    return false;
                }
                try {
                    game = std::make_shared<WebGame>(options);
                } catch (const std::exception& e) {
                    fail(e.what());
                    return false;
                }
            }
            return game->step(delta);
        },
        engine::longest_window_frame);
    return 0;
}

}  // namespace tapland
