/*
 * Listens to the shared touch event while enabled and answers taps on its own transform. The first
 * frame prepares the sound manager and the head's picture, then plays the appearing sound.
 */
#include "creatures/animals/flower_standing_controller.h"

#include "engine/base/random.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "input/touch_inspector.h"

#include "kit/animal_steps.h"

namespace tapland {

void FlowerStandingController::on_enabled() {
    TouchInspector::OnTouch.Add<&FlowerStandingController::TouchInspector_OnTouch>(this);
}

// Must name the same method and object as the Add above, so that a disabled flower no longer gets
// touches.
void FlowerStandingController::on_disabled() {
    TouchInspector::OnTouch.Remove<&FlowerStandingController::TouchInspector_OnTouch>(this);
}

void FlowerStandingController::on_first_frame() {
    _soundManager.emplace();
    std::vector<engine::SpriteRenderer*> renderers;
    object().get_components_in_children(renderers);
    // The first renderer named "FlowerHead" wins; with none, the Ref stays empty and the picture
    // step is skipped.
    for (engine::SpriteRenderer* renderer : renderers) {
        if (renderer->object().name() != "FlowerHead") continue;
        _flowerHead = renderer;
        break;
    }
    engine::SpriteRenderer* head = _flowerHead.get();
    if (ShowRandomFlower && !Flowers.empty() && head != nullptr) {
        const int index = host().random().range(0, static_cast<int>(Flowers.size()));
        head->set_sprite(Flowers[static_cast<std::size_t>(index)]);
    }
    PlaySound(_soundManager, OnShowSound, 1).detach();
}

void FlowerStandingController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // Detached because the handler cannot wait, so quick taps each start their own playback.
    if (touchInfo.WasOnlyClicked(transform())) PlaySound(_soundManager, MainSound, 1).detach();
}

}  // namespace tapland
