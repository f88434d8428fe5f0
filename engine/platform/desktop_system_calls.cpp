/*
 * Handles the desktop's requests to open an address, to quit and to supply an installation id.
 * Addresses are checked before the launcher sees them, and notify runs only after a launch
 * succeeds. The id comes from memory, then from the data folder, then is newly made.
 */
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/platform/device_id.h"
#include "engine/platform/process.h"
#include "engine/platform/system_calls.h"

namespace engine {

DesktopSystemCalls::DesktopSystemCalls(std::filesystem::path data_dir, Log& log, std::string version,
                                       std::string package_id, UrlLauncher launcher)
    : data_dir_(std::move(data_dir)),
      log_(&log),
      version_(std::move(version)),
      package_id_(std::move(package_id)),
      launcher_(launcher ? std::move(launcher) : UrlLauncher(launch_url_opener)) {}

bool DesktopSystemCalls::open_url(std::string_view url) {
    if (!is_openable_url(url)) {
        // Quote only a printable prefix: the refused text may hold control characters.
        std::string shown;
        for (char c : url.substr(0, 200)) {
            // Without the cast, a signed char would make UTF-8 bytes negative and turn them into
            // question marks.
            auto u = static_cast<unsigned char>(c);
            shown += (u < 0x20 || u == 0x7f) ? '?' : c;
        }
        log_->warning("Refused to open \"" + shown + "\": only http, https and mailto addresses are opened");
        return false;
    }
    std::string text(url);
    // An empty string from the launcher means success; other text is the reason for failure.
    std::string failure = launcher_(text);
    if (!failure.empty()) {
        log_->error("Cannot open \"" + text + "\": " + failure);
        return false;
    }
    notify("url", text);
    return true;
}

void DesktopSystemCalls::quit() {
    // Only records the request and notifies; nothing here ends the process.
    quit_requested_ = true;
    notify("quit", "");
}

std::string DesktopSystemCalls::device_id() {
    if (device_id_) return *device_id_;
    const std::filesystem::path file = data_dir_ / "device-id";
    FileReadResult read = read_file(file);
    if (read.status == FileReadResult::Status::Ok) {
        // The id is saved with a newline, which would fail the check for exactly 32 characters.
        std::string_view stored = read.contents;
        while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.remove_suffix(1);
        if (valid_device_id(stored)) return *(device_id_ = std::string(stored));
    }
    // Set before writing, so a failed save still gives the same id for the rest of this object's
    // life.
    device_id_ = make_device_id();
    Result<void> written = write_file_atomically(file, *device_id_ + "\n");
    if (!written) log_->error("Cannot keep the device id in \"" + file.string() + "\": " + written.error());
    return *device_id_;
}

}  // namespace engine
