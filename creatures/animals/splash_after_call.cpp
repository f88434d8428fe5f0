#include "creatures/animals/splash_after_call.h"

#include "engine/async/waits.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "creatures/animals/animal_steps.h"
#include "scenery/toys/water_splash_controller.h"

namespace tapland {

engine::Task<> SplashAfterCall::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await engine::delay(_waitMs);
    co_await sound;
    // Looked up now: the splash may have come or gone since the scene started.
    engine::SceneObject* water = engine().find(_splash);
    if (auto* splash = water ? water->get_component<WaterSplashController>() : nullptr)
        co_await splash->MainAnimationAsync({0, 0, 0});
    PlayState("Empty");
}

}  // namespace tapland
