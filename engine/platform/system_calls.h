#pragma once
// What the game asks of the operating system: open a URL, quit, version and ids, screen sleep.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// Screen sleep timeout values besides a number of idle seconds.
constexpr int never_sleep = -1;
constexpr int system_sleep = -2;

// True for an http or https URL with a host, or a mailto URL with an address, written in printable
// ASCII without spaces. Everything else (file:, javascript:, store schemes, option-like text) is refused.
bool is_openable_url(std::string_view url);

// The system services. Main thread only.
class SystemCalls {
public:
    using Observer = std::function<void(std::string_view kind, std::string_view value)>;

    virtual ~SystemCalls();

    // Hands the URL to the system's opener; false when refused or the opener failed.
    virtual bool open_url(std::string_view url) = 0;
    // Asks the program to end after the current frame.
    virtual void quit() = 0;
    virtual bool quit_requested() const = 0;
    virtual std::string app_version() const = 0;
    virtual std::string package_id() const = 0;
    // An id for this installation, the same on every run.
    virtual std::string device_id() = 0;
    // never_sleep, system_sleep or idle seconds; the window backend applies it.
    virtual void set_screen_sleep_timeout(int value) = 0;
    virtual int screen_sleep_timeout() const = 0;

    // Told of every opened URL ("url", the URL) and quit request ("quit", ""), for the trace.
    void set_observer(Observer observer);

protected:
    void notify(std::string_view kind, std::string_view value) const;

private:
    Observer observer_;
};

// Records what was asked and opens nothing: tests and headless runs.
class RecordingSystemCalls final : public SystemCalls {
public:
    explicit RecordingSystemCalls(std::string version = "0.0.0", std::string package_id = "org.tapland.test",
                                  std::string device_id = "0123456789abcdef0123456789abcdef");

    // Records every URL asked for and answers with open_url_result() (true unless set otherwise).
    bool open_url(std::string_view url) override;
    void quit() override;
    bool quit_requested() const override { return quit_count_ > 0; }
    std::string app_version() const override { return version_; }
    std::string package_id() const override { return package_id_; }
    std::string device_id() override { return device_id_; }
    void set_screen_sleep_timeout(int value) override { sleep_timeout_ = value; }
    int screen_sleep_timeout() const override { return sleep_timeout_; }

    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    int quit_count() const { return quit_count_; }
    bool open_url_result() const { return open_url_result_; }
    void set_open_url_result(bool result) { open_url_result_ = result; }

private:
    std::string version_;
    std::string package_id_;
    std::string device_id_;
    std::vector<std::string> opened_urls_;
    int quit_count_ = 0;
    int sleep_timeout_ = system_sleep;
    bool open_url_result_ = true;
};

// Starts the system's URL opener; returns an empty string on success, else why it failed.
using UrlLauncher = std::function<std::string(const std::string& url)>;

// Opens only URLs that pass is_openable_url, through `xdg-open` without a shell (tests pass their
// own launcher). The device id is made once per installation and kept in "<data_dir>/device-id";
// a missing or damaged file gets a fresh id. Quit only raises the flag the program loop reads.
class DesktopSystemCalls final : public SystemCalls {
public:
    // `log` must outlive this; an empty launcher means launch_url_opener (engine/platform/process.h).
    DesktopSystemCalls(std::filesystem::path data_dir, Log& log, std::string version, std::string package_id,
                       UrlLauncher launcher = {});

    bool open_url(std::string_view url) override;
    void quit() override;
    bool quit_requested() const override { return quit_requested_; }
    std::string app_version() const override { return version_; }
    std::string package_id() const override { return package_id_; }
    std::string device_id() override;
    void set_screen_sleep_timeout(int value) override { sleep_timeout_ = value; }
    int screen_sleep_timeout() const override { return sleep_timeout_; }

private:
    std::filesystem::path data_dir_;
    Log* log_;
    std::string version_;
    std::string package_id_;
    UrlLauncher launcher_;
    std::optional<std::string> device_id_;
    int sleep_timeout_ = system_sleep;
    bool quit_requested_ = false;
};

}  // namespace engine
