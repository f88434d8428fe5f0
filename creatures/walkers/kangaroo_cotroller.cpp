/*
 * Moves the kangaroo out and back by running the same beats twice, the second time turned half
 * round and with the velocity negated, while Speed itself stays unchanged.
 */
#include "creatures/walkers/kangaroo_cotroller.h"

#include "engine/scene/transform.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> KangarooCotroller::Beats() {
    for (int beat = 0; beat < 3; ++beat) {
        // Started before the sound so that they overlap: a 400 ms sound still gives a 1000 ms
        // beat, a 1500 ms sound a 1500 ms beat.
        engine::Task<> timer = StartTimer(1000);
        co_await PlaySound(_mainSoundManager, OnClickSound, 1);
        co_await timer;
    }
}

engine::Task<> KangarooCotroller::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    Velocity(Speed);
    PlayState("Main");
    co_await Beats();
    transform().set_local_euler_degrees({0, 180, 0});
    Velocity(-Speed);
    co_await Beats();
    transform().set_local_euler_degrees({0, 0, 0});
    PlayState("Empty");
    Stop();
}

}  // namespace tapland
