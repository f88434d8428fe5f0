/*
 * Tints or swaps the picture of the sprite renderer on the same object, and plays a clip, each on
 * request. Without a renderer the picture calls change nothing.
 */
#include "menus/splash_controller.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "core/startup/color_text.h"

namespace tapland {

void SplashController::SetColor(engine::Color color) {
    if (auto* renderer = object().get_component<engine::SpriteRenderer>()) renderer->set_color(color);
}

// True means that the text was a colour, even when there is no renderer to tint.
bool SplashController::SetColor(const std::string& color) {
    std::optional<engine::Color> parsed = ColorFromText(color);
    if (!parsed) {
        host().log().warning("SplashController on " + object().path() + ": \"" + color +
                             "\" is not a colour (#rrggbb or #rrggbbaa)");
        return false;
    }
    SetColor(*parsed);
    return true;
}

void SplashController::SetRandomSplash() {
    // With no sprites there is no index to draw, so the current picture stays.
    if (Sprites.empty()) return;
    int index = host().random().range(0, static_cast<int>(Sprites.size()));
    if (auto* renderer = object().get_component<engine::SpriteRenderer>())
        renderer->set_sprite(Sprites[static_cast<std::size_t>(index)]);
}

// Hands on the sound manager's own task, so the caller waits on the playback directly.
engine::Task<> SplashController::PlaySound() { return _soundManager.PlayOnce(Sound, 1.0f); }

}  // namespace tapland
