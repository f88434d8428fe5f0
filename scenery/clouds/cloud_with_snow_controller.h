#pragma once
// A cloud that, tapped, lets its child "snow" snow for a while.

#include "engine/base/ref.h"

#include "kit/entity_base.h"

namespace engine {
class ParticleSystem;
}

namespace tapland {

class CloudWithSnowController : public EntityBase {
public:
    // Snowing time in seconds.
    int SnowTimeSeceonds = 15;

protected:
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::ParticleSystem> _particle;
};

}  // namespace tapland
