#pragma once
// The skunk lets off gas, and a moment later the bison beside it stinks too.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "creatures/animals/bufflo_controller.h"

#include "kit/entity_base.h"

namespace tapland {

class SkunkController : public EntityBase {
public:
    engine::Ref<BuffloController> Bufflo;

    SkunkController() { OnlyOneOnimationAtOnce = false; }

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
