#pragma once
// The bat: "Main" for at least 4000 ms and until its call has played out.

#include "engine/async/task.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class BatController : public EntityBase {
protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
