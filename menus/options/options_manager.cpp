/*
 * Keeps two toggles and GlobalSettings in step, in both directions. A changed toggle goes through
 * the listener made in Bind to ToggleSound or ToggleMusic, which store the value and publish
 * GlobalSettingsChanged(false). An event with FromSettings set goes the other way, from the stored
 * values to the toggles. The two language panel methods swap a pair of scene objects, showing one
 * and hiding the other.
 */
#include "menus/options/options_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"

#include "core/global_settings.h"

namespace tapland {

OptionsManager::OptionsManager() : _eventAggregator(&Events::EventAggregator::Instance()) {}

void OptionsManager::on_first_frame() {
    _eventAggregator->SubscribeEvent(this);
    if (engine::Toggle* toggle = SoundsToggle.get())
        Bind(*toggle, &OptionsManager::ToggleSound, GlobalSettings::SoundOn, _soundsListener);
    if (engine::Toggle* toggle = MusicToggle.get())
        Bind(*toggle, &OptionsManager::ToggleMusic, GlobalSettings::MusicOn, _musicListener);
}

void OptionsManager::Bind(engine::Toggle& toggle, void (OptionsManager::*handler)(bool), bool setting,
                          engine::Subscription& listener) {
    listener =
        toggle.add_value_changed_listener([self = engine::Ref<OptionsManager>(this), handler](bool on) {
            if (OptionsManager* manager = self.get()) (manager->*handler)(on);
        });
    toggle.set_is_on(setting);
}

void OptionsManager::on_destroyed() {
    _eventAggregator->UnsubscribeEvent(this);
    _soundsListener.reset();
    _musicListener.reset();
}

void OptionsManager::ToggleSound(bool value) {
    GlobalSettings::SoundOn = value;
    _eventAggregator->PublishEvent(Events::GlobalSettingsChanged(false));
}

void OptionsManager::ToggleMusic(bool value) {
    GlobalSettings::MusicOn = value;
    _eventAggregator->PublishEvent(Events::GlobalSettingsChanged(false));
}

void OptionsManager::ShowPanelLanguage() {
    if (engine::SceneObject* panel = PanelLanguage.get()) panel->set_active(true);
    if (engine::SceneObject* content = GameScrollPanel.get()) content->set_active(false);
}

void OptionsManager::HidePanelLanguage() {
    if (engine::SceneObject* panel = PanelLanguage.get()) panel->set_active(false);
    if (engine::SceneObject* content = GameScrollPanel.get()) content->set_active(true);
}

void OptionsManager::OnEventHandler(const Events::GlobalSettingsChanged& e) {
    // The events this component publishes itself carry false and stop here, so a switch change
    // does not come back to set the switches again.
    if (!e.FromSettings) return;
    // Moving a toggle runs its listener, which stores the same value again and publishes an event
    // with false, so the exchange ends after one round.
    if (engine::Toggle* toggle = SoundsToggle.get()) toggle->set_is_on(GlobalSettings::SoundOn);
    if (engine::Toggle* toggle = MusicToggle.get()) toggle->set_is_on(GlobalSettings::MusicOn);
}

}  // namespace tapland
