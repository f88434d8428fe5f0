/*
 * Runs one fetch of the remote settings as a chain of coroutines. FetchDataAsync passes the event
 * aggregator and the current client to FetchSequence, which reduces the way the fetch ended to a
 * FetchOutcome, and FetchComplete logs that outcome. What happens next depends on the client's own
 * last fetch status: on success the values are activated, their keys checked against the known
 * settings, and the values handed to GlobalSettings. That order matters, because keys and values
 * are read from the activated configuration. An event goes out only when applying them changed
 * something.
 */
#include "services/remote_config_service.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task_cancelled.h"
#include "engine/base/log.h"
#include "engine/platform/remote_config_client.h"
#include "engine/scene/scene_host.h"

#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"
#include "services/service_clients.h"

namespace tapland {

namespace {

void Say(std::string_view message) { engine::current_host().log().info(message); }
void Warn(std::string_view message) { engine::current_host().log().warning(message); }

// "2026-01-01 00:00:05" in UTC.
std::string TimeText(std::chrono::system_clock::time_point time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0: 126 and 0 print as 2026-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Edits (insertions, removals, changes) that turn `a` into `b`, counted up to `limit`.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
    // Each edit changes the length by at most one, so lengths too far apart settle the answer
    // without a table: with a limit of 3, lengths 4 and 8 return 4. Adding the limit, rather than
    // subtracting sizes, keeps the unsigned values from wrapping.
    if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
    // One row of the edit table is enough. After round i, row[j] holds the edits from the first i
    // characters of `a` to the first j of `b`; it starts at i = 0, where j insertions are needed.
    // For "ab" to "b" the row goes {0, 1}, {1, 1}, {2, 1}, and the result is 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The previous row's value at j - 1, saved because the loop overwrites it before the next
        // column needs it.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // Case does not count as an edit. The casts matter: tolower is undefined for a
            // negative char other than EOF.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Keys are written by hand on the remote side: one that names no setting is named in the log, with
// the setting it was probably meant to be.
void WarnOfUnknownKeys(const std::vector<std::string>& keys) {
    // Longer keys are neither measured nor logged whole, which bounds both the work and the log
    // line.
    constexpr std::size_t Longest = 80;
    for (const std::string& key : keys) {
        bool known = false;
        std::string_view nearest;
        for (const SaveToUserPrefProperty& property : GlobalSettings::SaveToUserPrefProperties()) {
            // Exact match, unlike EditDistance: a key that differs only in case is unknown, yet
            // has distance 0 and so gets a suggestion.
            if (key == property.Name) known = true;
            if (key.size() <= Longest && EditDistance(key, property.Name, 3) <= 3) nearest = property.Name;
        }
        if (known) continue;
        std::string shown = key.size() <= Longest ? key : key.substr(0, Longest) + "...";
        std::string line = "Remote config: \"" + shown + "\" is not a setting of this game; it is ignored";
        if (!nearest.empty()) line += " (did you mean " + std::string(nearest) + "?)";
        Warn(line);
    }
}

}  // namespace

engine::Task<> RemoteConfigService::FetchDataAsync() {
    // Not a coroutine itself, so the member is read during this call and no task refers to `this`.
    // The aggregator is a plain pointer and must outlive the task; the client is shared.
    return FetchSequence(_eventAggregator, Services::RemoteConfig());
}

std::vector<std::string> RemoteConfigService::GetKeys() { return Services::RemoteConfig()->keys(""); }

// Lets the GetValue template in the header reach the client without the header including
// service_clients.h.
std::string RemoteConfigService::ActivatedValue(std::string_view key) {
    return Services::RemoteConfig()->value(key);
}

engine::Task<> RemoteConfigService::FetchSequence(Events::IEventAggregator* eventAggregator,
                                                  std::shared_ptr<engine::RemoteConfigClient> client) {
    Say("Remote config: Fetching data...");
    // Stays Completed unless a handler changes it. The handlers only record what happened, since
    // co_await is not allowed inside a catch block; FetchComplete is awaited after them.
    FetchOutcome outcome = FetchOutcome::Completed;
    std::string reason;
    bool nothing_there = false;
    try {
        co_await client->fetch_async(std::chrono::seconds(0));
    } catch (const engine::OperationCancelled&) {
        outcome = FetchOutcome::Canceled;
    } catch (const engine::TaskCancelled&) {
        outcome = FetchOutcome::Canceled;
    } catch (const engine::RemoteConfigError& e) {
        outcome = FetchOutcome::Faulted;
        reason = e.what();
        nothing_there = e.nothing_there();
    } catch (const std::exception& e) {
        outcome = FetchOutcome::Faulted;
        reason = e.what();
    } catch (...) {
        // Nothing to quote here: `reason` stays empty and only the fixed error line is logged.
        outcome = FetchOutcome::Faulted;
    }
    // The fixed lines below say that it failed; this says why (an absent or unreadable file, ...).
    // No configuration at all is the usual case on a desktop: said, but no warning.
    if (!reason.empty()) {
        if (nothing_there)
            Say("Remote config: the fetch failed: " + reason);
        else
            Warn("Remote config: the fetch failed: " + reason);
    }
    co_await FetchComplete(eventAggregator, std::move(client), outcome);
}

engine::Task<> RemoteConfigService::FetchComplete(Events::IEventAggregator* eventAggregator,
                                                  std::shared_ptr<engine::RemoteConfigClient> client,
                                                  FetchOutcome fetchTask) {
    // This only logs. A canceled or faulted fetch does not return here; the status read below
    // decides whether values are applied.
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

    // Taken before activation, so the time logged below is the one known at this point.
    engine::RemoteConfigInfo info = client->info();
    switch (info.last_fetch_status) {
        case engine::LastFetchStatus::Success: {
            // A failure while activating or applying ends the sequence: what was applied stays, and
            // nothing is announced. The log says which key stopped it and why.
            bool changed = false;
            try {
                // The result is only logged: when it is false, the values are still read and
                // applied.
                bool activated = co_await client->activate_async();
                Say("Remote config: Remote data loaded and ready (last fetch time " +
                    TimeText(info.fetch_time) + ") Result: " + std::string(SettingText::BoolText(activated)) +
                    ".");
                // Comes before applying, so misspelt keys are reported even if a value then stops
                // the sequence.
                WarnOfUnknownKeys(client->keys(""));
                std::string problem;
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
            // Outside the try block, so an exception from publishing is not logged as a failure to
            // apply values. Without an aggregator the settings still change, unannounced.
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
