#pragma once
// A particle emitter that follows a quick finger drawing from it: it jumps to the finger whenever the
// finger has moved more than 20 pixels since the previous drag update.

#include <optional>
#include <string>

#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace tapland {

class MovingParticleController : public engine::Component {
public:
    MovingParticleController() {
        _mainSoundManager.emplace();
        _mainSoundManager->MinimumTimeDurationToReplayInMsec = 100;
    }

    // Played when the emitter jumps; may be empty.
    engine::ClipRef OnClickSound;
    // Particle materials at night and by day.
    std::string Star = "stars";
    std::string Bubble = "bubbles";

    // The finger that owns the emitter during a drag.
    std::optional<int> ActiveFinger() const { return _activeFingerId; }

    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    std::optional<SoundManager> _mainSoundManager;
    std::optional<engine::Vec3> _lastPosition;
    std::optional<int> _activeFingerId;
};

}  // namespace tapland
