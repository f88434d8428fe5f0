#pragma once
// The engine log: levelled messages, listeners for every message, an optional echo to stderr.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// Ordered by severity; the echo threshold compares with this order.
enum class LogLevel { Info, Warning, Error, Exception };

// "info", "warning", "error", "exception".
const char* to_string(LogLevel level);

// One message. `stack` holds the context of an exception (where it was caught), empty otherwise.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string stack;
};

// The entry as one line: "[warning] text", then " | stack" when there is one; line breaks become spaces.
std::string format_log_line(const LogEntry& entry);

// Writes are safe from any thread. Listeners run on the thread that made the log (the main thread):
// a write from another thread is echoed at once and handed to listeners by the next deliver_pending()
// or the next main-thread write, so no listener ever runs on a worker.
class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(LogLevel level, std::string_view message, std::string_view stack = {});
    void info(std::string_view message) { write(LogLevel::Info, message); }
    void warning(std::string_view message) { write(LogLevel::Warning, message); }
    void error(std::string_view message) { write(LogLevel::Error, message); }
    // An info message that says what the error just written means here; echoed wherever that error
    // was, so a reader of the terminal or the browser console sees both.
    void explain(std::string_view message);
    // Level Exception, message e.what(), stack = context.
    void exception(const std::exception& e, std::string_view context = {});
    // As above for a caught exception of any type; a non-standard one reads "unknown exception".
    void exception(std::exception_ptr e, std::string_view context = {});

    // Listeners run in the order they were added. One may add or remove listeners while it runs:
    // a removed listener is not called again, an added one first hears the next message.
    // Main thread only.
    int add_listener(Listener listener);
    void remove_listener(int id);

    // Messages at or above `min_level` go to stderr; nullopt silences the echo. Default: Warning.
    void set_echo(std::optional<LogLevel> min_level);

    // Hands messages written by other threads to the listeners. Main thread; cheap when there are none.
    void deliver_pending();

private:
    struct Slot {
        int id;
        Listener listener;
        bool removed = false;
    };

    void write_entry(LogLevel level, std::string_view message, std::string_view stack, bool echo_as_error);
    // `as_error`: echoed as if it were an error, whatever its level.
    void echo_locked(const LogEntry& entry, bool as_error);
    void dispatch(const LogEntry& entry);

    const std::thread::id owner_;
    std::mutex mutex_;  // guards echo_ and pending_
    std::optional<LogLevel> echo_ = LogLevel::Warning;
    std::vector<LogEntry> pending_;
    std::atomic<bool> has_pending_ = false;

    // Slots are shared so a listener stays alive while it runs, even if it removes itself.
    std::vector<std::shared_ptr<Slot>> slots_;
    int next_id_ = 1;
    int dispatch_depth_ = 0;
    LogEntry scratch_;  // the entry of an owner-thread write, storage kept between writes
    bool slots_dirty_ = false;
};

}  // namespace engine
