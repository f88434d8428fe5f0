/*
 * Looks up the bubbles and the monkey once, on the first frame, and each reaction then drives both
 * beside the elephant's own animator. Bubbles and shout begin 300 ms in and end with the
 * elephant's sound.
 */
#include "creatures/animals/elephant_controller.h"

#include "engine/async/waits.h"
#include "engine/content/content_host.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

void ElephantController::on_first_frame() {
    if (engine::ParticleSystem* bubbles = FindParticles(transform(), "FX_BubbleParticle/Bubbles"))
        _particle = bubbles;
    if (engine::SceneObject* monkey = engine::content_host(*this).find("Monkey01"))
        if (auto* animator = monkey->get_component<engine::Animator>()) _monekyAnimator = animator;
}

engine::Task<> ElephantController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (_animOn) co_return;
    PlayState("Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    // No co_await lies between the test above and this line, so a second start cannot slip in
    // before the flag is set.
    _animOn = true;
    co_await engine::delay(300);
    if (engine::ParticleSystem* p = _particle.get()) p->play();
    PlayAnimatorState(_monekyAnimator.get(), "Loud");
    co_await sound;
    // Asked of the Ref again, because the effect may have gone during the wait.
    if (engine::ParticleSystem* p = _particle.get()) p->stop();
    PlayState("Empty");
    PlayAnimatorState(_monekyAnimator.get(), "Empty");
    _animOn = false;
}

}  // namespace tapland
