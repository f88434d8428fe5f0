/*
 * Fetches remote settings, activates them and applies them to GlobalSettings, logging the stages.
 * FetchSequence awaits the fetch and reduces its result to an outcome; FetchComplete logs that
 * outcome, then acts on the client's own report of the last fetch. On success it activates before
 * it reads the values, and publishes an event if something changed. Both coroutines are static and
 * hold their arguments in their frames, so they do not depend on a service object staying alive.
 */
#include "services/remote_config_service.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include "engine/async/cancellation.h"
#include "engine/async/task_cancelled.h"
#include "engine/base/log.h"
#include "engine/runtime/engine.h"

#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"
#include "services/service_clients.h"

namespace tapland {

namespace {

// Say and Warn use Engine::current() with no null test, so they need a running engine.
void Say(std::string_view message) { engine::Engine::current().log().info(message); }
void Warn(std::string_view message) { engine::Engine::current().log().warning(message); }

// "2026-01-01 00:00:05" in UTC.
std::string TimeText(std::chrono::system_clock::time_point time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0: January 2026 is held as 126 and 0 and prints as
    // 2026-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace

engine::Task<> RemoteConfigService::FetchDataAsync() {
    // Not a coroutine itself: the member and the client in use are read during this call, and this
    // object is not needed afterwards.
    return FetchSequence(_eventAggregator, Services::RemoteConfig());
}

std::vector<std::string> RemoteConfigService::GetKeys() { return Services::RemoteConfig()->keys(""); }

// Lets the GetValue template in the header reach the client without the header including the
// service clients.
std::string RemoteConfigService::ActivatedValue(std::string_view key) {
    return Services::RemoteConfig()->value(key);
}

engine::Task<> RemoteConfigService::FetchSequence(Events::IEventAggregator* eventAggregator,
                                                  std::shared_ptr<engine::RemoteConfigClient> client) {
    Say("Remote config: Fetching data...");
    // co_await is not allowed inside a catch handler, so the handlers record an outcome and the
    // common path below awaits FetchComplete.
    FetchOutcome outcome = FetchOutcome::Completed;
    std::string reason;
    try {
        co_await client->fetch_async(std::chrono::seconds(0));
    } catch (const engine::OperationCancelled&) {
        // Caught ahead of the general handlers, so a cancellation is not reported as an error.
        outcome = FetchOutcome::Canceled;
    } catch (const engine::TaskCancelled&) {
        outcome = FetchOutcome::Canceled;
    } catch (const std::exception& e) {
        outcome = FetchOutcome::Faulted;
        reason = e.what();
    } catch (...) {
        outcome = FetchOutcome::Faulted;
    }
    // The fixed lines below say that it failed; this says why (an absent or unreadable file, ...).
    if (!reason.empty()) Say("Remote config: " + reason);
    co_await FetchComplete(eventAggregator, std::move(client), outcome);
}

engine::Task<> RemoteConfigService::FetchComplete(Events::IEventAggregator* eventAggregator,
                                                  std::shared_ptr<engine::RemoteConfigClient> client,
                                                  FetchOutcome fetchTask) {
    // This switch picks a log line and nothing more; whether values are applied depends on
    // last_fetch_status below.
    switch (fetchTask) {
        case FetchOutcome::Canceled:
            Say("Remote config: Fetch canceled.");
            break;
        case FetchOutcome::Faulted:
            Say("Remote config: Fetch encountered an error.");
            break;
        case FetchOutcome::Completed:
            Say("Remote config: Fetch completed successfully!");
            break;
    }

    engine::RemoteConfigInfo info = client->info();
    switch (info.last_fetch_status) {
        case engine::LastFetchStatus::Success: {
            // A failure while activating or applying ends the sequence: what was applied stays, and
            // nothing is announced. The log says which key stopped it and why.
            bool changed = false;
            try {
                // The result is just logged; the values are applied whether it is true or false.
                bool activated = co_await client->activate_async();
                Say("Remote config: Remote data loaded and ready (last fetch time " +
                    TimeText(info.fetch_time) + ") Result: " + std::string(SettingText::BoolText(activated)) +
                    ".");
                std::string problem;
                // The adapter keeps a plain pointer to the client, which the shared pointer in
                // this coroutine's frame keeps alive for the call.
                changed = GlobalSettings::SetRemoteConfigValues(RemoteConfigValues(*client), &problem);
                if (!problem.empty()) {
                    Warn("Remote config: the value of " + problem +
                         "; it and the settings after it are not applied");
                    co_return;
                }
            } catch (const std::exception& e) {
                Warn(std::string("Remote config: the values could not be applied: ") + e.what());
                co_return;
            }
            // No event goes out when SetRemoteConfigValues reports no change or there is no
            // aggregator.
            if (changed && eventAggregator)
                eventAggregator->PublishEvent(Events::GlobalSettingsChanged(false));
            break;
        }
        case engine::LastFetchStatus::Failure:
            switch (info.last_fetch_failure_reason) {
                case engine::FetchFailureReason::Throttled:
                    Say("Remote config: Fetch throttled until " + TimeText(info.throttled_end_time));
                    break;
                case engine::FetchFailureReason::Error:
                    Say("Remote config: Fetch failed for unknown reason");
                    break;
                case engine::FetchFailureReason::None:
                    break;
            }
            break;
        case engine::LastFetchStatus::Pending:
            Say("Remote config: Latest Fetch call still pending.");
            break;
    }
}

}  // namespace tapland
