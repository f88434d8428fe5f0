/*
 * Polls the frame's touches, or the mouse when there are none, and passes each to HandleTouch,
 * which looks up the objects under the point and calls Hide on a match.
 */
#include "input/hide_on_click_controller.h"

#include <vector>

#include "engine/base/input.h"
#include "engine/content/content_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "input/touch_inspector.h"

namespace tapland {

void HideOnClickController::on_frame() {
    const engine::InputState& input = host().input();
    if (!input.touches().empty()) {
        for (const engine::TouchPoint& touch : input.touches())
            HandleTouch(touch.finger_id, {touch.position.x, touch.position.y, 0}, touch.phase);
        // Touches take precedence: the mouse is not read in a frame that has any.
        return;
    }
    const engine::MouseState& mouse = input.mouse();
    if (mouse.pressed)
        HandleTouch(10, mouse.position, engine::TouchPhase::Began);
    else if (mouse.held)
        HandleTouch(10, mouse.position, engine::TouchPhase::Moved);
    // Tested apart from the chain above, so a press and release within one frame still delivers
    // the end.
    if (mouse.released) HandleTouch(10, mouse.position, engine::TouchPhase::Ended);
}

void HideOnClickController::HandleTouch(int /*touchFingerId*/, engine::Vec3 touchPosition,
                                        engine::TouchPhase touchPhase) {
    if (touchPhase != engine::TouchPhase::Ended) return;
    TouchInspector::GetHitsNamesSceneTags(touchPosition, _hits);
    for (const int id : _hits) {
        const engine::SceneObject* hit = engine::content_host(*this).find_by_instance_id(id);
        // Compares names, not identity, so another object of the same name under the point counts
        // too. Where the touch began plays no part.
        if (hit && hit->name() == object().name()) {
            Hide();
            return;
        }
    }
}

void HideOnClickController::Hide() {
    if (!TargetToHide) TargetToHide = object();
    if (engine::SceneObject* target = TargetToHide.get()) target->set_active(false);
}

}  // namespace tapland
