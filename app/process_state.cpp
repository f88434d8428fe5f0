/*
 * Holds what belongs to the process and not to one engine: a reset of the game's static state, a
 * fixed start time, and the search for data on disk. The two directory functions work together,
 * the content lookup falling back on the installed folder and then on the path built into the
 * program.
 */
#include "app/process_state.h"

#include <cstdlib>
#include <system_error>

#include "core/build_settings.h"
#include "core/events/event_aggregator.h"
#include "core/game_manager.h"
#include "core/global_settings.h"
#include "core/menu_analytics.h"
#include "core/user_preferences.h"
#include "input/tag_system.h"
#include "input/touch_inspector.h"
#include "menus/lock_task_mode.h"
#include "menus/quit/in_app_review_manager.h"
#include "menus/quit/user_behavior.h"
#include "menus/voices/microphone.h"
#include "services/ads/ads_request.h"
#include "services/service_clients.h"

#include "kit/talk/voice_recordings.h"

namespace tapland {

// State kept in a static outlives an engine, so anything new of that kind needs its reset here, or
// one run would leak into the next.
void reset_process_state() {
    TouchInspector::ResetCallbacks();
    TagSystem::Reset();
    BuildSettings::Reset();
    GlobalSettings::ResetToDefaults();
    GameManager::ResetSceneNames();
    LockTaskMode::SetPlatform(nullptr);
    VoiceRecordings::Use(nullptr);
    Microphone::Use(nullptr);
    MenuAnalytics::TrackGameEvent = nullptr;
    UserPreferences::ResetInitialized();
    UserPreferences::RunLanguage.reset();
    UserBehavior::ResetState();
    InAppReviewManager::ResetState();
    Services::UseRecordingClients();
    AdsClients::Use(nullptr);
    Events::EventAggregator::SetPublicationObserver(nullptr);
    Events::EventAggregator::NewInstance();
}

std::chrono::system_clock::time_point fixed_wall_start() {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 1};
}

std::optional<std::filesystem::path> installed_data_directory() {
    std::error_code ec;
    // Linux names the running program through this link; where it cannot be read, the program
    // counts as not installed.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return std::nullopt;
    // Two steps up from the program: /usr/bin/tapland gives /usr, then /usr/share/tapland.
    std::filesystem::path data = program.parent_path().parent_path() / "share" / "tapland";
    // The project file is the proof of an installation. A program run from a build folder normally
    // lacks it there and falls through to the next choice.
    if (!std::filesystem::is_regular_file(data / "content" / "project.json", ec)) return std::nullopt;
    return data;
}

std::filesystem::path content_directory() {
    if (const char* dir = std::getenv("TAPLAND_CONTENT_DIR"); dir && *dir) return dir;
    if (auto installed = installed_data_directory()) return *installed / "content";
    return TAPLAND_CONTENT_DIR;
}

}  // namespace tapland
