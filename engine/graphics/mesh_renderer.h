#pragma once
// A textured fan mesh whose points code moves every frame (the soft-body picture): a centre and a
// closed ring of points in the object's local space.

#include <span>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/stage_renderer.h"

namespace engine {

class MeshRenderer : public StageRenderer {
public:
    const SpriteRef& sprite() const { return sprite_; }
    void set_sprite(SpriteRef sprite) { change(sprite_, std::move(sprite), "sprite"); }
    Color color() const { return color_; }
    void set_color(Color color) { change(color_, color, "color"); }

    // The undeformed shape: fixes where each point samples the picture (the sprite's rectangle
    // around its pivot). Without one, the points sample where they currently are.
    void set_rest_shape(Vec2 center, std::span<const Vec2> ring);
    // Current ring points, local space; a ring of a new length drops the rest shape.
    void set_points(std::span<const Vec2> ring);
    void set_center(Vec2 center) { center_ = center; }
    std::span<const Vec2> points() const { return ring_; }
    Vec2 center() const { return center_; }

    Bounds2 world_bounds() const override;
    void draw(Painter& painter, const ScreenMap& map) override;

private:
    Vec2 uv_of(Vec2 local) const;

    SpriteRef sprite_;
    Color color_ = Color::white();
    Vec2 center_{};
    std::vector<Vec2> ring_;
    std::vector<Vec2> rest_uv_;  // centre first, then the ring; empty without a rest shape
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
