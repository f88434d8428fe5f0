/*
 * Decides which URLs are fit for an opener, and holds what the system services share: an optional
 * observer, and an implementation that only records requests.
 */
#include "engine/platform/system_calls.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // `tolower` is undefined for a negative char, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool is_openable_url(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (!starts_with_ignoring_case(url, scheme)) continue;
        std::string_view rest = url.substr(scheme.size());
        std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
        return !host.empty();
    }
    // The prefix has 7 characters, so at least one must follow it.
    if (starts_with_ignoring_case(url, "mailto:")) return url.size() > 7;
    return false;
}

SystemCalls::~SystemCalls() = default;

void SystemCalls::set_observer(Observer observer) { observer_ = std::move(observer); }

void SystemCalls::notify(std::string_view kind, std::string_view value) const {
    if (observer_) observer_(kind, value);
}

RecordingSystemCalls::RecordingSystemCalls(std::string version, std::string package_id, std::string device_id)
    : version_(std::move(version)), package_id_(std::move(package_id)), device_id_(std::move(device_id)) {}

bool RecordingSystemCalls::open_url(std::string_view url) {
    // Recorded even when the answer is set to false; the observer hears only of successes.
    opened_urls_.emplace_back(url);
    if (open_url_result_) notify("url", url);
    return open_url_result_;
}

void RecordingSystemCalls::quit() {
    ++quit_count_;
    notify("quit", "");
}

}  // namespace engine
