#pragma once
// The splash picture: the splash animation calls these at its key frames.

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "kit/sound/sound_manager.h"

namespace tapland {

// Sits beside the picture's SpriteRenderer.
class SplashController : public engine::Component {
public:
    std::vector<engine::SpriteRef> Sprites;
    engine::ClipRef Sound;

    // Tints the object's sprite renderer.
    void SetColor(engine::Color color);
    // As content passes it: "#rrggbb" or "#rrggbbaa"; other text is logged and changes nothing.
    bool SetColor(const std::string& color);
    // Shows one of Sprites, drawn uniformly from the engine's shared random source.
    void SetRandomSplash();
    // Plays Sound once at full volume; finishes when it has played out (at once without a clip).
    engine::Task<> PlaySound();

private:
    SoundManager _soundManager;  // no replay guard
};

}  // namespace tapland
