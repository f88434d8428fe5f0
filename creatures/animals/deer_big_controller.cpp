/*
 * Runs one 3000 ms timer from the start beside the delays that place the call and the hearts, then
 * waits for both timer and call before resting.
 */
#include "creatures/animals/deer_big_controller.h"

#include "engine/async/waits.h"
#include "engine/base/ref.h"
#include "engine/graphics/particle_system.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> DeerBigController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    // Held weakly: the effect may be removed while the reaction waits.
    engine::Ref<engine::ParticleSystem> hearts;
    if (engine::ParticleSystem* found = FindParticles(transform(), "FX_HeartParticle/Hearts")) hearts = found;
    PlayState("Main");
    engine::Task<> timer = StartTimer(3000);
    co_await engine::delay(900);
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, OnClickSoundVolume);
    co_await engine::delay(200);
    if (engine::ParticleSystem* p = hearts.get()) p->play();
    // The call began at 900 ms, so one of 2500 ms ends at 3400 ms and the hearts stop then, not at
    // 3000.
    co_await sound;
    co_await timer;
    if (engine::ParticleSystem* p = hearts.get()) p->stop();
    PlayState("Empty");
}

}  // namespace tapland
