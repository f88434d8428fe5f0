/*
 * Lets the user pick a play time from GlobalSettings::PlayTimeChoices. Buttons and marks are found
 * by names built from the minutes, a click stores and publishes the choice, and the panel then
 * gives way to the options content beside it.
 */
#include "menus/options/play_time_panel_controller.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"

#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"

namespace tapland {

namespace {

// The scene's button names must follow this pattern: 10 minutes looks for "PlayTime10".
std::string ButtonName(int minutes) { return "PlayTime" + std::to_string(minutes); }

}  // namespace

void PlayTimePanelController::on_first_frame() {
    const engine::Ref<PlayTimePanelController> self(this);
    for (int minutes : GlobalSettings::PlayTimeChoices) {
        engine::Transform* found = transform().find(ButtonName(minutes));
        engine::Button* button = found ? found->object().get_component<engine::Button>() : nullptr;
        // A choice without a button in the scene is left out; the others still work.
        if (!button) continue;
        _clickListeners.push_back(button->add_click_listener([self, minutes] {
            if (PlayTimePanelController* panel = self.get()) panel->ChoosePlayTime(minutes);
        }));
    }
    ShowMark();
}

engine::SceneObject* PlayTimePanelController::Content() const {
    engine::SceneObject* parent = object().parent();
    if (!parent) return nullptr;
    // The content is looked up under the parent at each call, so nothing is kept that could go
    // stale.
    engine::Transform* content = parent->transform().find("GameScrollPanel");
    return content ? &content->object() : nullptr;
}

void PlayTimePanelController::ShowPanel() {
    object().set_active(true);
    if (engine::SceneObject* content = Content()) content->set_active(false);
    ShowMark();
}

void PlayTimePanelController::HidePanel() {
    object().set_active(false);
    if (engine::SceneObject* content = Content()) content->set_active(true);
}

void PlayTimePanelController::ChoosePlayTime(int minutes) {
    // A value outside the offered choices changes nothing, and the panel stays open.
    if (!GlobalSettings::IsPlayTimeChoice(minutes)) return;
    // Stored before the event, so subscribers read the new value.
    GlobalSettings::PlayTimeMinutes = minutes;
    _eventAggregator->PublishEvent(Events::GlobalSettingsChanged(false));
    ShowMark();
    HidePanel();
}

void PlayTimePanelController::ShowMark() {
    for (int minutes : GlobalSettings::PlayTimeChoices) {
        // Each mark is set on or off by comparison, so the old one goes out in the same pass. A
        // stored value that is not among the choices leaves them all off.
        if (engine::Transform* mark = transform().find(ButtonName(minutes) + "/Mark"))
            mark->object().set_active(minutes == GlobalSettings::PlayTimeMinutes);
    }
}

}  // namespace tapland
