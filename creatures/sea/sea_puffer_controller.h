#pragma once
// The puffer fish: blows itself up, holds, then shrinks back in a cloud of bubbles.

#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class ParticleSystem;
}

namespace tapland {

class SeaPufferController : public EntityBase {
public:
    // Growth per second while blowing up.
    engine::Vec3 CurrentScaleUpSpeed;
    // Shrinking per second on the way back.
    engine::Vec3 CurrentScaleDownSpeed;

protected:
    // The base set-up; remembers the resting size and finds the bubbles beside the puffer.
    void on_created() override;
    void on_frame() override;
    // Grows for 1500 ms, holds 500 ms, then shrinks with bubbles; ignored until back at rest.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    bool _scaleUp = false;
    bool _scaleDown = false;
    engine::Vec3 _localScale;
    engine::Ref<engine::ParticleSystem> _particle;
};

}  // namespace tapland
