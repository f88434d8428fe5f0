/*
 * Follows one pointer, a finger or the mouse, from its press on a target until the press ends.
 * update() is called once per frame and pointer_ decides its path: begin() looks for a new press
 * while nothing is held, and the two follow functions track the pointer that made it. Other
 * pointers are ignored meanwhile.
 */
#include "engine/ui/press_tracker.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_hit.h"
#include "engine/ui/ui_image.h"

namespace engine {

bool PressTracker::update(const InputState& input, const SceneObject& target) {
    switch (pointer_) {
        case Pointer::None:
            return begin(input, target);
        case Pointer::Finger:
            return follow_finger(input, target);
        case Pointer::Mouse:
            return follow_mouse(input, target);
    }
    return false;
}

bool PressTracker::begin(const InputState& input, const SceneObject& target) {
    // Touches are checked before the mouse, so a finger that lands on the target wins when both
    // press in one frame.
    for (const TouchPoint& t : input.touches()) {
        if (t.phase == TouchPhase::Began && ui_receives(target, t.position)) {
            pointer_ = Pointer::Finger;
            finger_ = t.finger_id;
            inside_ = true;
            return false;
        }
    }
    const MouseState& mouse = input.mouse();
    if (!mouse.pressed || !ui_receives(target, mouse.position.xy())) return false;
    // Down and up within one frame is a whole click.
    if (mouse.released) return true;
    pointer_ = Pointer::Mouse;
    inside_ = true;
    return false;
}

bool PressTracker::follow_finger(const InputState& input, const SceneObject& target) {
    for (const TouchPoint& t : input.touches()) {
        if (t.finger_id != finger_) continue;
        inside_ = ui_contains(target, t.position);
        switch (t.phase) {
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                return false;
            case TouchPhase::Ended:
                reset();
                return inside_;
            case TouchPhase::Canceled:
                reset();
                return false;
            case TouchPhase::Began:
                // The finger's end was lost: this is a new press, held only if it began inside.
                if (!inside_) reset();
                return false;
        }
    }
    // The finger is no longer reported at all, so the press is dropped without a click.
    reset();
    return false;
}

bool PressTracker::follow_mouse(const InputState& input, const SceneObject& target) {
    const MouseState& mouse = input.mouse();
    inside_ = ui_contains(target, mouse.position.xy());
    if (mouse.released) {
        reset();
        return inside_;
    }
    // The button is up but no release was seen; dropping the press keeps it from sticking.
    if (!mouse.held) reset();
    return false;
}

void show_pressed_look(const SceneObject& target, bool pressed) {
    if (UiImage* image = target.get_component<UiImage>()) image->set_shade(pressed ? pressed_shade : 1.0f);
}

}  // namespace engine
