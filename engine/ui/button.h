#pragma once
// A UI element that reports clicks: a release inside it after a press that began inside it.

#include <functional>

#include "engine/base/subscription.h"
#include "engine/scene/component.h"
#include "engine/ui/press_tracker.h"

namespace engine {

// Reads touches and the mouse every frame without consuming them, so taps on it still reach
// whatever reads raw input. While held its image shows a darker, pressed look.
class Button : public Component {
public:
    bool interactable() const { return interactable_; }
    // A non-interactable button drops its press and ignores input.
    void set_interactable(bool interactable);
    // Heard while the subscription lives.
    [[nodiscard]] Subscription add_click_listener(std::function<void()> listener) {
        return clicked_.add(std::move(listener));
    }
    // Fires the click listeners as a real click does.
    void click() { clicked_.notify(*this); }
    bool pressed() const { return press_.pressed(); }

protected:
    void on_frame() override;
    void on_disabled() override;

private:
    void drop_press();

    bool interactable_ = true;
    bool look_pressed_ = false;
    PressTracker press_;
    ListenerList<> clicked_;
};

}  // namespace engine
