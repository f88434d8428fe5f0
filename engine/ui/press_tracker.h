#pragma once
// Follows one press on a UI element: a touch finger or the mouse that went down inside it.

#include "engine/base/input.h"

namespace engine {

class SceneObject;

// A click is a release inside the element after a press that began inside it. Other fingers are
// ignored while one holds the press; a finger that vanishes or is cancelled ends it without a click.
class PressTracker {
public:
    // Reads this frame's input; true when a click completed this frame.
    bool update(const InputState& input, const SceneObject& target);
    // Forgets the press (the element was disabled or made non-interactable).
    void reset() { pointer_ = Pointer::None; }
    bool pressed() const { return pointer_ != Pointer::None; }
    // Held and over the element: when the pressed look shows.
    bool pressed_inside() const { return pressed() && inside_; }

private:
    enum class Pointer { None, Finger, Mouse };

    bool begin(const InputState& input, const SceneObject& target);
    bool follow_finger(const InputState& input, const SceneObject& target);
    bool follow_mouse(const InputState& input, const SceneObject& target);

    Pointer pointer_ = Pointer::None;
    int finger_ = 0;
    bool inside_ = false;
};

// How much a pressed element darkens its image.
inline constexpr float pressed_shade = 0.8f;

// Shades the object's UiImage for the pressed look, or restores it.
void show_pressed_look(const SceneObject& target, bool pressed);

}  // namespace engine
