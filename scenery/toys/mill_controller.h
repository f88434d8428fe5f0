#pragma once
// A mill wheel: a touch that ends after starting on it (or a static cloud) gives it a spin; while it
// runs down a click plays at a rate that follows its speed.

#include <optional>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Body2D;
}

namespace tapland {

class MillController : public engine::Component {
public:
    MillController() { _soundManager.emplace(); }

    engine::ClipRef MillSound;
    // Played at each spin.
    engine::ClipRef SoundOnSwipe;
    int Torque = 50;

    // Stops the wheel, pushes it afresh and starts one more click routine beside any running ones.
    void Spin();
    // Click routines still running.
    int ClickRoutines() const { return _clickRoutines; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    // Once per frame for at least 2 s and until the wheel has (nearly) stopped.
    engine::Task<> ClickRoutine();

    engine::Ref<engine::Body2D> _rigidBody;
    std::optional<SoundManager> _soundManager;
    int _clickRoutines = 0;
    // Click routines started so far: a routine ends once kMaxClickRoutines newer ones have started.
    long _clickRoutinesStarted = 0;
};

}  // namespace tapland
