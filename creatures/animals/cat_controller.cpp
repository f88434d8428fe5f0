#include "creatures/animals/cat_controller.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> CatController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, OnClickSoundVolume);
    // Without a dog the cat still meows and laughs.
    engine::Task<> dog = Dog ? Dog->GetSurprised() : engine::Task<>();
    engine::Task<> timer = StartTimer(AnimationLengthInMs);
    co_await sound;
    co_await PlaySound(_mainSoundManager, LaughSound, 0.4f);
    co_await dog;
    co_await timer;
    PlayState("Empty");
}

}  // namespace tapland
