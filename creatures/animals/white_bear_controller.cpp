/*
 * Plays the bear and its cub side by side, with the tongue out from 1500 to 3100 ms of the
 * reaction. The first frame looks up the tongue and the cub, and the reaction relies on those
 * stored references; a missing tongue is simply skipped.
 */
#include "creatures/animals/white_bear_controller.h"

#include "engine/async/waits.h"
#include "engine/content/content_host.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

namespace {

// Only the tongue's own picture: anything drawn below it keeps its state.
void ShowTongue(const engine::Ref<engine::SceneObject>& tongue, bool visible) {
    if (engine::SceneObject* t = tongue.get())
        if (auto* renderer = t->get_component<engine::Renderer>()) renderer->set_enabled(visible);
}

engine::Animator* AnimatorOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.get();
    return o ? o->get_component<engine::Animator>() : nullptr;
}

}  // namespace

void WhiteBearController::on_first_frame() {
    if (engine::SceneObject* tongue = engine::content_host(*this).find("whiteBearTongue")) _tongue = *tongue;
    // The tongue starts hidden, so the first reaction has something to reveal.
    ShowTongue(_tongue, false);
    _smallBear = DirectChild(object(), "whiteBearSmall");
}

engine::Task<> WhiteBearController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    PlayAnimatorState(AnimatorOf(_smallBear), "Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await engine::delay(1500);
    ShowTongue(_tongue, true);
    co_await engine::delay(1600);
    ShowTongue(_tongue, false);
    co_await engine::delay(2500);
    // Rest comes after 1500 + 1600 + 2500 = 5600 ms at the earliest, later if the sound is longer,
    // so bear and cub return to "Empty" together.
    co_await sound;
    PlayAnimatorState(AnimatorOf(_smallBear), "Empty");
    PlayState("Empty");
}

}  // namespace tapland
