/*
 * Plays the bison's two acts. The tap act runs on fixed delays, while the stink act ends with the
 * slower of its sound and its timer.
 */
#include "creatures/animals/bufflo_controller.h"

#include "engine/async/waits.h"
#include "engine/base/ref.h"
#include "engine/graphics/particle_system.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> BuffloController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    // Held weakly: the gas may be gone by the time the act stops it.
    engine::Ref<engine::ParticleSystem> gas;
    if (engine::ParticleSystem* found = FindParticles(transform(), "bone_1/bone_2/gas")) gas = found;
    PlayState("Main");
    co_await engine::delay(1000);
    if (engine::ParticleSystem* p = gas.get()) p->play();
    // Detached so that the sound does not hold up the act: "Empty" follows 1000 + 1900 = 2900 ms
    // after the start, however long the clip is.
    PlaySound(_mainSoundManager, OnClickSound, OnClickSoundVolume).detach();
    co_await engine::delay(1900);
    PlayState("Empty");
    if (engine::ParticleSystem* p = gas.get()) p->stop();
}

engine::Task<> BuffloController::PlayStinkAnimation() {
    PlayState("Stink");
    engine::Task<> timer = StartTimer(2700);
    co_await PlaySound(_mainSoundManager, StinkSound, OnClickSoundVolume);
    co_await timer;
    PlayState("Empty");
}

}  // namespace tapland
