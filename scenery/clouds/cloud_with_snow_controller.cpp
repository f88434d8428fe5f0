/*
 * Starts a tapped cloud's snow along with its sound and stops the snow after a set time.
 */
#include "scenery/clouds/cloud_with_snow_controller.h"

#include "engine/async/waits.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene/transform.h"

#include "kit/animal_steps.h"

namespace tapland {

void CloudWithSnowController::on_first_frame() { _particle = FindParticles(transform(), "snow"); }

engine::Task<> CloudWithSnowController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    if (engine::ParticleSystem* snow = _particle.get()) snow->play();
    // Widened before multiplying, so the milliseconds are computed in 64 bits: 15 gives 15000.
    co_await engine::delay(static_cast<std::int64_t>(SnowTimeSeceonds) * 1000);
    // Flakes already out fall on.
    if (engine::ParticleSystem* snow = _particle.get()) snow->stop();
    co_await sound;
}

}  // namespace tapland
