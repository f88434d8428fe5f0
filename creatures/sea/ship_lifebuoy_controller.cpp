#include "creatures/sea/ship_lifebuoy_controller.h"

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/math/vec.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/transform.h"

#include "creatures/sea/sea_steps.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> ShipLifebuoyController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    // Detached, so the reaction can end with the sound while the spin runs on for its own
    // Duration.
    SpinAsync().detach();
    co_await sound;
}

engine::Task<> ShipLifebuoyController::SpinAsync() {
    float t = 0;
    while (t < Duration) {
        // RotateSpeed is a frame's turn at 60 frames a second: the same turn a second at any rate.
        const float dt = host().clock().delta_seconds();
        engine::Transform& self = transform();
        self.set_local_rotation(engine::Quat::from_axis_angle({0, 0, 1}, RotateSpeed * 60 * dt) *
                                self.local_rotation());
        t += dt;
        co_await NextFrame(host().clock());
    }
}

}  // namespace tapland
