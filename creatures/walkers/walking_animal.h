#pragma once
// Members that walk on a tap by setting the horizontal velocity of their own 2D body.

#include "engine/base/ref.h"

#include "kit/entity_base.h"

namespace engine {
class Body2D;
class SpriteRenderer;
}  // namespace engine

namespace tapland {

class WalkingAnimal : public EntityBase {
public:
    // World units per second; negative is leftward.
    float Speed = -1;

protected:
    // The base set-up, then the own body.
    void on_created() override;

    // The body moves at (v, 0).
    void Velocity(float v);
    void Stop() { Velocity(0); }
    // The first sprite renderer on the animal or below it.
    engine::SpriteRenderer* Picture() const;

    engine::Ref<engine::Body2D> _rigidBody;
};

}  // namespace tapland
