#pragma once
// A small chick walking left across the scene, pecking, hopping, blinking or turning about now and then;
// a finger coming down on it makes it cheep and hop.

#include <string_view>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "creatures/sound/sound_manager.h"
#include "input/touch_info.h"

namespace engine {
class Animator;
class Body2D;
}  // namespace engine

namespace tapland {

class SmallChickController : public engine::Component {
public:
    engine::ClipRef MainSound;
    float VelocityLeft = 0.5f;

    void Move();
    // One of the acts at random (a turn with odds 1 in 2), unless an act or a hop runs.
    void RunAnimation();
    engine::Task<> Eat();
    engine::Task<> Jump();
    engine::Task<> Blink();
    engine::Task<> ChangeDirection();
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

    float SecondsToNextAct() const { return _timerToDoActionInSec; }
    bool Hopping() const { return _hops > 0; }

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Task<> RunAct(int act);
    engine::Task<> Hop();
    // The body at `factor` of its speed in `state` for `ms`, then `restMs` at rest, then walking on.
    engine::Task<> SlowedAct(float factor, std::string_view state, int ms, int restMs);
    void DrawActTimer();
    // Its walking speed in the way it faces.
    engine::Vec2 WalkingVelocity() const;

    engine::Ref<engine::Body2D> _rigidBody;
    engine::Ref<engine::Animator> _animator;
    SoundManager _soundManager;
    float _timerToDoActionInSec = 0;
    bool _isRunning = false;
    // Tap hops running now.
    int _hops = 0;
};

}  // namespace tapland
