#pragma once
// Log display for diagnostics: every engine log message, one per line, in a UI text.

#include <string>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_text.h"

namespace tapland {

// Listens to the engine log only while enabled. Keeps the last MaxLines lines, so a long run does not
// grow the text (and its drawing) without end.
class LogDisplayController : public engine::Component {
public:
    static constexpr int MaxLines = 20;

    engine::Ref<engine::UiText> Text;
    // The last message and its stack trace.
    std::string output;
    std::string stack;

    // Stores the message and appends a line break and the message to Text.
    void HandleLog(const engine::LogEntry& entry);

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    int _listener = -1;
};

}  // namespace tapland
