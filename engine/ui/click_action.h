#pragma once
// Content's way to say what a button does: on each click, one registered action of a component.

#include <string>

#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/scene/component.h"

namespace engine {

class SceneObject;

// Sits beside a Button; several may share one. Without a target it calls a component of its own object.
class ClickAction : public Component {
public:
    Ref<SceneObject> target;
    std::string component;
    std::string action;
    std::string argument;

    // What a click does; false when the action could not run (logged).
    bool invoke();

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    Subscription listener_;
};

}  // namespace engine
