#pragma once
// The elephant sprays bubbles from its trunk while the monkey beside it shouts.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace tapland {

class ElephantController : public EntityBase {
protected:
    // Finds the bubbles "FX_BubbleParticle/Bubbles" and the animator of the object "Monkey01".
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::ParticleSystem> _particle;
    bool _animOn = false;
    engine::Ref<engine::Animator> _monekyAnimator;
};

}  // namespace tapland
