/*
 * Connects each language button to ChangeLanguage, which stores the choice, switches the
 * translated texts, tells subscribers and moves the check mark. The first frame runs the same
 * method with the stored language, but without an event and without closing the panel.
 */
#include "menus/options/language_panel_controller.h"

#include <cctype>
#include <optional>

#include "engine/platform/localization.h"
#include "engine/platform/platform_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"

#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"
#include "core/language_enum.h"
#include "menus/options/options_manager.h"

namespace tapland {

namespace {

std::string LanguageNameFromButton(std::string name) {
    constexpr std::string_view Suffix = "Button";
    // Every "Button" is cut out, so "EnglishButton" becomes "english". The search resumes at the
    // cut, where the following text has moved up.
    for (std::size_t at = name.find(Suffix); at != std::string::npos; at = name.find(Suffix, at))
        name.erase(at, Suffix.size());
    // std::tolower is undefined for negative values, hence the step through unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

LanguagePanelController::LanguagePanelController() : _eventAggregator(&Events::EventAggregator::Instance()) {}

void LanguagePanelController::on_first_frame() {
    const engine::Ref<LanguagePanelController> self(this);
    for (LanguageEnum language : AllLanguages) {
        std::string path(LanguageName(language));
        path += "Button/Mark";
        engine::Transform* mark = transform().find(path);
        // A language without a mark in the scene is skipped, button included.
        if (mark == nullptr) continue;
        _marks.emplace_back(mark->object());
        engine::Transform* owner = mark->parent();
        engine::Button* button = owner ? owner->object().get_component<engine::Button>() : nullptr;
        if (button == nullptr) continue;
        // The listener holds a reference rather than a bare pointer, so a click after the panel
        // has gone does nothing.
        _clickListeners.push_back(button->add_click_listener([self, name = owner->object().name()] {
            if (LanguagePanelController* panel = self.get()) panel->ChangeLanguage(name, true, true);
        }));
    }
    std::string current;
    if (GlobalSettings::CurrentLanguage) current = LanguageName(*GlobalSettings::CurrentLanguage);
    ChangeLanguage(current, false, false);
}

void LanguagePanelController::on_destroyed() { _clickListeners.clear(); }

void LanguagePanelController::ChangeLanguage(const std::string& name, bool raiseEvent, bool closePanel) {
    const std::string langName = LanguageNameFromButton(name);

    LanguageEnum chosen = LanguageEnum::English;
    for (LanguageEnum language : AllLanguages) {
        // The first match in AllLanguages wins, so the list's order matters. An empty name is
        // contained in any text and therefore picks the first entry.
        if (LanguageSuffix(language).find(langName) != std::string::npos) {
            chosen = language;
            break;
        }
    }
    GlobalSettings::CurrentLanguage = chosen;

    engine::Localization& localization = engine::platform_host(*this).localization();
    // The texts keep their present language when the catalogue lacks this one. Both this and the
    // setting are done before the event, so subscribers already see the new language.
    if (localization.has_language(langName)) localization.set_current_language(langName);

    if (raiseEvent) _eventAggregator->PublishEvent(Events::GlobalSettingsChanged(false));

    for (const engine::Ref<engine::SceneObject>& mark : _marks)
        if (engine::SceneObject* m = mark.get()) m->set_active(false);
    for (const engine::Ref<engine::SceneObject>& mark : _marks) {
        engine::SceneObject* m = mark.get();
        engine::SceneObject* owner = m ? m->parent() : nullptr;
        // Compares the name as passed, not the lower-case form, since object names keep their
        // capitals: "English" and "EnglishButton" both find the button "EnglishButton".
        if (owner && owner->name().find(name) != std::string::npos) {
            m->set_active(true);
            break;
        }
    }

    if (closePanel) {
        // The manager sits on the parent or below it, so the search starts there and not at the
        // panel itself.
        engine::SceneObject* parent = object().parent();
        OptionsManager* manager = parent ? parent->get_component_in_children<OptionsManager>() : nullptr;
        if (manager) manager->HidePanelLanguage();
    }
}

}  // namespace tapland
