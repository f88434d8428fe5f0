/*
 * Controls a shape whose picture, angle and size are set from outside and which disappears when
 * its main animation runs. The setters act at once on the object's renderer or transform. Removal
 * comes either from DestroyAfterSec or from MainAnimationAsync, which waits for the click sound
 * first.
 */
#include "minigames/hunt/shape_selectable_controller.h"

#include "engine/async/waits.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "minigames/hunt/shape_names.h"

namespace tapland {

void ShapeSelectableController::on_first_frame() { _showSound.PlayOnce(OnShowSound, 0.2f).detach(); }

void ShapeSelectableController::SelectShape(std::string_view name) {
    auto* renderer = object().get_component<engine::SpriteRenderer>();
    if (!renderer) return;
    for (const engine::SpriteRef& sprite : Sprites) {
        // The first sprite containing the name wins, so "circle" finds "RedCircle"; an empty name
        // takes the first sprite. Without a match the picture is cleared below.
        if (ContainsIgnoringCase(sprite.name, name)) {
            renderer->set_sprite(sprite);
            return;
        }
    }
    renderer->set_sprite({});
}

void ShapeSelectableController::RotateRandom(int min, int max) {
    const int degrees = host().random().range(min, max);
    const engine::Quat turn = engine::Quat::from_axis_angle({0, 0, 1}, static_cast<float>(degrees));
    // Adds to the current rotation: a shape at 30 degrees that draws 15 ends at 45.
    transform().set_local_rotation(transform().local_rotation() * turn);
}

void ShapeSelectableController::ScaleRandom(int minPercent, int maxPercent) {
    const float p = static_cast<float>(host().random().range(minPercent, maxPercent)) / 100.0f;
    // Replaces the old scale, so repeated calls don't compound; a drawn 80 gives 0.8 on all axes.
    transform().set_local_scale({p, p, p});
}

engine::Task<> ShapeSelectableController::DestroyAfterSec(int seconds) {
    // Widened before multiplying, as a large number of seconds times 1000 could overflow an int.
    co_await engine::delay(static_cast<std::int64_t>(seconds) * 1000);
    host().destroy(object());
}

void ShapeSelectableController::HideSpriteAndChildsSprites() {
    if (auto* renderer = object().get_component<engine::SpriteRenderer>()) renderer->set_color({0, 0, 0, 0});
}

engine::Task<> ShapeSelectableController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (_hidden) co_return;
    _hidden = true;
    engine::Task<> sound = PlayClickSound();
    // Hidden by colour and not destroyed yet, so the object outlives its click sound.
    HideSpriteAndChildsSprites();
    co_await sound;
    host().destroy(object());
}

}  // namespace tapland
