#pragma once
// A worm crawling left along the ground: it comes in with a pop, turns back when a finger comes down on
// it, and is destroyed once no camera sees it.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Animator;
class Body2D;
}  // namespace engine

namespace tapland {

class WormController : public engine::Component {
public:
    float VelocityLeft = 0.5f;
    engine::ClipRef PopSound;
    engine::ClipRef OnClickSound;

    void Move();
    void ChangeDirection();
    void Stop();
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    // The reaction to a finger coming down on the crawler.
    virtual void OnClick();
    void on_became_invisible() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;

    engine::Ref<engine::Body2D> _rigidBody;
    engine::Ref<engine::Animator> _animator;
    SoundManager _soundManager;
};

}  // namespace tapland
