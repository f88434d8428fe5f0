#pragma once
// The crab: walks sideways while it reacts and turns back at its two edge markers.

#include "engine/base/ref.h"

#include "kit/entity_base.h"

namespace engine {
class Body2D;
}

namespace tapland {

class SeaCrabController : public EntityBase {
public:
    // Walking speed in world units per second; the sign is the direction.
    float Speed = -1;

protected:
    // The base set-up, then the crab's own body.
    void on_created() override;
    // "seaCrabBoxColiderLeft" or "seaCrabBoxColiderRight" turns it round.
    void on_trigger_enter(engine::Collider& other) override;
    // Walks for the base reaction, then stands.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::Body2D> _rigidBody;
};

}  // namespace tapland
