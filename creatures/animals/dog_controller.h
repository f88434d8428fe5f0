#pragma once
// The dog: the base reaction on its own tap, and a surprised look that another animal can start.

#include "engine/async/task.h"

#include "kit/entity_base.h"

namespace tapland {

class DogController : public EntityBase {
public:
    // "Surprised" for 1500 ms, then "Empty"; ignores the dog's busy guard and shows no bubble.
    engine::Task<> GetSurprised();
};

}  // namespace tapland
