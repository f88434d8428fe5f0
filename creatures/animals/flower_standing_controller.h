#pragma once
// A flower standing in the grass: sounds when it appears and at every plain tap begun on it.

#include <optional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class SpriteRenderer;
}

namespace tapland {

// No busy guard: every tap plays MainSound.
class FlowerStandingController : public engine::Component {
public:
    engine::ClipRef MainSound;
    engine::ClipRef OnShowSound;
    // Give the head a picture drawn from Flowers on the first frame.
    bool ShowRandomFlower = true;
    std::vector<engine::SpriteRef> Flowers;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    // Makes the sound manager, finds the "FlowerHead" picture, maybe changes it, plays OnShowSound.
    void on_first_frame() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    std::optional<SoundManager> _soundManager;
    engine::Ref<engine::SpriteRenderer> _flowerHead;
};

}  // namespace tapland
