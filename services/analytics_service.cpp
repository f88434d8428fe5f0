/*
 * Brings the analytics client up once its dependencies are confirmed, then starts the remote
 * configuration and sets the user properties after a delay. That delay runs on a worker thread, or
 * as a task under Emscripten, and the worker is joined before the service goes. Event reporting is
 * static and separate: TrackEvent and TrackError build parameters and hand them to Report, which
 * takes the client from Services and does not need a live instance.
 */
#include "services/analytics_service.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "core/events/event_aggregator.h"
#include "core/global_settings.h"
#include "core/scene_survivor.h"
#include "services/service_clients.h"

namespace tapland {

namespace {

void LogError(std::string_view message) {
    if (engine::SceneHost* e = engine::SceneHost::current()) e->log().error(message);
}

}  // namespace

std::string_view GACategoryName(GACategories category) {
    switch (category) {
        case GACategories::System:
            return "System";
        case GACategories::Game:
            return "Game";
        case GACategories::Timing:
            return "Timing";
        case GACategories::Exception:
            return "Exception";
    }
    // Reached only by a value cast from outside the enumeration.
    return "System";
}

void AnalyticsService::on_created() {
    if (AnalyticsService* live = instance.get(); live != nullptr && live != this) {
        SceneSurvivor::StandDown(*this);
        return;
    }
    instance = this;
    SceneSurvivor::Keep(*this);
}

void AnalyticsService::on_destroyed() {
    // The worker holds `this`, so it has to end first. In a copy that stood down no worker was
    // started, and the call returns at once.
    StopWorker();
    // A copy that stood down must not clear the reference to the live service.
    if (instance.get() == this) instance.reset();
}

void AnalyticsService::on_first_frame() {
    if (instance.get() != this) return;  // a later copy on its way out
    CheckDependenciesAsync().detach();
}

engine::Task<> AnalyticsService::CheckDependenciesAsync() {
    std::shared_ptr<engine::AnalyticsClient> client = Services::Analytics();
    // This pessimistic value stands if the check throws, so the failure then takes the same branch
    // as an unavailable dependency.
    engine::DependencyStatus status = engine::DependencyStatus::UnavailableOther;
    try {
        status = co_await client->check_and_fix_dependencies_async();
    } catch (const std::exception& e) {
        LogError(std::string("AnalyticsService: the readiness check failed: ") + e.what());
    }
    dependencyStatus = status;
    if (status == engine::DependencyStatus::Available) {
        _client = std::move(client);
        InitializeAnalytics();
    } else {
        LogError(std::string("AnalyticsService: Could not resolve all analytics dependencies: ") +
                 engine::to_string(status));
    }
}

void AnalyticsService::InitializeAnalytics() {
    // InitializeAnalytics is public, so it may be called without CheckDependenciesAsync having set
    // the client.
    if (!_client) _client = Services::Analytics();
    try {
        _client->set_collection_enabled(true);
    } catch (const std::exception& e) {
        LogError(std::string("AnalyticsService: ") + e.what());
    }
    // Set even when enabling collection threw: that failure is logged and the rest of the start-up
    // goes on.
    _analyticsInitialized = true;
    _remoteConfigService.emplace(&Events::EventAggregator::Instance());
    _remoteConfigService->FetchDataAsync().detach();

    // On a repeated call the earlier worker may still be reading _log, so it is joined before _log
    // is written.
    StopWorker();
    _log = &host().log();
#ifdef __EMSCRIPTEN__
    SetUserPropertiesLaterAsync().detach();
#else
    _userPropertiesWorker = std::jthread([this](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // The predicate is always false, so a spurious wake does not cut the delay short: only the
        // timeout or a stop request ends it. The mutex guards no data and exists because the wait
        // needs a lock.
        wake.wait_for(lock, stop, std::chrono::milliseconds(UserPropertiesDelayInMs), [] { return false; });
        // Ends early, without setting anything, when the service goes first.
        if (!stop.stop_requested()) SetUserProperties();
    });
#endif
    host().log().info("AnalyticsService: analytics initialized");
}

void AnalyticsService::SetUserProperties() {
    // The engine log takes writes from any thread and hands them on on the main thread.
    if (!_client) return;
    // On the worker an exception that left the thread function would end the program through
    // std::terminate, so it is caught and logged here.
    try {
        _client->set_user_property("RunCnt", std::to_string(GlobalSettings::RunCntValue));
    } catch (const std::exception& e) {
        if (_log) _log->error(std::string("AnalyticsService: ") + e.what());
    }
}

#ifdef __EMSCRIPTEN__
// Cancelled with the service, like every task of a component, so it never outlives it.
engine::Task<> AnalyticsService::SetUserPropertiesLaterAsync() {
    co_await engine::delay(UserPropertiesDelayInMs);
    SetUserProperties();
}

void AnalyticsService::StopWorker() {}
#else
void AnalyticsService::StopWorker() {
    if (!_userPropertiesWorker.joinable()) return;
    // The stop request wakes the waiting worker, so the join does not sit out the full second. If
    // the worker is already setting the property, the join waits for that call to finish.
    _userPropertiesWorker.request_stop();
    _userPropertiesWorker.join();
}
#endif

void AnalyticsService::Report(std::string_view name, std::span<const engine::AnalyticsParameter> parameters) {
    try {
        // The trace is written before the client is called, so it holds the event even if sending
        // throws. The fields are built only while tracing is on.
        if (engine::SceneHost* e = engine::SceneHost::current(); e && e->trace().enabled()) {
            engine::TraceFields fields = engine::TraceFields::object();
            for (const engine::AnalyticsParameter& p : parameters)
                std::visit([&](const auto& v) { fields[p.name] = v; }, p.value);
            e->trace().record("analytics", {{"name", name}, {"parameters", std::move(fields)}});
        }
        Services::Analytics()->log_event(name, parameters);
    } catch (const std::exception& e) {
        LogError(std::string("AnalyticsService: ") + e.what());
    }
}

void AnalyticsService::TrackEvent(GACategories category, std::string_view action,
                                  std::optional<std::int64_t> value, std::optional<std::string_view> label) {
    std::vector<engine::AnalyticsParameter> parameters;
    parameters.push_back(
        {std::string(engine::AnalyticsClient::ParameterItemCategory), std::string(GACategoryName(category))});
    // An absent value or label is left out, not sent as zero or empty. A value of 0 is still sent,
    // since the test is for presence.
    if (value) parameters.push_back({std::string(engine::AnalyticsClient::ParameterValue), *value});
    if (label) parameters.push_back({"label", std::string(*label)});
    Report(action, parameters);
}

// TrackError("load", "timeout") reports the event "err_load" with category "Exception" and value
// "timeout". The value is text here, whereas TrackEvent sends an integer under the same parameter
// name.
void AnalyticsService::TrackError(std::string_view source, std::optional<std::string_view> message) {
    std::vector<engine::AnalyticsParameter> parameters;
    parameters.push_back(
        {std::string(engine::AnalyticsClient::ParameterItemCategory), std::string("Exception")});
    if (message)
        parameters.push_back({std::string(engine::AnalyticsClient::ParameterValue), std::string(*message)});
    Report("err_" + std::string(source), parameters);
}

}  // namespace tapland
