#include "creatures/sea/sea_dolphin_controller.h"

#include "engine/async/waits.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> SeaDolphinController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    co_await engine::delay(400);
    // The squeak plays out on its own; the dolphin is free for the next jump at once.
    PlaySound(_mainSoundManager, OnClickSound, 1).detach();
    PlayState("Empty");
}

}  // namespace tapland
