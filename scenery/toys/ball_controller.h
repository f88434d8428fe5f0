#pragma once
// A ball: a plain tap on it kicks it up and toward the middle of the world (x = 0) with a spin.

#include <optional>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Body2D;
}

namespace tapland {

class BallController : public engine::Component {
public:
    float Force = 10;
    float Torque = 10;
    engine::ClipRef MainSound;

    engine::Task<> TouchInspector_OnTouchAsync(TouchInfo& touchInfo);

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_destroyed() override;

private:
    engine::Ref<engine::Body2D> _rigidBody2d;
    std::optional<SoundManager> _soundManager;
};

}  // namespace tapland
