#pragma once
// The fawn: rests after 1200 ms, but stays busy until its call has played out.

#include "engine/async/task.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class DeerSmallController : public EntityBase {
public:
    DeerSmallController() { OnlyOneOnimationAtOnce = true; }

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
