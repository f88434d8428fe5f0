/*
 * The constructor registers a listener that copies each entry into a vector, and the destructor
 * removes it by its id. The Log must therefore outlive the recorder, and entries logged before
 * construction are not seen.
 */
#pragma once
// Collects every entry a Log hands its listeners, for assertions.

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace tapland::platform_testing {

class LogRecorder {
public:
    explicit LogRecorder(engine::Log& log) : log_(&log) {
        id_ = log.add_listener([this](const engine::LogEntry& e) { entries_.push_back(e); });
    }
    ~LogRecorder() { log_->remove_listener(id_); }
    // The listener captures this, so a copy would not receive entries itself, and its destructor
    // would remove the original's listener.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<engine::LogEntry>& entries() const { return entries_; }
    long count(engine::LogLevel level) const {
        return std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.level == level; });
    }

private:
    engine::Log* log_;
    int id_ = 0;
    std::vector<engine::LogEntry> entries_;
};

}  // namespace tapland::platform_testing
