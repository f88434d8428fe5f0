/*
 * Paints with a trail while a swipe lasts, and moves older trail points into StrokeLayer as
 * stamped strokes. Initialize gathers the components and hooks the swipe events, which switch
 * painting on and off. The trail and body refs are empty until it has run, so Jump calls it when a
 * tap or a throw comes before the first frame. Frames, colour changes and new strokes all go
 * through Bake, each keeping a different number of points.
 */
#include "minigames/painting/paint_brush_controller.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/graphics/paint_layer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "input/swipe_controller.h"
#include "input/touch_inspector.h"

namespace tapland {

// On the first enable _isInitialized is still false, so the setup is left to the first frame or to
// Jump.
void PaintBrushController::on_enabled() {
    TouchInspector::OnTouch.Add<&PaintBrushController::TouchInspector_OnTouch>(this);
    // Back from being disabled: listen to the drags again.
    if (_isInitialized && !_startSwipe.active()) {
        _isInitialized = false;
        Initialize();
    }
}

void PaintBrushController::on_disabled() {
    TouchInspector::OnTouch.Remove<&PaintBrushController::TouchInspector_OnTouch>(this);
    _startSwipe.reset();
    _stopSwipe.reset();
}

void PaintBrushController::on_first_frame() {
    if (!_isInitialized) Initialize();
}

void PaintBrushController::Initialize() {
    _spriteRender = object().get_component<engine::SpriteRenderer>();
    _rigidBody = object().get_component<engine::Body2D>();
    _trailRender = object().get_component<engine::TrailRenderer>();
    _swipeController = object().get_component<SwipeController>();
    if (SwipeController* swipe = _swipeController.get()) {
        _startSwipe = swipe->OnStartSwipe.add([this](TouchInfo&) { EnablePainting(); });
        _stopSwipe = swipe->OnStopSwipe.add([this](TouchInfo&) { DisablePainting(); });
    }
    if (engine::TrailRenderer* trail = _trailRender.get()) trail->emitting = false;
    // Applies a Color written straight to the field before setup, as PaintBucketController does
    // when it throws the brush.
    SetColor(Color);
    if (EnableDynamicRigidBody)
        if (engine::Body2D* body = _rigidBody.get()) body->set_type(engine::BodyType::Dynamic);
    _isInitialized = true;
}

// Baking comes before the new colour is set, because Bake stamps with the trail's current
// start_color. The one point kept lets the stroke go on from where it was.
void PaintBrushController::SetColor(engine::Color color) {
    // What is painted keeps its colour: only strokes from now on take the new one.
    if (_trailRender && StrokeLayer) Bake(1);
    Color = color;
    if (engine::TrailRenderer* trail = _trailRender.get()) {
        trail->start_color = color;
        trail->end_color = color;
    }
}

void PaintBrushController::EnablePainting() {
    // A new stroke starts where the finger is, not joined to the end of the last one.
    if (engine::TrailRenderer* trail = _trailRender.get()) {
        if (StrokeLayer)
            Bake(0);
        else
            trail->clear();
        trail->emitting = true;
        trail->time = 10000;
    }
    // Kinematic during the drag, so that gravity and forces don't pull the brush off its path.
    if (engine::Body2D* body = _rigidBody.get()) body->set_type(engine::BodyType::Kinematic);
}

void PaintBrushController::DisablePainting() {
    if (engine::TrailRenderer* trail = _trailRender.get()) trail->emitting = false;
    if (EnableDynamicRigidBody)
        if (engine::Body2D* body = _rigidBody.get()) body->set_type(engine::BodyType::Dynamic);
}

void PaintBrushController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.WasOnlyClicked(transform())) Jump().detach();
}

engine::Task<> PaintBrushController::Jump() {
    if (!_isInitialized) Initialize();
    _soundManager.PlayOnce(OnClickSound, 1).detach();
    engine::Generator random(host().random().make_generator()());
    const int n = random.next(-70, 70);
    // n = -70 gives the force (-280, 280), a push 45 degrees to the left; n = 0 pushes straight
    // up.
    if (engine::Body2D* body = _rigidBody.get()) body->add_force({4.0f * static_cast<float>(n), 280});
    co_return;
}

void PaintBrushController::Clear() {
    if (engine::TrailRenderer* trail = _trailRender.get()) trail->clear();
    if (engine::PaintLayer* layer = StrokeLayer.get()) layer->clear();
}

void PaintBrushController::on_frame() {
    // At least two points stay, enough for one live segment; the floor also keeps a negative
    // setting from becoming a huge unsigned number.
    if (StrokeLayer) Bake(static_cast<std::size_t>(std::max(KeepTrailPoints, 2)));
}

// With 50 points and keep = 48, drop and last are both 2: segments 0-1 and 1-2 are stamped, then
// points 0 and 1 go. Point 2 ends the baked part and starts the live one.
void PaintBrushController::Bake(std::size_t keep) {
    engine::TrailRenderer* trail = _trailRender.get();
    engine::PaintLayer* layer = StrokeLayer.get();
    if (!trail || !layer) return;
    const auto& points = trail->trail_points();
    if (points.size() <= keep) return;
    const std::size_t drop = points.size() - keep;
    // Segments up to the first kept point, so the live ribbon continues the baked one without a gap.
    const std::size_t last = std::min(drop, points.size() - 1);
    for (std::size_t i = 0; i < last; ++i)
        layer->stamp_stroke(points[i].position, points[i + 1].position, trail->start_width,
                            trail->start_color);
    // When no point is kept, a disc closes the end of the stroke. A lone point has no segment, so
    // the disc is all that is stamped for it.
    if (points.size() == 1 || drop == points.size())
        layer->stamp_disc(points.back().position, trail->start_width * 0.5f, trail->start_color);
    trail->drop_oldest(drop);
}

}  // namespace tapland
