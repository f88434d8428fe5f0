/*
 * Draws a tree of UI objects over the scene, scaled from a reference size to the real screen.
 * Enabling the canvas adds it to the draw stage as an overlay; the stage then calls
 * draw_overlay(), which walks the tree, gets each object's rectangle from its parent's and hands
 * it to the image and text there.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/graphics/graphics_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace engine {

float Canvas::scale() const {
    const Vec2 screen = host().screen_size();
    if (reference_size_.y <= 0 || screen.y <= 0) return 1;
    const float by_height = screen.y / reference_size_.y;
    if (reference_size_.x <= 0 || screen.x <= 0) return by_height;
    // On a screen narrower than the reference (4:3 against 16:9) the width decides, so the whole layout
    // stays on screen.
    return std::min(by_height, screen.x / reference_size_.x);
}

void Canvas::on_enabled() {
    graphics_host(*this).drawing().add_overlay(*this);
    registered_ = true;
}

void Canvas::on_disabled() {
    if (!registered_) return;
    graphics_host(*this).drawing().remove_overlay(*this);
    registered_ = false;
}

void Canvas::draw_overlay(Painter& painter) {
    // The walk tests only the objects' own active flags, so the state of this component is checked
    // here.
    if (!is_active_and_enabled()) return;
    const float s = scale();
    for_each_drawn([&painter, s](const SceneObject& o, const Bounds2& rect) {
        if (UiImage* image = o.get_component<UiImage>(); image && image->enabled())
            image->draw(painter, rect);
        if (const UiText* text = o.get_component<UiText>(); text && text->enabled())
            text->draw(painter, rect, s);
    });
}

Bounds2 Canvas::rect_in(const SceneObject& o, const Bounds2& parent_rect, float scale) {
    const UiRect* r = o.get_component<UiRect>();
    // An object without a UiRect passes its parent's rectangle on to its children.
    return r ? r->rect_within(parent_rect, scale) : parent_rect;
}

Vec2 Canvas::screen_size() const { return host().screen_size(); }

float canvas_scale_of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->get_component<Canvas>()) return c->scale();
    return 1;
}

}  // namespace engine
