/*
 * Lets a plain balloon rise until a tap pops it. Show runs detached on the first frame and stores
 * the animator, confetti and renderer that Pop later uses; Pop tests each for null, so a balloon
 * lacking one of them still pops. Touches arrive only between on_enabled and on_disabled. Nothing
 * but Pop removes the object here, so an untapped balloon simply keeps rising.
 */
#include "minigames/balloons/baloon_controller.h"

#include "engine/async/waits.h"
#include "engine/base/random.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "minigames/balloons/balloon_colors.h"

namespace tapland {

namespace {

// Wraps the delay in a Task, so Pop can start it, do other work and await it later.
engine::Task<> Timer(std::int64_t ms) { co_await engine::delay(ms); }

}  // namespace

void BaloonController::on_enabled() {
    TouchInspector::OnTouch.Add<&BaloonController::TouchInspector_OnTouch>(this);
}

void BaloonController::on_disabled() {
    // Mirrors on_enabled exactly: the same method and object must be named for the subscription to
    // end.
    TouchInspector::OnTouch.Remove<&BaloonController::TouchInspector_OnTouch>(this);
}

void BaloonController::on_first_frame() { Show().detach(); }

engine::Task<> BaloonController::Show() {
    _animator = object().get_component<engine::Animator>();
    if (engine::Transform* confetti = transform().find("FX_ConfettiParticle/Confetti")) {
        _confettiParticle = confetti->object().get_component<engine::ParticleSystem>();
        if (engine::ParticleSystem* particles = _confettiParticle.get()) particles->pause();
    }
    _spriteRenderer = object().get_component<engine::SpriteRenderer>();
    if (RandomColor) {
        engine::Generator random(host().random().make_generator()());
        // The draw overwrites the public ColorIndex. A 2 gives green, while a 3 gives red, because
        // PlainBalloonColor turns everything but 0, 1 and 2 red.
        ColorIndex = random.next(0, 4);
    }
    if (engine::SpriteRenderer* renderer = _spriteRenderer.get())
        renderer->set_color(PlainBalloonColor(ColorIndex));
    engine::Task<> sound = _soundManager.PlayOnce(OnShowSound, 0.2f);
    co_await engine::delay(250);
    if (auto* body = object().get_component<engine::Body2D>()) body->set_velocity({0, Strength});
    co_await sound;
}

void BaloonController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.WasOnlyClicked(transform())) Pop().detach();
}

engine::Task<> BaloonController::Pop() {
    if (_hidden) co_return;
    _hidden = true;
    if (engine::SpriteRenderer* renderer = _spriteRenderer.get()) renderer->set_color({0, 0, 0, 0});
    if (engine::ParticleSystem* particles = _confettiParticle.get()) particles->play();
    // Started before the pop sound and awaited together with it, so the longer one decides: a 1 s
    // pop leaves the confetti its full 4 s, a 6 s pop delays the removal to 6 s.
    engine::Task<> timer = Timer(4000);
    if (engine::Animator* animator = _animator.get()) animator->set_speed(0);
    if (auto* collider = object().get_component<engine::BoxCollider>()) collider->set_enabled(false);
    engine::Task<> pop = _soundManager.PlayOnce(PopSound, 1);
    co_await timer;
    co_await pop;
    host().destroy(object());
}

}  // namespace tapland
