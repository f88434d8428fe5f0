/*
 * Each frame passes the input to the press tracker, brings the image's shade in line with the
 * press, and then flips the value if a click completed. Value changes end in
 * set_is_on_without_notify, which stores the value and, once created, switches the checkmark
 * object; set_is_on skips equal values and adds the notification. Disabling the toggle or its
 * interaction drops the press halfway.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Toggle::set_is_on(bool on) {
    if (on == is_on_) return;
    set_is_on_without_notify(on);
    // Runs last, so listeners find the value stored; one that sets the same value again returns
    // early.
    changed_.notify(*this, on);
}

void Toggle::set_is_on_without_notify(bool on) {
    is_on_ = on;
    // Before creation the children may not exist yet; on_enabled shows the value then.
    if (created_) show_checkmark();
}

void Toggle::set_interactable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) drop_press();
}

SceneObject* Toggle::checkmark() const {
    for (const auto& child : object().children()) {
        SceneObject* found = nullptr;
        child->walk([&found](SceneObject& o) {
            if (!found && o.name() == "Checkmark") found = &o;
        });
        if (found) return found;
    }
    return nullptr;
}

void Toggle::show_checkmark() const {
    if (SceneObject* mark = checkmark(); mark && mark->active_self() != is_on_) mark->set_active(is_on_);
}

void Toggle::drop_press() {
    press_.reset();
    if (look_pressed_) show_pressed_look(object(), false);
    look_pressed_ = false;
}

void Toggle::on_created() { created_ = true; }

void Toggle::on_enabled() { show_checkmark(); }

void Toggle::on_frame() {
    if (!interactable_) return;
    bool clicked = press_.update(host().input(), object());
    if (press_.pressed_inside() != look_pressed_) {
        look_pressed_ = press_.pressed_inside();
        show_pressed_look(object(), look_pressed_);
    }
    if (clicked) set_is_on(!is_on_);
}

void Toggle::on_disabled() { drop_press(); }

}  // namespace engine
