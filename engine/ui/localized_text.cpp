/*
 * Keeps a UiText in step with the localization catalogue by writing it on enabling and after each
 * change the catalogue reports.
 */
#include "engine/ui/localized_text.h"

#include "engine/platform/platform_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

namespace engine {

void LocalizedText::refresh() {
    UiText* text = object().get_component<UiText>();
    if (!text) return;
    const Localization& localization = platform_host(*this).localization();
    if (language.empty()) {
        text->set_text(localization.text(key));
    } else if (const TextLanguage* found = localization.find_language(language)) {
        text->set_text(found->display_name);
    } else {
        // An unknown language shows its raw identifier.
        text->set_text(language);
    }
}

void LocalizedText::on_enabled() {
    // The language may have changed while this was disabled and not listening, so the text is
    // written afresh.
    refresh();
    // The catalogue outlives every scene object; the handle is safe either way.
    changes_ = platform_host(*this).localization().add_change_listener([this] { refresh(); });
}

void LocalizedText::on_disabled() { changes_.reset(); }

}  // namespace engine
