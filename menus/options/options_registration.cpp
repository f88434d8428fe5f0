/*
 * Registers the options components under their content names and gives UserPreferences a way to
 * read and set the engine's text language. That link looks up the running engine at each call
 * instead of holding one, so it can be set before an engine runs and follows whichever engine is
 * current later.
 */
#include "menus/options/options_registration.h"

#include <optional>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/platform/localization.h"
#include "engine/platform/platform_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"

#include "core/user_preferences.h"
#include "menus/options/language_button_controller.h"
#include "menus/options/language_panel_controller.h"
#include "menus/options/options_manager.h"

namespace tapland {

namespace {

// The catalogue of whichever engine runs on this thread; none while no engine runs.
LocalizationLanguage EngineLocalization() {
    // The first function reads the language and the second sets it; their order must match the
    // members of LocalizationLanguage.
    return {
        [] {
            engine::PlatformHost* e = engine::current_host_as<engine::PlatformHost>();
            // An empty language name is reported as no language, so the caller has a single case
            // to test for both that and a missing engine.
            if (!e || e->localization().current_language().empty()) return std::optional<std::string>();
            return std::optional<std::string>(e->localization().current_language());
        },
        [](std::string_view name) {
            // Without a running engine the request is dropped, not kept for later.
            if (engine::PlatformHost* e = engine::current_host_as<engine::PlatformHost>())
                e->localization().set_current_language(name);
        },
    };
}

}  // namespace

void register_options_components(engine::ComponentRegistry& registry) {
    // ToggleSound and ToggleMusic are not among the actions; the switches reach the manager
    // through the toggle fields instead.
    registry.add<OptionsManager>("OptionsManager")
        .field("SoundsToggle", &OptionsManager::SoundsToggle)
        .field("MusicToggle", &OptionsManager::MusicToggle)
        .field("PanelLanguage", &OptionsManager::PanelLanguage)
        .field("GameScrollPanel", &OptionsManager::GameScrollPanel)
        .action("ShowPanelLanguage", &OptionsManager::ShowPanelLanguage)
        .action("HidePanelLanguage", &OptionsManager::HidePanelLanguage);
    // Needs no fields, because the panel finds its buttons and marks by path on the first frame.
    registry.add<LanguagePanelController>("LanguagePanelController");
    registry.add<LanguageButtonController>("LanguageButtonController")
        .field("EnglishSprite", &LanguageButtonController::EnglishSprite)
        .field("SpanishSprite", &LanguageButtonController::SpanishSprite)
        .field("RussianSprite", &LanguageButtonController::RussianSprite)
        .field("GermanSprite", &LanguageButtonController::GermanSprite)
        .field("PolishSprite", &LanguageButtonController::PolishSprite)
        .field("HindiSprite", &LanguageButtonController::HindiSprite)
        .field("ArabicSprite", &LanguageButtonController::ArabicSprite)
        .field("BrazilianSprite", &LanguageButtonController::BrazilianSprite)
        .field("ItalianSprite", &LanguageButtonController::ItalianSprite);
    UserPreferences::SetLocalization(EngineLocalization());
}

}  // namespace tapland
