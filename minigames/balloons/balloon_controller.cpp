/*
 * Runs the reward balloon from its first frame to its removal. Show runs detached: it finds the
 * confetti, takes the found shape's sprite name by way of the ShapeUI object, dresses the balloon
 * with it, starts the rise and at the end destroys the object. MainAnimationAsync is the burst: it
 * hides the balloon and plays the confetti Show looked up, but leaves the removal to Show, so a
 * burst balloon goes at the same moment as an untouched one.
 */
#include "minigames/balloons/balloon_controller.h"

#include "engine/async/waits.h"
#include "engine/content/content_host.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/scene_object_helper.h"
#include "minigames/balloons/balloon_colors.h"
#include "minigames/hunt/shape_names.h"
#include "minigames/hunt/shape_ui_controller.h"

namespace tapland {

namespace {

// Null both when the child is missing and when it has no renderer, so callers need one test.
engine::SpriteRenderer* RendererAt(engine::SceneObject& root, std::string_view path) {
    engine::Transform* found = root.transform().find(path);
    return found ? found->object().get_component<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void BalloonController::on_first_frame() { Show().detach(); }

engine::Task<> BalloonController::Show() {
    if (engine::Transform* confetti = transform().find("FX_ConfettiParticle/Confetti")) {
        _confettiParticle = confetti->object().get_component<engine::ParticleSystem>();
        if (engine::ParticleSystem* particles = _confettiParticle.get()) particles->pause();
    }
    std::string spriteName;
    if (engine::SceneObject* ui = SceneObjectHelper::FindInActiveObjectByName("ShapeUI", std::nullopt))
        if (const auto* controller = ui->get_component<ShapeUiController>())
            if (const auto found = controller->GetPrevLookingForShapeName())
                spriteName = ShapeSpriteName(engine::content_host(*this), *found);
    if (engine::SpriteRenderer* badge = RendererAt(object(), "ShapeLookingFor")) {
        engine::SpriteRef shown;
        for (const engine::SpriteRef& sprite : Sprites) {
            // An empty name counts as contained in every sprite name and would pick the first
            // picture, so it is ruled out; the badge then gets an empty sprite.
            if (!spriteName.empty() && ContainsIgnoringCase(sprite.name, spriteName)) {
                shown = sprite;
                break;
            }
        }
        badge->set_sprite(shown);
    }
    if (auto* renderer = object().get_component<engine::SpriteRenderer>())
        renderer->set_color(ShapeBalloonColor(spriteName));
    PlayState("Main");
    // The task is kept while the 250 ms pass, so sound and wait overlap. With a 3 s sound the
    // balloon takes off at 0.25 s and is destroyed at 13 s.
    engine::Task<> sound = _showSound.PlayOnce(OnShowSound, 0.2f);
    co_await engine::delay(250);
    PlayState("Fly");
    if (auto* body = object().get_component<engine::Body2D>()) body->set_velocity({0, Strength});
    co_await sound;
    co_await engine::delay(10000);
    host().destroy(object());
}

engine::Task<> BalloonController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    // The flag is set before the first co_await, so a second call during the click sound ends
    // here.
    if (_hidden) co_return;
    _hidden = true;
    if (engine::ParticleSystem* particles = _confettiParticle.get()) particles->play();
    engine::Task<> sound = PlayClickSound();
    if (auto* renderer = object().get_component<engine::SpriteRenderer>()) renderer->set_color({0, 0, 0, 0});
    if (engine::SpriteRenderer* badge = RendererAt(object(), "ShapeLookingFor"))
        badge->set_color({0, 0, 0, 0});
    co_await sound;
}

}  // namespace tapland
