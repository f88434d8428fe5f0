/*
 * Fetches configuration values as text and hands them out by key, in two steps. A fetch fills a
 * staged set, `fetched_`, and only activation moves it into `active_`, the set that lookups read,
 * so values do not change under a reader until someone activates them. One client stages the
 * parsed contents of a JSON file, the other a scripted outcome. Both record status, failure reason
 * and times in `info_` and report failure by throwing.
 */
#include "engine/platform/remote_config_client.h"

#include <cstddef>

#include "engine/async/cancellation.h"
#include "engine/base/file_io.h"
#include "engine/platform/flat_json.h"

namespace engine {

namespace {

// A remote configuration is a handful of settings; anything this large is not one.
constexpr std::size_t max_file_bytes = std::size_t{1} << 20;

// The values of a JSON object as text, as a remote service hands them out: strings as they are, numbers,
// true/false and null as their JSON text; an array or an object as "[...]" or "{...}". Whoever reads a
// key decides whether its text will do. Throws RemoteConfigError when the text is not one JSON object.
std::map<std::string, std::string, std::less<>> ParseValues(const std::string& text,
                                                            const std::string& file) {
    FlatJsonObject json = parse_flat_json_object(text);
    if (!json.problem.empty()) throw RemoteConfigError(file + " " + json.problem);
    std::map<std::string, std::string, std::less<>> values;
    // Members come in file order, so when a key repeats the last one wins. Arrays and objects
    // arrive with empty text, hence the placeholders.
    for (FlatJsonMember& member : json.members) {
        std::string value = std::move(member.text);
        if (member.kind == FlatJsonKind::Array) value = "[...]";
        if (member.kind == FlatJsonKind::Object) value = "{...}";
        values.insert_or_assign(std::move(member.key), std::move(value));
    }
    return values;
}

}  // namespace

RemoteConfigClient::~RemoteConfigClient() = default;

Task<bool> StoredRemoteConfigClient::activate_async() {
    if (!fetched_) co_return false;
    active_ = std::move(*fetched_);
    // Moving out of the optional leaves it engaged; without the reset a second activation would
    // install the moved-from map and answer true.
    fetched_.reset();
    co_return true;
}

std::vector<std::string> StoredRemoteConfigClient::keys(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& [key, value] : active_)
        if (key.starts_with(prefix)) out.push_back(key);
    return out;
}

// A missing key and a key with empty text both answer an empty string; `keys` tells them apart.
std::string StoredRemoteConfigClient::value(std::string_view key) const {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

FileRemoteConfigClient::FileRemoteConfigClient(std::filesystem::path file, Now now)
    : file_(std::move(file)),
      now_(now ? std::move(now) : Now([] { return std::chrono::system_clock::now(); })) {}

Task<> FileRemoteConfigClient::fetch_async(std::chrono::seconds cache_expiration) {
    auto now = now_();
    // With an expiration of 3600 s, a success 3599 s old is kept and one exactly 3600 s old is
    // read again. After a failure the file is read whatever its age.
    bool fresh =
        info_.last_fetch_status == LastFetchStatus::Success && now - info_.fetch_time < cache_expiration;
    if (fresh) co_return;
    // Failure is recorded first so that each throw below leaves `info_` correct. Values staged
    // earlier and the last successful fetch time survive a failed attempt.
    info_.last_fetch_status = LastFetchStatus::Failure;
    info_.last_fetch_failure_reason = FetchFailureReason::Error;
    FileReadResult read = read_file(file_, max_file_bytes);
    if (read.status == FileReadResult::Status::Absent)
        throw RemoteConfigError(file_.string() + ": no such file", true);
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

// The expiration is only recorded; it never skips a fetch.
Task<> ScriptedRemoteConfigClient::fetch_async(std::chrono::seconds cache_expiration) {
    ++fetch_count_;
    last_cache_expiration_ = cache_expiration;
    info_.fetch_time = fetch_time_;
    info_.throttled_end_time = throttled_end_time_;
    info_.last_fetch_failure_reason = FetchFailureReason::None;
    switch (outcome_) {
        case Outcome::Success:
            info_.last_fetch_status = LastFetchStatus::Success;
            // Copied, so later fetches can stage the same values again.
            fetched_ = values_;
            co_return;
        case Outcome::Pending:
            info_.last_fetch_status = LastFetchStatus::Pending;
            co_return;
        case Outcome::Cancelled:
            info_.last_fetch_status = LastFetchStatus::Pending;
            // Leaves the status at Pending, unlike the failures thrown at the end.
            throw OperationCancelled();
        case Outcome::Throttled:
            info_.last_fetch_failure_reason = FetchFailureReason::Throttled;
            break;
        case Outcome::Error:
            info_.last_fetch_failure_reason = FetchFailureReason::Error;
            break;
        case Outcome::FailureWithoutReason:
            // Keeps the reason None set above, while the status still becomes Failure.
            break;
    }
    info_.last_fetch_status = LastFetchStatus::Failure;
    throw RemoteConfigError("scripted fetch failure");
}

}  // namespace engine
