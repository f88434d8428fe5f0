#pragma once
// The hedgehog: walks while it plays the base reaction; it mirrors itself and turns back at its edges.

#include "engine/async/task.h"

#include "creatures/walkers/walking_animal.h"

namespace engine {
class Collider;
}

namespace tapland {

class HedgehogController : public WalkingAnimal {
protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace tapland
