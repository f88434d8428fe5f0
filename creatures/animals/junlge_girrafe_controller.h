#pragma once
// The giraffe: a tap pushes the target that its neck bends toward, and it hums.

#include "engine/async/task.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class JunlgeGirrafeController : public EntityBase {
public:
    JunlgeGirrafeController() { OnlyOneOnimationAtOnce = false; }

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
