#pragma once
// The kangaroo: three hops away, a turn, three hops back; each hop lasts a second or its sound.

#include "engine/async/task.h"

#include "creatures/walkers/walking_animal.h"

namespace tapland {

class KangarooCotroller : public WalkingAnimal {
protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Task<> Beats();
};

}  // namespace tapland
