#pragma once
// The scene-surviving analytics service: brings the client up on its first frame, then starts the remote
// configuration and sets the user properties; TrackEvent and TrackError report for everyone else.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#ifndef __EMSCRIPTEN__
#include <stop_token>
#endif
#include <string_view>
#include <thread>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/platform/analytics_client.h"
#include "engine/scene/component.h"

#include "services/remote_config_service.h"

namespace engine {
class Log;
}

namespace tapland {

// Event category, sent as its name.
enum class GACategories { System = 0, Game = 1, Timing = 2, Exception = 3 };

// "System", "Game", "Timing", "Exception".
std::string_view GACategoryName(GACategories category);

class AnalyticsService : public engine::Component {
public:
    // Time from initialisation to the user properties, set on a worker thread.
    static constexpr int UserPropertiesDelayInMs = 1000;

    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;

    bool AnalyticsInitialized() const { return _analyticsInitialized; }
    // The live service, or null.
    static AnalyticsService* Instance() { return instance.get(); }

    // Reports an event; never throws (failures are logged as errors).
    static void TrackEvent(GACategories category, std::string_view action,
                           std::optional<std::int64_t> value = {},
                           std::optional<std::string_view> label = {});
    // Reports the event "err_" + source in the Exception category.
    static void TrackError(std::string_view source, std::optional<std::string_view> message = {});

    // User property "RunCnt" = GlobalSettings::RunCntValue. Any thread, after InitializeAnalytics.
    void SetUserProperties();
    void InitializeAnalytics();

protected:
    void on_created() override;
    void on_first_frame() override;
    void on_destroyed() override;

private:
    engine::Task<> CheckDependenciesAsync();
    static void Report(std::string_view name, std::span<const engine::AnalyticsParameter> parameters);
    void StopWorker();

    bool _analyticsInitialized = false;
    inline static engine::Ref<AnalyticsService> instance;
    std::shared_ptr<engine::AnalyticsClient> _client;
    // The engine's log, which takes writes from the worker too.
    engine::Log* _log = nullptr;
    std::optional<RemoteConfigService> _remoteConfigService;
#ifdef __EMSCRIPTEN__
    // A page has one thread: there the delayed user properties wait as a task of this service.
    engine::Task<> SetUserPropertiesLaterAsync();
#else
    // Last, so it is stopped and joined before the rest goes.
    std::jthread _userPropertiesWorker;
#endif
};

}  // namespace tapland
