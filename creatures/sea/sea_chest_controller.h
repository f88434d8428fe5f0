#pragma once
// The treasure chest: the base reaction with stars sparkling out of it meanwhile.

#include "engine/base/ref.h"

#include "kit/entity_base.h"

namespace engine {
class ParticleSystem;
}

namespace tapland {

class SeaChestController : public EntityBase {
protected:
    // The base set-up, then the stars of "FX_StarParticle/Stars".
    void on_created() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::ParticleSystem> _particle;
};

}  // namespace tapland
