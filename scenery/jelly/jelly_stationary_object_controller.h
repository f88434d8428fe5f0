#pragma once
// A springy prop (a bush, a snowman, a cactus): a drag that starts on it pulls its solver target
// along, up to MaxDistance pixels from the touch's start, and the spring takes it back; a tap
// knocks the target sideways. Either plays its sound, once at a time. The picture's bend toward
// the target is the scene's own set-up (a BendDeformer).

#include <optional>

#include "engine/async/task.h"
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

class JellyStationaryObjectController : public engine::Component {
public:
    float MaxDistance = 100;
    float BounceOnClickForce = 0;
    engine::ClipRef SoundOnSwipe;

    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

    // Null before the first frame and when the prop has no "Solver/SolverTarget".
    engine::Body2D* SolverTarget() const { return _solverTargetRigidBody.get(); }
    bool SoundPlaying() const { return _soundTask.has_value() && !_soundTask->done(); }

protected:
    // Finds "Solver/SolverTarget", fixes its spring's rest point where it stands, makes the sound player.
    void on_first_frame() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    engine::Ref<engine::Body2D> _solverTargetRigidBody;
    std::optional<SoundManager> _soundManager;
    engine::Vec2 _touchPosition{};
    std::optional<engine::Task<>> _soundTask;
};

}  // namespace tapland
