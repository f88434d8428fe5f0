#include "engine/platform/remote_config_client.h"

#include <nlohmann/json.hpp>

#include "engine/async/cancellation.h"
#include "engine/base/file_io.h"

namespace engine {

namespace {

// The values of a JSON object as text; throws RemoteConfigError for anything else.
std::map<std::string, std::string, std::less<>> ParseValues(const std::string& text,
                                                            const std::string& file) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw RemoteConfigError(file + ": not a JSON object");
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number_integer())
            values[key] = value.dump();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else
            throw RemoteConfigError(file + ": the value of \"" + key +
                                    "\" is not text, a whole number or true/false");
    }
    return values;
}

}  // namespace

RemoteConfigClient::~RemoteConfigClient() = default;

Task<bool> StoredRemoteConfigClient::activate_async() {
    if (!fetched_) co_return false;
    active_ = std::move(*fetched_);
    fetched_.reset();
    co_return true;
}

std::vector<std::string> StoredRemoteConfigClient::keys(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& [key, value] : active_)
        if (key.starts_with(prefix)) out.push_back(key);
    return out;
}

std::string StoredRemoteConfigClient::value(std::string_view key) const {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

FileRemoteConfigClient::FileRemoteConfigClient(std::filesystem::path file, Now now)
    : file_(std::move(file)),
      now_(now ? std::move(now) : Now([] { return std::chrono::system_clock::now(); })) {}

Task<> FileRemoteConfigClient::fetch_async(std::chrono::seconds cache_expiration) {
    auto now = now_();
    bool fresh =
        info_.last_fetch_status == LastFetchStatus::Success && now - info_.fetch_time < cache_expiration;
    if (fresh) co_return;
    info_.last_fetch_status = LastFetchStatus::Failure;
    info_.last_fetch_failure_reason = FetchFailureReason::Error;
    FileReadResult read = read_file(file_);
    if (read.status == FileReadResult::Status::Absent)
        throw RemoteConfigError(file_.string() + ": no such file");
    if (read.status == FileReadResult::Status::Failed)
        throw RemoteConfigError(file_.string() + ": cannot be read: " + read.error);
    fetched_ = ParseValues(read.contents, file_.string());
    info_.last_fetch_status = LastFetchStatus::Success;
    info_.last_fetch_failure_reason = FetchFailureReason::None;
    info_.fetch_time = now;
}

void ScriptedRemoteConfigClient::set_times(RemoteConfigInfo::TimePoint fetch_time,
                                           RemoteConfigInfo::TimePoint throttled_end_time) {
    fetch_time_ = fetch_time;
    throttled_end_time_ = throttled_end_time;
}

Task<> ScriptedRemoteConfigClient::fetch_async(std::chrono::seconds cache_expiration) {
    ++fetch_count_;
    last_cache_expiration_ = cache_expiration;
    info_.fetch_time = fetch_time_;
    info_.throttled_end_time = throttled_end_time_;
    info_.last_fetch_failure_reason = FetchFailureReason::None;
    switch (outcome_) {
        case Outcome::Success:
            info_.last_fetch_status = LastFetchStatus::Success;
            fetched_ = values_;
            co_return;
        case Outcome::Pending:
            info_.last_fetch_status = LastFetchStatus::Pending;
            co_return;
        case Outcome::Cancelled:
            info_.last_fetch_status = LastFetchStatus::Pending;
            throw OperationCancelled();
        case Outcome::Throttled:
            info_.last_fetch_failure_reason = FetchFailureReason::Throttled;
            break;
        case Outcome::Error:
            info_.last_fetch_failure_reason = FetchFailureReason::Error;
            break;
        case Outcome::FailureWithoutReason:
            break;
    }
    info_.last_fetch_status = LastFetchStatus::Failure;
    throw RemoteConfigError("scripted fetch failure");
}

}  // namespace engine
