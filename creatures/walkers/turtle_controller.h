#pragma once
// The turtle: wakes up, then walks while its sound plays; it turns round at its two edge triggers.

#include <string>

#include "engine/async/task.h"

#include "creatures/walkers/walking_animal.h"

namespace engine {
class Collider;
}

namespace tapland {

class TurtleController : public WalkingAnimal {
public:
    TurtleController() { Speed = 0.3f; }

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
    void on_trigger_enter(engine::Collider& other) override;

private:
    // Turning round re-makes the turtle's collider, so the marker it overlaps reports a fresh contact;
    // only a contact with the other marker may turn it again.
    std::string _lastEdge;
};

}  // namespace tapland
