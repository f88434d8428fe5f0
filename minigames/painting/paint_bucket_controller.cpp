/*
 * Steps to the next paint colour on a tap and hands it to the bucket's own sprite, the thrown
 * brush and the listeners. The colour changes before the throw, so if the first tap is also the
 * first change, a list of two or more sends the brush out in Colors[1].
 */
#include "minigames/painting/paint_bucket_controller.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "minigames/painting/paint_brush_controller.h"

namespace tapland {

void PaintBucketController::on_enabled() {
    TouchInspector::OnTouch.Add<&PaintBucketController::TouchInspector_OnTouch>(this);
}

void PaintBucketController::on_disabled() {
    TouchInspector::OnTouch.Remove<&PaintBucketController::TouchInspector_OnTouch>(this);
}

void PaintBucketController::on_first_frame() {
    if (engine::Transform* paint = transform().find("paint_bucket_colors"))
        _bucketColorsSpriteRenderer = paint->object().get_component<engine::SpriteRenderer>();
    Tint();
}

engine::Color PaintBucketController::CurrentColor() const {
    if (Colors.empty()) return engine::Color::white();
    return Colors[static_cast<std::size_t>(_colorIndex) % Colors.size()];
}

void PaintBucketController::Tint() {
    if (engine::SpriteRenderer* paint = _bucketColorsSpriteRenderer.get()) paint->set_color(CurrentColor());
}

void PaintBucketController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!touchInfo.WasOnlyClicked(transform())) return;
    ChangeColor();
    if (!_brushInstantiated) {
        ThrowBrush().detach();
        if (engine::Transform* small = transform().find("paint_brush_small"))
            small->object().set_active(false);
    }
}

// With three colours the index runs 0, 1, 2, 0. An empty list puts it back to 0 each time, and
// CurrentColor gives white.
engine::Color PaintBucketController::ChangeColor() {
    ++_colorIndex;
    if (_colorIndex >= static_cast<int>(Colors.size())) _colorIndex = 0;
    Tint();
    if (PaintBrushController* brush = _brushInstantiated.get()) brush->SetColor(CurrentColor());
    ColorChanged.notify(*this, *this, CurrentColor());
    return CurrentColor();
}

// Creates nothing: _brushInstantiated takes the scene's own Brush, and once set it keeps later
// taps from throwing again. With Brush unset, each tap tries once more.
engine::Task<> PaintBucketController::ThrowBrush() {
    _brushInstantiated = Brush;
    PaintBrushController* brush = _brushInstantiated.get();
    if (!brush) co_return;
    brush->object().transform().set_position(transform().position());
    brush->object().set_active(true);
    // Written to the field directly; for a brush not yet set up, Jump runs Initialize, which
    // applies it to the trail.
    brush->Color = CurrentColor();
    co_await brush->Jump();
}

}  // namespace tapland
