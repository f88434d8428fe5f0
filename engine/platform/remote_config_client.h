#pragma once
// The remote configuration client: fetches a set of text values, activates them, and answers by key.
// The desktop one reads a local JSON file; nothing leaves the machine.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.h"

namespace engine {

enum class LastFetchStatus { Success, Failure, Pending };
// Why the last fetch failed; None when it did not, or gave no reason.
enum class FetchFailureReason { None, Throttled, Error };

// What the client knows of its last fetch.
struct RemoteConfigInfo {
    using TimePoint = std::chrono::system_clock::time_point;
    LastFetchStatus last_fetch_status = LastFetchStatus::Pending;
    FetchFailureReason last_fetch_failure_reason = FetchFailureReason::None;
    TimePoint fetch_time{};
    TimePoint throttled_end_time{};
};

// A fetch that did not bring values; the client's info says why. `nothing_there` marks the ordinary
// case of no configuration at all (no file), as against a broken one.
class RemoteConfigError : public std::runtime_error {
public:
    explicit RemoteConfigError(const std::string& what, bool nothing_there = false)
        : std::runtime_error(what), nothing_there_(nothing_there) {}
    bool nothing_there() const { return nothing_there_; }

private:
    bool nothing_there_ = false;
};

// Main thread only.
class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient();

    // Fetches anew unless the fetched values are younger than `cache_expiration`; a failure throws
    // RemoteConfigError (or OperationCancelled when the fetch was called off).
    virtual Task<> fetch_async(std::chrono::seconds cache_expiration) = 0;
    // Makes the fetched values the active ones; true when there were fetched values not yet active.
    virtual Task<bool> activate_async() = 0;
    virtual RemoteConfigInfo info() const = 0;
    // Active keys that start with `prefix` (every key for an empty one), sorted.
    virtual std::vector<std::string> keys(std::string_view prefix) const = 0;
    // The active value as text; empty when the key is absent.
    virtual std::string value(std::string_view key) const = 0;
};

// Holds values as text: shared by the file client and the scripted fake.
class StoredRemoteConfigClient : public RemoteConfigClient {
public:
    Task<bool> activate_async() override;
    RemoteConfigInfo info() const override { return info_; }
    std::vector<std::string> keys(std::string_view prefix) const override;
    std::string value(std::string_view key) const override;

protected:
    using Values = std::map<std::string, std::string, std::less<>>;

    RemoteConfigInfo info_;
    std::optional<Values> fetched_;
    Values active_;
};

// Reads a JSON object ({"InterstitialShowAfterRunCnt": "3"}) from its file on every fetch and holds each
// value as text: strings as they are, numbers, true/false and null as their JSON text. An absent file,
// one that is not a regular file or is over 1 MiB, or one that is not a JSON object is a failed fetch for
// an error, and the error says which.
class FileRemoteConfigClient final : public StoredRemoteConfigClient {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    // An empty `now` means the system clock.
    explicit FileRemoteConfigClient(std::filesystem::path file, Now now = {});

    Task<> fetch_async(std::chrono::seconds cache_expiration) override;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    Now now_;
};

// The fake for tests: answers every fetch as scripted, with the values given.
class ScriptedRemoteConfigClient final : public StoredRemoteConfigClient {
public:
    enum class Outcome { Success, Throttled, Error, FailureWithoutReason, Pending, Cancelled };

    void set_values(std::map<std::string, std::string, std::less<>> values) { values_ = std::move(values); }
    void set_outcome(Outcome outcome) { outcome_ = outcome; }
    // The fetch time and throttle end reported.
    void set_times(RemoteConfigInfo::TimePoint fetch_time, RemoteConfigInfo::TimePoint throttled_end_time);

    Task<> fetch_async(std::chrono::seconds cache_expiration) override;

    int fetch_count() const { return fetch_count_; }
    std::optional<std::chrono::seconds> last_cache_expiration() const { return last_cache_expiration_; }

private:
    Values values_;
    Outcome outcome_ = Outcome::Success;
    RemoteConfigInfo::TimePoint fetch_time_{};
    RemoteConfigInfo::TimePoint throttled_end_time_{};
    int fetch_count_ = 0;
    std::optional<std::chrono::seconds> last_cache_expiration_;
};

}  // namespace engine
