#pragma once
// The spider hanging in the raccoon's tree: it drops down and scares the raccoon.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "creatures/animals/racoon_controller.h"

#include "kit/entity_base.h"

namespace tapland {

class SpiderOnTreeController : public EntityBase {
public:
    engine::Ref<RacoonController> Racoon;

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
