/*
 * Alternates walking and talking by the parity of a reaction counter, and reverses Speed at either
 * edge trigger. The reversed Speed is kept, so the next walk sets off the way the last one was
 * heading.
 */
#include "creatures/walkers/pinguin_controller.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> PinguinController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    // Counted before the reaction runs: 0 walks, 1 talks, 2 walks again.
    const int n = _i++;
    if (n % 2 == 0)
        co_await Walk();
    else
        co_await Talk();
}

engine::Task<> PinguinController::Walk() {
    Velocity(Speed);
    PlayState("Main");
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
    PlayState("Empty");
    Stop();
}

engine::Task<> PinguinController::Talk() {
    PlayState("Talk");
    co_await PlaySound(_mainSoundManager, OnClickSound2, 1);
    PlayState("Empty");
    Stop();
}

void PinguinController::on_trigger_enter(engine::Collider& other) {
    const std::string& name = other.object().name();
    if (name != "pinguinBoxColiderLeft" && name != "pinguinBoxColiderRight") return;
    Speed = -Speed;
    Velocity(Speed);
}

}  // namespace tapland
