#pragma once
// A ball in the sea that the dolphin bounces: "seaDolphin" entering its trigger kicks it upward.

#include "engine/base/ref.h"

#include "kit/entity_base.h"

namespace engine {
class Body2D;
}

namespace tapland {

class SeaBallController : public EntityBase {
public:
    // The sound's replay guard (500 ms) is set here, so the bounce sound cannot stutter.
    SeaBallController() { MinimumTimeDurationToReplayInMsec = 500; }

protected:
    void on_created() override;
    void on_trigger_enter(engine::Collider& other) override;
    // A tap does nothing; the dolphin does the bouncing.
    engine::Task<> MainAnimationAsync(engine::Vec3 /*touchPoint*/) override { co_return; }

private:
    engine::Ref<engine::Body2D> _rigidBody;
};

}  // namespace tapland
