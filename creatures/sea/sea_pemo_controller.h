#pragma once
// The loop fish: swims a quick loop below its place on every tap, and shows hearts when a fish
// (engine tag "fish") touches it.

#include "engine/base/ref.h"

#include "creatures/entity_base.h"

namespace engine {
class ParticleSystem;
}

namespace tapland {

class SeaPemoController : public EntityBase {
public:
    // Loops running now; a tap during a loop starts one more from the same origin, so taps in a row
    // never carry the fish off its place.
    int LoopsRunning() const { return _loops; }
    // How fast the loop's phase slows, per second: 0.1 a frame at 60 frames a second.
    static constexpr float kSlowingPerSecond = 6;

protected:
    // The base set-up, then the hearts of "FX_HeartParticle/Hearts".
    void on_created() override;
    void on_trigger_enter(engine::Collider& other) override;
    // Starts a loop and the click sound and ends at once, so the fish is never busy.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Task<> LoopAsync();
    engine::Task<> HeartsAsync();

    engine::Ref<engine::ParticleSystem> _particle;
    int _loops = 0;
    engine::Vec2 _loopOrigin{};
};

}  // namespace tapland
