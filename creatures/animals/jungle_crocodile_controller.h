#pragma once
// The crocodile and its small bird, by turns: the bird cleans its teeth, then the crocodile talks
// while the bird flies above, and so on for the life of the scene.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class Animator;
}

namespace tapland {

class JungleCrocodileController : public EntityBase {
public:
    // The bird's sound and the crocodile's talking sound.
    engine::ClipRef OnClickSound2;
    engine::ClipRef OnClickSound3;

    engine::Task<> PlayBirdCleaningTooths();
    engine::Task<> Talk();
    // Reactions so far.
    int Turns() const { return _i; }

protected:
    // Finds the animator of the child "BirdSmall".
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::Animator> _birdAnimator;
    int _i = 0;
};

}  // namespace tapland
