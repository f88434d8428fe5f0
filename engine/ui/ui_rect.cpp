/*
 * Computes an element's screen rect by recursing up to the nearest ancestor with a rect, stopping
 * at the canvas, and then placing each rect inside the one above. Nothing is cached, so every call
 * walks the chain again.
 */
#include "engine/ui/ui_rect.h"

#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Bounds2 UiRect::screen_rect() const {
    const SceneObject& self = object();
    Bounds2 screen{{0, 0}, host().screen_size()};
    if (self.get_component<Canvas>()) return screen;
    // Objects without a rect in between pass their parent's rect through.
    for (const SceneObject* p = self.parent(); p; p = p->parent()) {
        if (p->get_component<Canvas>()) break;
        if (const UiRect* r = p->get_component<UiRect>())
            return rect_within(r->screen_rect(), canvas_scale_of(self));
    }
    return rect_within(screen, canvas_scale_of(self));
}

Bounds2 UiRect::rect_within(const Bounds2& parent, float scale) const {
    Vec2 span = parent.size();
    Vec2 lo{parent.min.x + span.x * anchor_min_.x, parent.min.y + span.y * anchor_min_.y};
    Vec2 hi{parent.min.x + span.x * anchor_max_.x, parent.min.y + span.y * anchor_max_.y};
    // Only size and position are scaled, as the span is already in screen pixels. With centred
    // anchors and pivot, parent x 0 to 800, size 100, position 10 and scale 2, the pivot lands at
    // 420 and the rect runs from 320 to 520.
    Vec2 size = (hi - lo) + size_ * scale;
    Vec2 anchor_point{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
    Vec2 pivot_point = anchor_point + position_ * scale;
    Vec2 min{pivot_point.x - size.x * pivot_.x, pivot_point.y - size.y * pivot_.y};
    return {min, min + size};
}

}  // namespace engine
