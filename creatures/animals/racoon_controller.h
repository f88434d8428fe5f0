#pragma once
// The raccoon: the base reaction on its own tap, and a scared start that another animal can cause.

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"

#include "kit/entity_base.h"

namespace tapland {

class RacoonController : public EntityBase {
public:
    engine::ClipRef ScaredSound;

    // "Scared" with ScaredSound, "Empty" after 500 ms; finishes when the sound has played out too.
    engine::Task<> GetScared();
};

}  // namespace tapland
