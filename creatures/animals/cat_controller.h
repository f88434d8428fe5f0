#pragma once
// The cat: it meows, the dog beside it is surprised, and the cat laughs about it.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

#include "creatures/animals/dog_controller.h"

#include "kit/entity_base.h"

namespace tapland {

class CatController : public EntityBase {
public:
    engine::ClipRef LaughSound;
    engine::Ref<DogController> Dog;

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
