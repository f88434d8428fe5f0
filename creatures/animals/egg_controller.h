#pragma once
// The egg: the base reaction, unless the penguin "pinguin" stands at the touched point and takes the tap.

#include "engine/async/task.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class EggController : public EntityBase {
protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
