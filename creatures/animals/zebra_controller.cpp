#include "creatures/animals/zebra_controller.h"

#include "engine/async/waits.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> ZebraController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    // Softened like the koala's: the click volume is set to 0.3 and the call plays at it.
    OnClickSoundVolume = 0.3f;
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, OnClickSoundVolume);
    PlayState("Main");
    co_await engine::delay(1300);
    PlayState("Empty");
    co_await sound;
}

}  // namespace tapland
