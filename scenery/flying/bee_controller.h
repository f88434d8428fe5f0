#pragma once
// Keeps a wandering bee's picture upright: mirrored top to bottom while its heading points left.

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

namespace tapland {

class BeeController : public engine::Component {
public:
    // Mirrors the picture exactly when the z angle lies in [90, 270).
    void FlipWhenFlyingRight();

protected:
    void on_first_frame() override;
    void on_frame() override { FlipWhenFlyingRight(); }

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace tapland
