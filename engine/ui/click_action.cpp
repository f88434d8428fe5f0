/*
 * Connects a button's click to an action named in content. The subscription lasts from enabling to
 * disabling, while target and names are read at each click, so later changes to them take effect.
 */
#include "engine/ui/click_action.h"

#include "engine/content/actions.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace engine {

void ClickAction::on_enabled() {
    Ref<ClickAction> self(*this);
    if (auto* button = object().get_component<Button>())
        listener_ = button->add_click_listener([self] {
            if (self) self->invoke();
        });
}

void ClickAction::on_disabled() { listener_.reset(); }

bool ClickAction::invoke() {
    SceneObject* on = target ? target.get() : &object();
    return invoke_action(*on, component, action, argument);
}

}  // namespace engine
