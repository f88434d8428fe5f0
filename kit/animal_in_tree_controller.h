#pragma once
// An animal hidden in a tree: it shows itself with its sound when the tree it sits in is touched.

#include <optional>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Animator;
}

namespace tapland {

// Has no tap handler of its own; the tree starts PlayMainAnimation.
class AnimalInTreeController : public engine::Component {
public:
    engine::ClipRef SoundOntouch;
    float SoundVolume = 1;

    // "Main" with the sound, then "Empty" once 3000 ms have passed and the sound has ended; a call while
    // one runs does nothing.
    engine::Task<> PlayMainAnimation();

protected:
    // Takes the animator and makes the sound manager.
    void on_first_frame() override;

private:
    engine::Ref<engine::Animator> _animator;
    std::optional<SoundManager> _soundManager;
    bool _isPlaying = false;
};

}  // namespace tapland
