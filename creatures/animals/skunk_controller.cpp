#include "creatures/animals/skunk_controller.h"

#include "engine/async/waits.h"
#include "engine/graphics/particle_system.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> SkunkController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    // The gas is left to end by its own settings: a cloud that lingers after the skunk is done.
    if (engine::ParticleSystem* gas = FindParticles(transform(), "gas")) gas->play();
    PlayState("Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, OnClickSoundVolume);
    co_await engine::delay(700);
    if (BuffloController* bison = Bufflo.get()) bison->PlayStinkAnimation().detach();
    engine::Task<> timer = StartTimer(1100);
    co_await sound;
    co_await timer;
    PlayState("Empty");
}

}  // namespace tapland
