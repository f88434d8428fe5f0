#pragma once
// Where a UI element sits on screen: anchors in its parent's rect, a pivot, an offset and a size.

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

// Anchors pick a point or a stretch of the parent rect (0..1 each axis); position and size are in
// the canvas's reference pixels and scale with it. The rect is recomputed from the screen on demand,
// so it follows window resizes.
class UiRect : public Component {
public:
    Vec2 anchor_min() const { return anchor_min_; }
    void set_anchor_min(Vec2 a) { anchor_min_ = a; }
    Vec2 anchor_max() const { return anchor_max_; }
    void set_anchor_max(Vec2 a) { anchor_max_ = a; }
    // 0..1 across the rect: the point `position` places and the size grows around.
    Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 p) { pivot_ = p; }
    // Offset of the pivot from its anchor point.
    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; }
    // Added to the anchors' span: the full size when both anchors meet.
    Vec2 size() const { return size_; }
    void set_size(Vec2 s) { size_ = s; }

    // Screen pixels, y up, inside the nearest ancestor's rect (or the screen); an object that holds
    // the Canvas covers the whole screen.
    Bounds2 screen_rect() const;
    // The rect inside `parent` when reference pixels are `scale` screen pixels.
    Bounds2 rect_within(const Bounds2& parent, float scale) const;

private:
    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 position_{0, 0};
    Vec2 size_{100, 100};
};

}  // namespace engine
