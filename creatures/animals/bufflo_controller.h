#pragma once
// The bison: its own tap lets off gas from under its tail; the skunk beside it makes it stink.

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class BuffloController : public EntityBase {
public:
    engine::ClipRef StinkSound;

    BuffloController() { OnlyOneOnimationAtOnce = false; }

    // "Stink" with StinkSound for at least 2700 ms, then "Empty"; ignores the busy guard.
    engine::Task<> PlayStinkAnimation();

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
