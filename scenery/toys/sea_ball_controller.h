#pragma once
// A ball in the sea that the dolphin bounces: "seaDolphin" entering its trigger kicks it upward, once
// a leap: a ball already rising from a kick is not kicked again.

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
    // Upward speed, in units a second, above which the ball counts as still rising from a kick.
    static constexpr float kStillRising = 0.1f;

protected:
    void on_created() override;
    void on_trigger_enter(engine::Collider& other) override;
    // A tap does nothing; the dolphin does the bouncing.
    engine::Task<> MainAnimationAsync(engine::Vec3 /*touchPoint*/) override { co_return; }

private:
    engine::Ref<engine::Body2D> _rigidBody;
};

}  // namespace tapland
