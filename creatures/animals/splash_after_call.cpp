#include "creatures/animals/splash_after_call.h"

#include "engine/async/waits.h"
#include "engine/content/content_host.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> SplashAfterCall::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await engine::delay(_waitMs);
    co_await sound;
    // Looked up now: the splash may have come or gone since the scene started. The splash is a scenery
    // toy, played here through the entity base it shares with every tappable.
    engine::SceneObject* water = engine::content_host(*this).find(_splash);
    if (auto* splash = water ? water->get_component<EntityBase>() : nullptr)
        co_await splash->React({0, 0, 0});
    PlayState("Empty");
}

}  // namespace tapland
