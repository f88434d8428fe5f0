#pragma once
// The zebra: its call at 0.3, "Main" for 1300 ms; busy until the call has played out.

#include "engine/async/task.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class ZebraController : public EntityBase {
protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
