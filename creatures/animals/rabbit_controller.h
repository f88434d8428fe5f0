#pragma once
// The rabbit: hops for a second before its sound, rests 1500 ms later once the sound has ended.

#include "engine/async/task.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class RabbitController : public EntityBase {
protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
