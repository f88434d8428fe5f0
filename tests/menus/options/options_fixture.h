#pragma once
// An options screen built in code: OptionsManager on the root, the two switches, the language panel
// with a button per chosen language, and the flag image; plus a recorder of settings changes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/localization.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"
#include "core/language_enum.h"
#include "menus/options/language_button_controller.h"
#include "menus/options/language_panel_controller.h"
#include "menus/options/options_manager.h"

#include "support/simulation.h"

namespace options_test {

using tapland::LanguageButtonController;
using tapland::LanguagePanelController;
using tapland::OptionsManager;

// The FromSettings flag of every GlobalSettingsChanged.
class SettingsWatcher : public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    std::vector<bool> seen;
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override { seen.push_back(e.FromSettings); }
};

inline std::string FlagSprite(LanguageEnum language) { return "flag_" + LanguageSuffix(language); }

class OptionsTest : public ::testing::Test {
protected:
    OptionsTest() {
        // Every language of the game, Hindi disabled, so the catalogue's rules show.
        nlohmann::json languages = nlohmann::json::array();
        for (LanguageEnum l : AllLanguages)
            languages.push_back({{"name", LanguageName(l)},
                                 {"code", LanguageSuffix(l).substr(0, 2)},
                                 {"displayName", LanguageName(l)},
                                 {"enabled", l != LanguageEnum::Hindi}});
        sim.engine().localization().load_json({{"languages", languages}, {"texts", nlohmann::json::object()}},
                                              "texts", sim.engine().log());
        Events::EventAggregator::Instance().SubscribeEvent(&watcher);
        // As loaded on a fresh install, so the switches' first frame reports nothing.
        GlobalSettings::SoundOn = true;
        GlobalSettings::MusicOn = true;
    }

    // Builds the screen (inactive panel) and runs its first frame. `buttons` are the languages with a
    // button; the switches start in the given scene states.
    void Build(const std::vector<LanguageEnum>& buttons = {AllLanguages.begin(), AllLanguages.end()},
               bool soundsInScene = true, bool musicInScene = true, bool withToggles = true) {
        root = &sim.make_object("Options");
        engine::SceneObject& content = root->create_child("GameScrollPanel");
        panel = &root->create_child("PanelLanguage");
        panel->set_active(false);
        panel->add_component<LanguagePanelController>();
        for (LanguageEnum l : buttons) {
            engine::SceneObject& button = panel->create_child(std::string(LanguageName(l)) + "Button");
            button.add_component<engine::Button>();
            button.create_child("Mark");
        }
        engine::SceneObject& flag = content.create_child("Flag");
        flag.add_component<engine::UiImage>();
        auto& flags = flag.add_component<LanguageButtonController>();
        engine::SpriteRef* fields[] = {&flags.EnglishSprite, &flags.PolishSprite,    &flags.RussianSprite,
                                       &flags.SpanishSprite, &flags.GermanSprite,    &flags.HindiSprite,
                                       &flags.ArabicSprite,  &flags.BrazilianSprite, &flags.ItalianSprite};
        for (LanguageEnum l : AllLanguages) fields[static_cast<int>(l)]->name = FlagSprite(l);
        image = flag.get_component<engine::UiImage>();

        manager = &root->add_component<OptionsManager>();
        manager->PanelLanguage = panel;
        manager->GameScrollPanel = &content;
        if (withToggles) {
            sounds = &content.create_child("SoundsToggle").add_component<engine::Toggle>();
            music = &content.create_child("MusicToggle").add_component<engine::Toggle>();
            sounds->set_is_on_without_notify(soundsInScene);
            music->set_is_on_without_notify(musicInScene);
            manager->SoundsToggle = sounds;
            manager->MusicToggle = music;
        }
        sim.advance_frames(1);
    }

    engine::SceneObject* Button(LanguageEnum l) const {
        engine::Transform* t = panel->transform().find(std::string(LanguageName(l)) + "Button");
        return t ? &t->object() : nullptr;
    }
    // The languages whose mark shows, in panel order.
    std::vector<LanguageEnum> ShownMarks() const {
        std::vector<LanguageEnum> shown;
        for (LanguageEnum l : AllLanguages)
            if (engine::SceneObject* b = Button(l); b && b->transform().find("Mark")->object().active_self())
                shown.push_back(l);
        return shown;
    }
    LanguagePanelController& PanelController() const {
        return *panel->get_component<LanguagePanelController>();
    }
    // Opens the panel and lets its first frame run.
    void OpenPanel() {
        manager->ShowPanelLanguage();
        sim.advance_frames(1);
    }

    tapland::testing::Simulation sim;
    SettingsWatcher watcher;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* panel = nullptr;
    OptionsManager* manager = nullptr;
    engine::Toggle* sounds = nullptr;
    engine::Toggle* music = nullptr;
    engine::UiImage* image = nullptr;
};

}  // namespace options_test
