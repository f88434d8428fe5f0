#pragma once
// A fruit that drops when a tap both began and ended on it, bounces with fading sounds on anything of
// the "FallingGround" layer, and grows back on its tree through its fall component.

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Body2D;
class CircleCollider;
}  // namespace engine

namespace tapland {

class FallingDownPhisicsLocal;

class FallingFruitControllerLocal : public engine::Component {
public:
    static constexpr const char* kGroundLayer = "FallingGround";
    // A fallen fruit rolls on a smaller circle than the one a finger taps.
    static constexpr float kFallenRadius = 0.3f;

    engine::ClipRef FallingSound;
    engine::ClipRef BounceSound;

    bool Fallen() const;
    int Bounced() const { return _bounced; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void FallDown();

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_collision_enter(const engine::Collision& collision) override;

private:
    void GroundContact(const engine::Collider& other);

    engine::Ref<FallingDownPhisicsLocal> _fallingDownPhisics;
    engine::Ref<engine::CircleCollider> _circleCollider;
    engine::Ref<engine::Body2D> _rigidBody;
    engine::Vec3 _startPosition;
    SoundManager _soundManager;
    int _bounced = 0;
};

}  // namespace tapland
