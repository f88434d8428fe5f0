#pragma once
// Seaweed that, once its sound has played, shows what hides in it for five seconds.

#include "kit/entity_base.h"

namespace tapland {

class SealAlgeController : public EntityBase {
protected:
    // "Main" with the click sound, then "ShowObject" for 5000 ms, then "Empty".
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
