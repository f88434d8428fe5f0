/*
 * Each frame the button feeds the input to its press tracker, matches the pressed look to the
 * result and then reports a click; disabling it or making it non-interactable drops the press.
 */
#include "engine/ui/button.h"

#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Button::set_interactable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) drop_press();
}

void Button::drop_press() {
    press_.reset();
    if (look_pressed_) show_pressed_look(object(), false);
    look_pressed_ = false;
}

void Button::on_frame() {
    if (!interactable_) return;
    bool clicked = press_.update(host().input(), object());
    if (press_.pressed_inside() != look_pressed_) {
        look_pressed_ = press_.pressed_inside();
        show_pressed_look(object(), look_pressed_);
    }
    // Comes last because a listener may destroy this button.
    if (clicked) click();
}

void Button::on_disabled() { drop_press(); }

}  // namespace engine
