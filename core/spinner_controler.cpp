/*
 * Shows and hides a loading indicator by switching its own object's active flag, starting hidden.
 */
#include "core/spinner_controler.h"

#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"

namespace tapland {

void SpinnerControler::on_first_frame() {
    transform().set_position({0, 0, 0});
    Hide();
}

void SpinnerControler::Show() {
    object().set_active(true);
    // Activation comes first, so the animator's object is active when it plays.
    if (auto* animator = object().get_component<engine::Animator>()) animator->play("Main");
}

void SpinnerControler::Hide() { object().set_active(false); }

}  // namespace tapland
