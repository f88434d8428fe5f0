#pragma once
// A meadow patch: every tap grows a flower at the touched point for 6 seconds, pictures taken in turn.

#include <vector>

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

// Taps overlap: each flower is its own copy with its own reaction.
class FlowersContainer : public EntityBase {
public:
    FlowersContainer() { OnlyOneOnimationAtOnce = false; }

    // The flower a tap creates: a template with a sprite renderer and an animator state "On".
    engine::TemplateRef OnClickEntity;
    // The flower pictures, used in order and again from the first after the last.
    std::vector<engine::SpriteRef> Sprite;

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    // Index of the next picture.
    int _spriteNo = 0;
};

}  // namespace tapland
