/*
 * Connects two buttons to quitting the application and to hiding the panel's parent; a button left
 * unset is simply not connected. The subscriptions made on the first frame are held until the
 * panel is destroyed.
 */
#include "menus/quit/quit_panel_manager.h"

#include "engine/platform/platform_host.h"
#include "engine/platform/system_calls.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace tapland {

void QuitPanelManager::on_first_frame() {
    // The buttons may outlive this panel; their listeners only reach it while it exists.
    engine::Ref<QuitPanelManager> self(this);
    if (ButtonYes)
        _yesListener = ButtonYes->add_click_listener([self] {
            if (self) self->Quit();
        });
    if (ButtonNo)
        _noListener = ButtonNo->add_click_listener([self] {
            if (self) self->HideQuitScreen();
        });
}

void QuitPanelManager::on_destroyed() {
    _yesListener.reset();
    _noListener.reset();
}

void QuitPanelManager::Quit() { engine::platform_host(*this).system().quit(); }

// Deactivates the parent, not this object; a panel without a parent stays as it is.
void QuitPanelManager::HideQuitScreen() {
    if (engine::SceneObject* screen = object().parent()) screen->set_active(false);
}

}  // namespace tapland
