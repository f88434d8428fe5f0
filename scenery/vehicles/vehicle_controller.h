#pragma once
// A vehicle on motorised wheels: it drives at Speed, a tap stops it with a beep, and 10 s after the last
// tap it starts its engine and drives on.

#include <optional>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class WheelJoint;
}

namespace tapland {

class VehicleController : public engine::Component {
public:
    engine::ClipRef BeepSound;
    engine::ClipRef StartEngineSound;
    // Wheel motor speed, degrees per second; negative turns the wheels clockwise, which drives right.
    float Speed = 0;
    std::vector<engine::Ref<engine::WheelJoint>> Tires;
    bool PlaySoundOnEnter = false;

    // Gives every tire a motor of `speed` with the torque to hold it.
    void SetSpeed(float speed);
    void StopEngineAndBeep();
    engine::Task<> PlayBeepSound();
    engine::Task<> StartEngine();
    // Phase Ended, not a swipe, and the lift point on the vehicle or one of its parts.
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

    float CurrentSpeed() const { return _currentSpeed; }
    bool Stopped() const { return _stopTimerInSec.has_value(); }

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_frame() override;

private:
    // Any part of the vehicle inside the main camera's view.
    bool InView() const;

    float _currentSpeed = 0;
    SoundManager _soundManager;
    std::optional<float> _stopTimerInSec;
    bool _wasInView = false;
};

}  // namespace tapland
