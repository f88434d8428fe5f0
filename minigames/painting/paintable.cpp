/*
 * Turns swipe movements that end on this object into dots of paint. Each movement is either
 * stamped as a disc into the object's PaintLayer or, without a layer, made into a coloured copy of
 * Brush under the surface. The listener is attached only while the component is enabled.
 */
#include "minigames/painting/paintable.h"

#include <algorithm>

#include "engine/content/content_host.h"
#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/paint_layer.h"
#include "engine/graphics/sprite_asset.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "minigames/hunt/shape_names.h"

namespace tapland {

void Paintable::on_enabled() {
    TouchInspector::OnSwipeMoving.Add<&Paintable::TouchInspector_OnSwipeMoving>(this);
}

// Must mirror on_enabled exactly, since the listener is bound to this object.
void Paintable::on_disabled() {
    TouchInspector::OnSwipeMoving.Remove<&Paintable::TouchInspector_OnSwipeMoving>(this);
}

// The layer is looked up once and given its order here; later changes to BrushSortingOrder reach
// only copied dots.
void Paintable::on_first_frame() {
    _layer = object().get_component<engine::PaintLayer>();
    if (engine::PaintLayer* layer = _layer.get()) layer->set_sorting_order(BrushSortingOrder);
}

// Worked out once and cached, so a later change of BrushSize does not alter stamped dots. A 2 by 1
// sprite at scale 1 and BrushSize 0.1 gives 2 * 0.1 * 0.5 = 0.1; with no template or sprite found,
// the side counts as 1.
float Paintable::DotRadius() {
    if (_dotRadius) return *_dotRadius;
    float across = 1;
    if (const engine::ObjectData* dot = engine::content_host(*this).content().find_template(Brush.name)) {
        const std::string sprite = ShapeSpriteName(engine::content_host(*this), Brush);
        if (const engine::SpriteAsset* asset = engine::graphics_host(*this).sprites().find(sprite))
            across = std::max(asset->size.x * dot->scale.x, asset->size.y * dot->scale.y);
    }
    _dotRadius = across * BrushSize * 0.5f;
    return *_dotRadius;
}

void Paintable::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    if (!touchInfo.EndsOn(transform())) return;
    engine::Vec3 at = touchInfo.EndPositionWorldPoint();
    at.z = 0;
    ++_dots;
    if (engine::PaintLayer* layer = _layer.get()) {
        layer->stamp_disc({at.x, at.y}, DotRadius(), BrushColor);
        return;
    }
    if (Brush.empty()) return;
    engine::SceneObject& dot = engine::content_host(*this).instantiate(Brush.name, at, {}, &transform());
    dot.transform().set_local_scale({BrushSize, BrushSize, BrushSize});
    if (auto* renderer = dot.get_component<engine::SpriteRenderer>()) {
        renderer->set_sorting_order(BrushSortingOrder);
        renderer->set_color(BrushColor);
    }
}

}  // namespace tapland
