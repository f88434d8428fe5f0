#pragma once
// Cycles the object's picture through a list; the scene's own picture is expected to be the first.

#include <vector>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

namespace tapland {

class ChangableSprite : public engine::Component {
public:
    std::vector<engine::SpriteRef> Sprites;

    void ChangeSprite(const engine::SpriteRef& sprite);
    // The next of Sprites after the one last shown by cycling, wrapping to the first.
    void ChangeSpriteToNext();

protected:
    void on_first_frame() override;

private:
    engine::SpriteRenderer* Renderer();

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    int _spriteIndex = 0;
};

}  // namespace tapland
