#pragma once
// Every flying object: its sound when it appears and again when tapped; a tapped wanderer speeds up.

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace tapland {

class FlyingObjectController : public engine::Component {
public:
    engine::ClipRef Sound;

    // Plays Sound once; finishes when it has played out.
    engine::Task<> PlaySound();
    engine::Task<> TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;

private:
    SoundManager _soundManager;
};

}  // namespace tapland
