#pragma once
// Hides an object (its own, or TargetToHide) when a touch or a mouse click ends on it.

#include <vector>

#include "engine/base/input.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class HideOnClickController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> TargetToHide;

    // Deactivates TargetToHide, which becomes the own object when unset.
    virtual void Hide();
    // Acts on Ended only: a collider under the point whose object has this object's name hides it.
    void HandleTouch(int touchFingerId, engine::Vec3 touchPosition, engine::TouchPhase touchPhase);

protected:
    void on_frame() override;

private:
    std::vector<int> _hits;  // the hits of the touch being handled, its storage kept between touches
};

}  // namespace tapland
