/*
 * Plays a particle burst with a sound and completes once the particles' lifetime has passed and
 * the sound's task is done, so a caller can await the whole splash.
 */
#include "scenery/toys/water_splash_controller.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

void WaterSplashController::on_first_frame() {
    _particle = object().get_component<engine::ParticleSystem>();
    // With looping off, each play() gives a single burst.
    if (engine::ParticleSystem* particle = _particle.get()) particle->looping = false;
}

engine::Task<> WaterSplashController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    engine::ParticleSystem* particle = _particle.get();
    // Called directly before the first frame, the burst is taken here.
    if (!particle && (particle = object().get_component<engine::ParticleSystem>())) {
        particle->looping = false;
        _particle = particle;
    }
    if (particle) particle->play();
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    // Seconds become milliseconds: 1.5 waits 1500. Without a particle system the delay is 0 and
    // the sound alone is awaited.
    const float lifetime = particle ? particle->start_lifetime : 0;
    co_await engine::delay(static_cast<std::int64_t>(lifetime * 1000));
    co_await sound;
}

}  // namespace tapland
