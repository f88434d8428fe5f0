#include "engine/base/log.h"

#include <cstdio>

#include "engine/base/escaped_text.h"

namespace engine {

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "unknown";
}

namespace {

void append_flat(std::string& out, std::string_view text) {
    for (char c : text) out += (c == '\n' || c == '\r') ? ' ' : c;
}

}  // namespace

std::string format_log_line(const LogEntry& entry) {
    std::string line = "[";
    line += to_string(entry.level);
    line += "] ";
    append_flat(line, entry.message);
    if (!entry.stack.empty()) {
        line += " | ";
        append_flat(line, entry.stack);
    }
    return line;
}

Log::Log() : owner_(std::this_thread::get_id()) {}

void Log::write(LogLevel level, std::string_view message, std::string_view stack) {
    write_entry(level, message, stack, false);
}

void Log::explain(std::string_view message) { write_entry(LogLevel::Info, message, {}, true); }

void Log::write_entry(LogLevel level, std::string_view message, std::string_view stack, bool echo_as_error) {
    if (std::this_thread::get_id() != owner_) {
        LogEntry entry{level, escaped_utf8(message), escaped_utf8(stack)};
        std::lock_guard lock(mutex_);
        echo_locked(entry, echo_as_error);
        pending_.push_back(std::move(entry));
        has_pending_.store(true, std::memory_order_release);
        return;
    }
    // Earlier messages from workers go first, so listeners see the order of writing.
    deliver_pending();
    // One entry's storage is reused, so a steady stream of messages allocates nothing once it has grown;
    // a message a listener writes while another is being delivered gets its own.
    LogEntry nested;
    LogEntry& entry = dispatch_depth_ == 0 ? scratch_ : nested;
    entry.level = level;
    // Messages quote file names, keys and content as they came: bytes that are not text are escaped.
    assign_escaped_utf8(entry.message, message);
    assign_escaped_utf8(entry.stack, stack);
    {
        std::lock_guard lock(mutex_);
        echo_locked(entry, echo_as_error);
    }
    dispatch(entry);
}

void Log::exception(const std::exception& e, std::string_view context) {
    write(LogLevel::Exception, e.what(), context);
}

void Log::exception(std::exception_ptr e, std::string_view context) {
    if (!e) {
        write(LogLevel::Exception, "empty exception", context);
        return;
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& caught) {
        exception(caught, context);
    } catch (...) {
        write(LogLevel::Exception, "unknown exception", context);
    }
}

int Log::add_listener(Listener listener) {
    slots_.push_back(std::make_shared<Slot>(Slot{next_id_, std::move(listener)}));
    return next_id_++;
}

void Log::remove_listener(int id) {
    for (auto& slot : slots_) {
        if (slot->id == id) slot->removed = true;
    }
    // While listeners run, indices must stay put; the outermost dispatch compacts.
    if (dispatch_depth_ > 0) {
        slots_dirty_ = true;
        return;
    }
    std::erase_if(slots_, [](const auto& s) { return s->removed; });
}

void Log::set_echo(std::optional<LogLevel> min_level) {
    std::lock_guard lock(mutex_);
    echo_ = min_level;
}

void Log::deliver_pending() {
    if (!has_pending_.load(std::memory_order_acquire)) return;
    std::vector<LogEntry> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
        has_pending_.store(false, std::memory_order_release);
    }
    for (const auto& entry : batch) dispatch(entry);
}

void Log::echo_locked(const LogEntry& entry, bool as_error) {
    if (!echo_ || (as_error ? LogLevel::Error : entry.level) < *echo_) return;
    std::string line = format_log_line(entry);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::dispatch(const LogEntry& entry) {
    ++dispatch_depth_;
    // Listeners added meanwhile sit past `count` and first hear the next message.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Slot> slot = slots_[i];
        if (slot->removed) continue;
        // A failing listener must not stop the others, nor throw out of a log call in a catch block.
        try {
            slot->listener(entry);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "[error] log listener failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "[error] log listener failed\n");
        }
    }
    if (--dispatch_depth_ == 0 && slots_dirty_) {
        slots_dirty_ = false;
        std::erase_if(slots_, [](const auto& s) { return s->removed; });
    }
}

}  // namespace engine
