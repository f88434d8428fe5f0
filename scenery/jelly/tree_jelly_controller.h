#pragma once
// A tree that sheds leaves while it is touched and for 2 s after, lets the animal in it call (or
// plays its own sound), and rustles when swiped.

#include <optional>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class ParticleSystem;
}

namespace tapland {

class AnimalInTreeController;

class TreeJellyController : public engine::Component {
public:
    engine::ClipRef OnTouchSound;
    engine::ClipRef FallingLeavesSound;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipe(TouchInfo& touchInfo);

    bool LeafFallingStarted() const { return _leafFallingStarted; }
    bool PlayingSoundLeavesFalling() const { return _playingSoundLeavesFalling; }

protected:
    void on_created() override;
    // Finds the leaves "Leafs/Particle System" and the animal in the tree among the children.
    void on_first_frame() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    engine::Task<> StopLeavesLater();
    engine::Task<> PlayLeavesSound();

    engine::Ref<engine::ParticleSystem> _leafsParticle;
    engine::Ref<AnimalInTreeController> _animalInTree;
    bool _leafFallingStarted = false;
    std::optional<SoundManager> _soundManager;
    bool _playingSoundLeavesFalling = false;
    // Touches on the tree so far.
    int _touchesBegun = 0;
};

}  // namespace tapland
