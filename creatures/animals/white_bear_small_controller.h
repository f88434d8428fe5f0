#pragma once
// The polar bear cub: "Fast" while its sound plays.

#include "engine/async/task.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class WhiteBearSmallController : public EntityBase {
protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
