#pragma once
// The ship's lifebuoy: spins on every tap; spins started during a spin add up.

#include "creatures/entity_base.h"

namespace tapland {

class ShipLifebuoyController : public EntityBase {
public:
    ShipLifebuoyController() {
        OnlyOneOnimationAtOnce = false;
        MinimumTimeDurationToReplayInMsec = 1000;
    }

    // Degrees turned each frame at 60 frames a second while spinning (the same turn a second at any rate).
    float RotateSpeed = 20;
    // Seconds one spin lasts.
    float Duration = 3;

protected:
    // The click sound with a spin beside it; ends with the sound.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Task<> SpinAsync();
};

}  // namespace tapland
