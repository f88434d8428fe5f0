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
#include "engine/backend/web/web_audio_capture.h"
#include "engine/backend/web/web_lock_task.h"
#include "engine/backend/web/web_main_loop.h"
#include "engine/backend/web/web_page.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "app/game_content.h"
#include "app/process_state.h"
#include "app/run_steps.h"
#include "app/trace_hooks.h"
#include "app/voices_setup.h"
#include "app/words_on_demand.h"
#include "core/global_settings.h"
#include "core/language_enum.h"
#include "menus/lock_task_mode.h"

namespace tapland {

namespace {

constexpr const char* package_id = "org.tapland.tapland";
// The browser's storage is mounted here; the game sees an ordinary data folder.
constexpr const char* data_folder = "/data";
// Files the game writes besides preferences (analytics, the device id) are saved this often.
constexpr engine::Micros save_interval = 10'000'000;
// Where the page writes the words of a language fetched after the start.
constexpr const char* talks_folder = TAPLAND_GENERATED_CONTENT_DIR "/Talks";

// The canvas's window: a WebGL 2 context, and no software drawing (the page refuses browsers without
// WebGL 2 before anything is downloaded, so a failure here is a real one and is said so).
engine::WindowOptions window_options(const Options& options) {
    engine::WindowOptions w{"Tapland", options.size, false};
    w.gles3 = true;
    w.software_fallback = false;
    return w;
}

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
        // Recordings live in the stored folder; each change is written back to the browser's storage.
        voices_.emplace(install_voices(engine_, data_folder, std::make_shared<engine::WebAudioCapture>(),
                                       [] { engine::web_page::save_storage(); }));
        // Until a language's own words arrive, its talkers speak the English ones.
        StandInMissingWords(engine_.audio());
        if (auto problem = load_first_scene(engine_, options)) throw std::runtime_error(*problem);
        window_.emplace(window_options(options));
        loop_.emplace(engine_, *window_);
        options_ = options;
        LockTaskMode::SetPlatform(std::make_shared<engine::WebLockTask>());
    }
    ~WebGame() { LockTaskMode::SetPlatform(nullptr); }
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One frame; false once the game asked to quit.
    bool step(engine::Micros delta) {
        if (!follow_context()) return true;
        follow_words();
        for (int n = engine::web_page::take_back_presses(); n > 0; --n) push_back_key();
        bool more = loop_->step(delta);
        if (!shown_) {
            shown_ = true;
            engine::web_page::picture_shown();
        }
        since_save_ += delta;
        if (since_save_ >= save_interval || !more) {
            since_save_ = 0;
            engine::web_page::save_storage();
        }
        return more;
    }

private:
    // While the canvas has no WebGL context the game stands still, silent; when the context comes back,
    // the window and its renderer are made anew (every texture with them) and the game goes on where
    // it was. False while there is nothing to draw on.
    bool follow_context() {
        if (engine::web_page::context_lost()) {
            if (!paused_) {
                paused_ = true;
                engine_.audio().set_suspended(true);
                engine::web_page::console_line(
                    "tapland-page game paused: waiting for the picture to come back");
            }
            return false;
        }
        if (engine::web_page::take_context_restores() > 0 || paused_) {
            loop_.reset();
            window_.reset();
            window_.emplace(window_options(options_));
            loop_.emplace(engine_, *window_);
            engine_.audio().set_suspended(false);
            paused_ = false;
            engine::web_page::console_line("tapland-page pictures made anew");
        }
        return true;
    }

    // The words of the language in use: asked for when it changes, put in place when they arrive.
    void follow_words() {
        if (GlobalSettings::CurrentLanguage != asked_language_) {
            asked_language_ = GlobalSettings::CurrentLanguage;
            if (asked_language_) engine::web_page::want_words(LanguageSuffix(*asked_language_));
        }
        for (std::string arrived = engine::web_page::take_arrived_words(); !arrived.empty();
             arrived = engine::web_page::take_arrived_words()) {
            int added = AddArrivedWords(engine_.audio(), talks_folder, arrived, engine_.log());
            engine_.log().info("words of " + arrived + " arrived: " + std::to_string(added));
        }
    }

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
    std::optional<VoicesInstalled> voices_;
    std::optional<engine::SdlWindow> window_;
    std::optional<engine::SdlAppLoop> loop_;
    engine::Micros since_save_ = 0;
    Options options_;
    std::optional<LanguageEnum> asked_language_;
    bool shown_ = false;
    bool paused_ = false;
};

}  // namespace

int run_web(const Options& options) {
    engine::web_page::mount_storage(data_folder);
    // The first frames wait for the saved data; then the game starts, or its failure ends the loop. A game
    // that quit waits for the play-again picture and starts anew, without a reload.
    engine::run_browser_frames(
        [options, game = std::shared_ptr<WebGame>(), ended = false](engine::Micros delta) mutable {
            if (!game) {
                if (ended && !engine::web_page::take_play_again()) return true;
                if (!engine::web_page::storage_ready()) return true;
                if (engine::web_page::storage_taken()) {
                    const std::string message =
                        "Tapland is already open in another tab of this browser. Please use that one; this "
                        "one stays still so that no settings are lost.";
                    engine::web_page::show_message(message);
                    fail(message);
                    return false;
                }
                // A new game starts as the first did: its settings come from the saved ones again.
                if (ended) reset_process_state();
                ended = false;
                try {
                    game = std::make_shared<WebGame>(options);
                } catch (const std::exception& e) {
                    fail(e.what());
                    engine::web_page::failed(e.what());
                    return false;
                }
            }
            bool more = false;
            try {
                more = game->step(delta);
            } catch (const std::exception& e) {
                // Nothing a frame throws may leave it (the browser would stop the page with no word).
                fail(e.what());
                engine::web_page::failed(e.what());
                return false;
            }
            if (more) return true;
            game.reset();
            ended = true;
            engine::web_page::save_storage();
            engine::web_page::ended();
            return true;
        },
        engine::longest_window_frame);
    return 0;
}

}  // namespace tapland
