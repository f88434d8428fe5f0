#pragma once
// A spider that answers a plain tap begun on it with "Main" and its sound; taps while it runs are ignored.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Animator;
}

namespace tapland {

// Not a creature of the tap filters: no bubble, no priority tags, only where the tap began counts.
class SpiderController : public engine::Component {
public:
    engine::ClipRef OnClickSound;

    // "Main" with the sound, "Empty" after 1800 ms; finishes once the sound has ended too.
    engine::Task<> MainAnimationAsync();
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    engine::Ref<engine::Animator> _animator;
    SoundManager _soundManager;
    bool _isRunning = false;
};

}  // namespace tapland
