#pragma once
// The root of a screen-space UI: draws every active element below it over the scene.

#include "engine/graphics/draw_stage.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Painter;
class SceneObject;

// Reference pixels scale with the screen's height, or with its width on a screen narrower than the
// reference, so a layout made for the reference size keeps its proportions and stays whole on any window.
// Registered with the draw stage while enabled.
class Canvas : public Component, public Overlay {
public:
    float reference_width() const { return reference_size_.x; }
    void set_reference_width(float w) { reference_size_.x = w; }
    float reference_height() const { return reference_size_.y; }
    void set_reference_height(float h) { reference_size_.y = h; }
    // Screen pixels per reference pixel.
    float scale() const;

    // Parents before children, each object's image before its text; nested canvases draw themselves.
    void draw_overlay(Painter& painter) override;

    // Every active object it draws, with its screen rect, in drawing order (later is on top).
    template <class Visit>
    void for_each_drawn(Visit&& visit) const {
        walk(object(), Bounds2{{0, 0}, screen_size()}, scale(), true, visit);
    }

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    template <class Visit>
    static void walk(const SceneObject& o, const Bounds2& parent_rect, float scale, bool root, Visit& visit) {
        if (!o.active_self()) return;
        Bounds2 rect = parent_rect;
        if (!root) {
            if (o.get_component<Canvas>()) return;
            rect = rect_in(o, parent_rect, scale);
        }
        visit(o, rect);
        for (const auto& child : o.children()) walk(*child, rect, scale, false, visit);
    }
    // The object's UiRect inside `parent_rect`, or `parent_rect` itself without one.
    static Bounds2 rect_in(const SceneObject& o, const Bounds2& parent_rect, float scale);
    Vec2 screen_size() const;

    Vec2 reference_size_{1280, 720};
    bool registered_ = false;
};

// The scale of the nearest canvas at or above `object`; 1 outside any canvas.
float canvas_scale_of(const SceneObject& object);

}  // namespace engine
