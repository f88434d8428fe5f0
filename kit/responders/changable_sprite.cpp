#include "kit/responders/changable_sprite.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace tapland {

void ChangableSprite::on_first_frame() { Renderer(); }

engine::SpriteRenderer* ChangableSprite::Renderer() {
    // Also taken at first use, so a change before the first frame is not lost.
    if (!_spriteRenderer) _spriteRenderer = object().get_component<engine::SpriteRenderer>();
    return _spriteRenderer.get();
}

void ChangableSprite::ChangeSprite(const engine::SpriteRef& sprite) {
    if (engine::SpriteRenderer* renderer = Renderer()) renderer->set_sprite(sprite);
}

void ChangableSprite::ChangeSpriteToNext() {
    if (Sprites.empty()) return;
    ++_spriteIndex;
    if (_spriteIndex >= static_cast<int>(Sprites.size())) _spriteIndex = 0;
    ChangeSprite(Sprites[static_cast<std::size_t>(_spriteIndex)]);
}

}  // namespace tapland
