#pragma once
// On every plain tap that began on the object: an animator state with a clip, then a rest state when
// the clip has played out. No busy guard: a second tap restarts both, and the first clip's end still
// switches to the rest state.

#include <string>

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

class PlaySoundAndAnimOnTouch : public engine::Component {
public:
    engine::ClipRef Sound;
    std::string AnimationName = "Main";
    std::string NonAnimationName = "Empty";

    engine::Task<> TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    void Play(const std::string& state);

    SoundManager _soundManager;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace tapland
