#pragma once
// A fruit that drops when tapped, bounces with fading sounds on the ground object named
// GroundObjectName, knocks down hanging fruit it hits, and can be hung back with its next picture.

#include <string>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Body2D;
}

namespace tapland {

class ChangableSprite;
class FallingDownPhisics;

class FallingFruitController : public engine::Component {
public:
    engine::ClipRef FallingSound;
    engine::ClipRef BounceSound;
    std::string GroundObjectName = "Water";

    // The fall component's state; false without one.
    bool Fallen() const;
    int Bounced() const { return _bounced; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    // The falling sound, then the fall.
    void FallDown();
    // Back at the start on the tree, still, with the next picture; the bounces count from 0 again.
    void ChangeSpriteToNext();

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_collision_enter(const engine::Collision& collision) override;

private:
    void GroundContact(const engine::Collider& other);

    engine::Ref<FallingDownPhisics> _fallingDownPhisics;
    engine::Ref<ChangableSprite> _changableSprite;
    engine::Ref<engine::Body2D> _rigidBody;
    engine::Vec3 _startPosition;
    SoundManager _soundManager;
    int _bounced = 0;
};

}  // namespace tapland
