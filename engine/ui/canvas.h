#pragma once
// The root of a screen-space UI: draws every active element below it over the scene.

#include "engine/graphics/draw_stage.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Painter;
class SceneObject;

// Reference pixels scale with the screen's height, so a layout made for the reference size keeps its
// proportions on any window. Registered with the draw stage while enabled.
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

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    void draw_object(const SceneObject& object, const Bounds2& parent_rect, float scale, Painter& painter,
                     bool root) const;

    Vec2 reference_size_{1280, 720};
    bool registered_ = false;
};

// The scale of the nearest canvas at or above `object`; 1 outside any canvas.
float canvas_scale_of(const SceneObject& object);

}  // namespace engine
