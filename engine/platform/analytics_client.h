#pragma once
// The analytics client: a readiness check, events with parameters and user properties. The desktop one
// appends JSON lines to a file in the data folder; nothing leaves the machine.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/async/task.h"

namespace engine {

// The answer of the readiness check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

// "Available", "UnavailableDisabled", ...
const char* to_string(DependencyStatus status);

// One event parameter: a name with a text or whole-number value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// Events and the readiness check on the main thread; user properties from any thread. Failures throw.
class AnalyticsClient {
public:
    // The standard parameter names for an item category and for a value.
    static constexpr std::string_view ParameterItemCategory = "item_category";
    static constexpr std::string_view ParameterValue = "value";

    virtual ~AnalyticsClient();

    // Checks, and repairs where it can, what the client depends on.
    virtual Task<DependencyStatus> check_and_fix_dependencies_async() = 0;
    virtual void set_collection_enabled(bool enabled) = 0;
    virtual void set_user_property(std::string_view name, std::string_view value) = 0;
    virtual void log_event(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

// Always available. Appends {"name","parameters","time"} per event and {"userProperty","value","time"} per
// user property to "<data_dir>/analytics.jsonl", one JSON line each; nothing while collection is off.
// A failed write throws std::runtime_error.
class DesktopAnalyticsClient final : public AnalyticsClient {
public:
    // Called from any thread; an empty one means the system clock.
    using Now = std::function<std::chrono::system_clock::time_point()>;

    explicit DesktopAnalyticsClient(std::filesystem::path data_dir, Now now = {});

    Task<DependencyStatus> check_and_fix_dependencies_async() override;
    void set_collection_enabled(bool enabled) override;
    void set_user_property(std::string_view name, std::string_view value) override;
    void log_event(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    std::filesystem::path file() const { return data_dir_ / "analytics.jsonl"; }

private:
    void append(const std::string& line);

    std::filesystem::path data_dir_;
    Now now_;
    std::mutex mutex_;  // guards the file and collecting_
    bool collecting_ = true;
};

// The fake for tests: records everything, answers the readiness check as told, and can be made to throw.
class RecordingAnalyticsClient final : public AnalyticsClient {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    Task<DependencyStatus> check_and_fix_dependencies_async() override;
    void set_collection_enabled(bool enabled) override;
    void set_user_property(std::string_view name, std::string_view value) override;
    void log_event(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    void set_status(DependencyStatus status) { status_ = status; }
    // Every later log_event throws std::runtime_error with this message; empty stops it.
    void set_log_error(std::string message) { log_error_ = std::move(message); }

    const std::vector<Event>& events() const { return events_; }
    std::optional<bool> collection_enabled() const { return collection_enabled_; }
    int readiness_checks() const { return readiness_checks_; }
    // The property's value, waiting up to `timeout` for a worker thread to set it.
    std::optional<std::string> wait_for_user_property(const std::string& name,
                                                      std::chrono::milliseconds timeout);
    std::optional<std::string> user_property(const std::string& name);

private:
    DependencyStatus status_ = DependencyStatus::Available;
    std::string log_error_;
    std::vector<Event> events_;
    std::optional<bool> collection_enabled_;
    int readiness_checks_ = 0;
    std::mutex mutex_;  // guards user_properties_
    std::condition_variable property_set_;
    std::map<std::string, std::string> user_properties_;
};

}  // namespace engine
