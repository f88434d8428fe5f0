#pragma once
// The ostrich: one tap flaps and puts the head down (the pose then frozen), the next brings it up again.

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

class OstrichController : public EntityBase {
public:
    engine::ClipRef PopSound;
    engine::ClipRef ShowingUpSound;

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    // The last reaction ended with the head down.
    bool _hasHeadDown = false;
};

}  // namespace tapland
