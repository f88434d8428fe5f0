#pragma once
// Shows one of a list of pictures by index, or the picture the object had when the changer first looked.

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

namespace tapland {

class SpriteChanger : public engine::Component {
public:
    std::vector<engine::SpriteRef> Sprites;

    // An index outside Sprites changes nothing.
    void ChangeSprite(int spriteNo);
    void ChangeToInitialSprite();
    // ChangeSprite for content actions, whose argument is text; text that is no number changes nothing.
    void ChangeSpriteByText(const std::string& spriteNo);

protected:
    void on_first_frame() override { TakeRenderer(); }

private:
    engine::SpriteRenderer* TakeRenderer();

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::SpriteRef _initialSprite;
    bool _taken = false;
};

}  // namespace tapland
