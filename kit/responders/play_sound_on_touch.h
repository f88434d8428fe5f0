#pragma once
// Plays a clip on every plain tap that began on the object; no busy guard, taps may overlap.

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace tapland {

class PlaySoundOnTouch : public engine::Component {
public:
    engine::ClipRef Sound;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    SoundManager _soundManager;
};

}  // namespace tapland
