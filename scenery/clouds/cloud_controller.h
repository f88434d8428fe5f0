#pragma once
// A cloud that, tapped, sails off the right edge of the screen, comes back in from the left and
// glides to where it was.

#include "engine/async/routine.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class CloudController : public EntityBase {
public:
    // Speed factor of both moves: 14 units per second outward, the glide back scaled alike.
    float Speed = 1;

    // No trip is in progress.
    bool IsReady() const { return _ready; }

protected:
    void on_disabled() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    void StepOutward(engine::Vec3 target);
    void StepBack();

    engine::Vec3 _basePosition;
    float _width = 0;
    bool _ready = true;
    engine::Routine _move;
};

}  // namespace tapland
