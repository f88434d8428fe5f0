#pragma once
// An on/off UI element: a click flips it; its "Checkmark" child is shown while it is on.

#include <functional>

#include "engine/base/subscription.h"
#include "engine/scene/component.h"
#include "engine/ui/press_tracker.h"

namespace engine {

// Clicks follow the button rule (release inside after a press inside) and never consume input.
class Toggle : public Component {
public:
    bool is_on() const { return is_on_; }
    // Value-changed listeners run only when the value actually changes.
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable);
    [[nodiscard]] Subscription add_value_changed_listener(std::function<void(bool)> listener) {
        return changed_.add(std::move(listener));
    }
    bool pressed() const { return press_.pressed(); }

protected:
    void on_created() override;
    void on_enabled() override;
    void on_frame() override;
    void on_disabled() override;

private:
    // The first object named "Checkmark" below this one, inactive ones included.
    SceneObject* checkmark() const;
    void show_checkmark() const;
    void drop_press();

    bool is_on_ = false;
    bool interactable_ = true;
    bool created_ = false;
    bool look_pressed_ = false;
    PressTracker press_;
    ListenerList<bool> changed_;
};

}  // namespace engine
