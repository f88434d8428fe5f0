#pragma once
// The stag: its call after 900 ms and hearts 200 ms later, for at least 3000 ms. Taps may overlap.

#include "engine/async/task.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class DeerBigController : public EntityBase {
public:
    DeerBigController() { OnlyOneOnimationAtOnce = false; }

protected:
    // The hearts are looked up at every reaction, under the child path "FX_HeartParticle/Hearts".
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
