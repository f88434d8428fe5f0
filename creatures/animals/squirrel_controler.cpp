/*
 * Lays the rustle and the call along one timeline: leaves fly from 200 to 3200 ms, the call starts
 * then, and "Empty" comes at 6100 ms. The reaction ends only when both sounds are over.
 */
#include "creatures/animals/squirrel_controler.h"

#include "engine/async/waits.h"
#include "engine/graphics/particle_system.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> SquirrelControler::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    co_await engine::delay(200);
    engine::Task<> rustle = PlaySound(_mainSoundManager, TrashSounds, 0.3f);
    if (engine::ParticleSystem* leafs = LeafsParticle.get()) leafs->play();
    co_await engine::delay(3000);
    // Fetched again after the wait, not held as a raw pointer across it.
    if (engine::ParticleSystem* leafs = LeafsParticle.get()) leafs->stop();
    engine::Task<> call = PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await engine::delay(2900);
    PlayState("Empty");
    co_await rustle;
    co_await call;
}

}  // namespace tapland
