/*
 * Shows a sprite chosen by number and can return to the picture the object had at first. Both
 * routes go through TakeRenderer before setting anything, so the original picture is saved before
 * it is replaced.
 */
#include "kit/responders/sprite_changer.h"

#include <charconv>

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace tapland {

engine::SpriteRenderer* SpriteChanger::TakeRenderer() {
    // The flag limits the search to one try, even when no renderer is found.
    if (!_taken) {
        _taken = true;
        _spriteRenderer = object().get_component<engine::SpriteRenderer>();
        if (engine::SpriteRenderer* renderer = _spriteRenderer.get()) _initialSprite = renderer->sprite();
    }
    return _spriteRenderer.get();
}

void SpriteChanger::ChangeSprite(int spriteNo) {
    engine::SpriteRenderer* renderer = TakeRenderer();
    if (renderer == nullptr || spriteNo < 0 || spriteNo >= static_cast<int>(Sprites.size())) return;
    renderer->set_sprite(Sprites[static_cast<std::size_t>(spriteNo)]);
}

void SpriteChanger::ChangeToInitialSprite() {
    if (engine::SpriteRenderer* renderer = TakeRenderer()) renderer->set_sprite(_initialSprite);
}

void SpriteChanger::ChangeSpriteByText(const std::string& spriteNo) {
    int index = 0;
    const char* end = spriteNo.data() + spriteNo.size();
    const auto [last, error] = std::from_chars(spriteNo.data(), end, index);
    // The whole text must be a number: "2" picks the third sprite, while "2a" changes nothing.
    if (error != std::errc() || last != end) return;
    ChangeSprite(index);
}

}  // namespace tapland
