/*
 * Listens for the shape being sought from creation to destruction, even without a renderer, and
 * shows the first sprite whose name contains the event's shape name.
 */
#include "minigames/hunt/shape_looking_for_controller.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"

#include "minigames/hunt/shape_names.h"

namespace tapland {

void ShapeLookingForController::on_created() {
    _eventAggregator = &Events::EventAggregator::Instance();
    _eventAggregator->SubscribeEvent(this);
}

void ShapeLookingForController::on_destroyed() {
    // The aggregator was given this object's pointer, so the subscription must end with the
    // object.
    if (_eventAggregator) _eventAggregator->UnsubscribeEvent(this);
}

void ShapeLookingForController::OnEventHandler(const Events::ShapeLookingForChanged& e) {
    auto* renderer = object().get_component<engine::SpriteRenderer>();
    if (!renderer) return;
    for (const engine::SpriteRef& sprite : Sprites) {
        // Without a match the previous picture stays.
        if (ContainsIgnoringCase(sprite.name, e.ShapeName)) {
            renderer->set_sprite(sprite);
            return;
        }
    }
}

}  // namespace tapland
