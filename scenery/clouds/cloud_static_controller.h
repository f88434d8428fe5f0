#pragma once
// A cloud that stays put and, tapped, blows its mill 700 ms into its act.

#include "engine/base/ref.h"

#include "kit/entity_base.h"

namespace tapland {

class MillController;

class CloudStaticController : public EntityBase {
public:
    // The mill it blows; set in the scene.
    engine::Ref<MillController> Mill;

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    bool _ready = true;
};

}  // namespace tapland
