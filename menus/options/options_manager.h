#pragma once
// The options screen: the sounds and music switches, and the switch between the options content and
// the language panel.

#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace tapland {

// Sits on the screen's root, so the language panel finds it below its own parent. Each switch change
// is stored in GlobalSettings and published; only a start-up load moves the switches.
class OptionsManager : public engine::Component, public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    OptionsManager();

    engine::Ref<engine::Toggle> SoundsToggle;
    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<engine::SceneObject> PanelLanguage;
    engine::Ref<engine::SceneObject> GameScrollPanel;

    void ToggleSound(bool value);
    void ToggleMusic(bool value);
    void ShowPanelLanguage();
    void HidePanelLanguage();

    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

protected:
    void on_first_frame() override;
    void on_destroyed() override;

private:
    // Listens to a switch, then sets it to the setting (which reports once when they differ).
    void Bind(engine::Toggle& toggle, void (OptionsManager::*handler)(bool), bool setting,
              engine::Subscription& listener);

    Events::IEventAggregator* _eventAggregator;
    engine::Subscription _soundsListener;
    engine::Subscription _musicListener;
};

}  // namespace tapland
