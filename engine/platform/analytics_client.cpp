/*
 * Turns events and user properties into JSON lines appended to a file, and offers a second client
 * that keeps them in memory instead. In the desktop client both kinds of record are built and
 * timestamped first, then go through append, which checks the collection switch and opens, writes
 * and closes the file under one mutex. The recording client locks only its user properties, so
 * that one thread can wait for another to set one; its events, counters and flags have no lock.
 */
#include "engine/platform/analytics_client.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// UTC with milliseconds: 2026-01-01T00:00:01.250Z.
std::string IsoTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    long millis = static_cast<long>(ms % 1000);
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder: -250 ms
    // gives 0 s and -250, which becomes -1 s and 750, printed as 1969-12-31T23:59:59.750Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm utc{};
    // gmtime_r fills the caller's struct; gmtime's shared buffer would be a race, as user
    // properties may come from several threads and are stamped before the lock is taken.
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

// Keeps the caller's order. A repeated name keeps its first place but takes the last value, and no
// parameters give {} rather than null.
nlohmann::ordered_json ParametersJson(std::span<const AnalyticsParameter> parameters) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { json[p.name] = v; }, p.value);
    return json;
}

}  // namespace

const char* to_string(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsClient::~AnalyticsClient() = default;

// An empty clock is replaced here, so later calls to now_ need no check.
DesktopAnalyticsClient::DesktopAnalyticsClient(std::filesystem::path data_dir, Now now)
    : data_dir_(std::move(data_dir)),
      now_(now ? std::move(now) : Now([] { return std::chrono::system_clock::now(); })) {}

Task<DependencyStatus> DesktopAnalyticsClient::check_and_fix_dependencies_async() {
    co_return DependencyStatus::Available;
}

// Shares append's mutex: once a call with false returns, no line is half written and none follows
// until collection is on again.
void DesktopAnalyticsClient::set_collection_enabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collecting_ = enabled;
}

void DesktopAnalyticsClient::set_user_property(std::string_view name, std::string_view value) {
    // The time is read before append takes the lock, so lines from two threads can land in the
    // file slightly out of time order.
    nlohmann::ordered_json line{{"userProperty", name}, {"value", value}, {"time", IsoTime(now_())}};
    append(line.dump());
}

void DesktopAnalyticsClient::log_event(std::string_view name,
                                       std::span<const AnalyticsParameter> parameters) {
    nlohmann::ordered_json line{
        {"name", name}, {"parameters", ParametersJson(parameters)}, {"time", IsoTime(now_())}};
    append(line.dump());
}

void DesktopAnalyticsClient::append(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (!collecting_) return;
    std::error_code ec;
    // The error is dropped because a folder that could not be made shows up as the failure of open
    // just below.
    std::filesystem::create_directories(data_dir_, ec);
    // Like the preference file: only the player may read it, and a link in its place is never followed
    // (it could send the lines anywhere).
    const std::filesystem::path path = file();
    // Takes the error as an argument, since later calls may change errno. With O_NOFOLLOW, open
    // reports a link as ELOOP.
    const auto failed = [&](int err) {
        const std::string why = err == ELOOP ? std::string("it is a symbolic link, which is not followed")
                                             : std::string(std::strerror(err));
        return std::runtime_error("analytics: cannot append to " + path.string() + ": " + why);
    };
    // O_APPEND puts each write at the current end of the file; the 0600 mode counts only when the
    // file is created here.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) throw failed(errno);
    struct stat info {};
    int err = 0;
    // Checks the open descriptor, not the path, so the file examined is the one written.
    if (::fstat(fd, &info) != 0) {
        err = errno;
    } else if (!S_ISREG(info.st_mode)) {
        err = EINVAL;
    } else {
        // A file an earlier version made readable to all is closed to others now.
        if ((info.st_mode & 077) != 0) (void)::fchmod(fd, 0600);
        std::string text = line + '\n';
        std::string_view rest = text;
        // write may take only part: if 60 of 100 bytes go out, the next turn sends the other 40.
        // An interrupted call is repeated.
        while (!rest.empty()) {
            const ssize_t n = ::write(fd, rest.data(), rest.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // Closes before any throw, and keeps the first error if there was one.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) throw failed(err);
}

Task<DependencyStatus> RecordingAnalyticsClient::check_and_fix_dependencies_async() {
    ++readiness_checks_;
    co_return status_;
}

void RecordingAnalyticsClient::set_collection_enabled(bool enabled) { collection_enabled_ = enabled; }

void RecordingAnalyticsClient::set_user_property(std::string_view name, std::string_view value) {
    {
        // The lock ends before the notification, so a woken waiter finds the mutex free.
        std::lock_guard lock(mutex_);
        user_properties_[std::string(name)] = std::string(value);
    }
    property_set_.notify_all();
}

void RecordingAnalyticsClient::log_event(std::string_view name,
                                         std::span<const AnalyticsParameter> parameters) {
    // Throws before recording, so a refused event never appears in events_.
    if (!log_error_.empty()) throw std::runtime_error(log_error_);
    events_.push_back({std::string(name), {parameters.begin(), parameters.end()}});
}

std::optional<std::string> RecordingAnalyticsClient::wait_for_user_property(
    const std::string& name, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The condition is tested before any wait, so a property already set returns at once; the
    // lookup below tells success from timeout.
    property_set_.wait_for(lock, timeout, [&] { return user_properties_.contains(name); });
    auto it = user_properties_.find(name);
    if (it == user_properties_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> RecordingAnalyticsClient::user_property(const std::string& name) {
    return wait_for_user_property(name, std::chrono::milliseconds(0));
}

}  // namespace engine
