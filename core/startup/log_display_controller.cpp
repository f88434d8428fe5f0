#include "core/startup/log_display_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scene_host.h"

namespace tapland {

void LogDisplayController::on_enabled() {
    // The handle guards against a message written after the component is gone without being disabled.
    _listener = host().log().add_listener(
        [self = engine::Ref<LogDisplayController>(*this)](const engine::LogEntry& entry) {
            if (LogDisplayController* alive = self.get()) alive->HandleLog(entry);
        });
}

void LogDisplayController::on_disabled() {
    if (_listener < 0) return;
    host().log().remove_listener(_listener);
    _listener = -1;
}

void LogDisplayController::HandleLog(const engine::LogEntry& entry) {
    output = entry.message;
    stack = entry.stack;
    engine::UiText* text = Text.get();
    if (!text) return;
    std::string shown = text->text();
    shown += '\n';
    shown += entry.message;
    // Drop the oldest lines after the first, which stays as the display's heading.
    for (auto breaks = std::count(shown.begin(), shown.end(), '\n'); breaks > MaxLines; --breaks) {
        std::size_t first = shown.find('\n');
        std::size_t second = shown.find('\n', first + 1);
        shown.erase(first, second - first);
    }
    text->set_text(std::move(shown));
}

}  // namespace tapland
