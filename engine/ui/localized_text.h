#pragma once
// Shows a text of the localization catalogue in the UiText of its object, in the current language.

#include <string>

#include "engine/platform/localization.h"
#include "engine/scene/component.h"

namespace engine {

// Sets the text when enabled and again whenever the current language changes; nothing per frame.
// With `language` set it shows that language's own name ("Polski") instead of the text of `key`.
class LocalizedText : public Component {
public:
    std::string key;
    std::string language;

    // Writes the text now (after a change of key or language).
    void refresh();

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    Subscription changes_;
};

}  // namespace engine
