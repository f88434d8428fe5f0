#pragma once
// The paint brush: a physical brush that paints a lasting stroke while it is dragged and hops when
// tapped. Strokes past the newest few points are baked into StrokeLayer, so a long painting session
// keeps a short trail and a fixed picture instead of an ever longer ribbon.

#include <cstddef>
#include <optional>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Body2D;
class PaintLayer;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace tapland {

class SwipeController;

class PaintBrushController : public engine::Component {
public:
    engine::Color Color = engine::Color::white();
    bool EnableDynamicRigidBody = false;
    engine::ClipRef OnClickSound;
    // Where finished stroke parts go; without one the trail keeps every point.
    engine::Ref<engine::PaintLayer> StrokeLayer;
    // Trail points kept live beyond the baked part (the stroke's moving tip).
    int KeepTrailPoints = 48;

    void Initialize();
    void SetColor(engine::Color color);
    void EnablePainting();
    void DisablePainting();
    engine::Task<> Jump();
    // Erases every stroke, baked ones included.
    void Clear();
    bool IsInitialized() const { return _isInitialized; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_frame() override;

private:
    // Stamps the trail's oldest segments into the layer, leaving `keep` points in the trail.
    void Bake(std::size_t keep);

    engine::Ref<engine::SpriteRenderer> _spriteRender;
    engine::Ref<engine::Body2D> _rigidBody;
    engine::Ref<engine::TrailRenderer> _trailRender;
    engine::Ref<SwipeController> _swipeController;
    bool _isInitialized = false;
    SoundManager _soundManager;
    engine::Subscription _startSwipe;
    engine::Subscription _stopSwipe;
};

}  // namespace tapland
