#include "scenery/flying/bee_controller.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tapland {

// The picture may sit on a child ("Body"), as the other props draw theirs.
void BeeController::on_first_frame() {
    _spriteRenderer = object().get_component_in_children<engine::SpriteRenderer>();
}

void BeeController::FlipWhenFlyingRight() {
    engine::SpriteRenderer* renderer = _spriteRenderer.get();
    if (renderer == nullptr) return;
    const float angle = transform().euler_degrees().z;
    renderer->set_flip_y(angle >= 90 && angle < 270);
}

}  // namespace tapland
