#pragma once
// The penguin: walks at the first tap, talks where it stands at the second, and so on; it turns back
// at its two edge triggers without turning round.

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"

#include "creatures/walkers/walking_animal.h"

namespace engine {
class Collider;
}

namespace tapland {

class PinguinController : public WalkingAnimal {
public:
    engine::ClipRef OnClickSound2;

    engine::Task<> Walk();
    engine::Task<> Talk();
    // Reactions so far.
    int Reactions() const { return _i; }

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
    void on_trigger_enter(engine::Collider& other) override;

private:
    int _i = 0;
};

}  // namespace tapland
