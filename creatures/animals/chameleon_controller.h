#pragma once
// The chameleon: its call, then after 2900 ms the eating sound; a tap during its own act does nothing.

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class ChameleonController : public EntityBase {
public:
    engine::ClipRef EatSound;

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    // A reaction of its own is running.
    bool _mainAnim = false;
};

}  // namespace tapland
