#pragma once
// A splash: a tap (or a sea animal's act) plays a one-shot burst of drops and a sound.

#include "engine/base/ref.h"

#include "kit/entity_base.h"

namespace engine {
class ParticleSystem;
}

namespace tapland {

class WaterSplashController : public EntityBase {
public:
    // Public so that the narwhal and the whale can start it without a tap.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

protected:
    void on_first_frame() override;

private:
    engine::Ref<engine::ParticleSystem> _particle;
};

}  // namespace tapland
