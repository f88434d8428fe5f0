#pragma once
// Draws one catalogue picture at the object's world pose, tinted, optionally flipped.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/stage_renderer.h"

namespace engine {

struct SpriteAsset;

// A rotation of 180 degrees about the vertical axis mirrors the picture, as flip_x does; both cancel.
class SpriteRenderer : public StageRenderer {
public:
    const SpriteRef& sprite() const { return sprite_; }
    void set_sprite(SpriteRef sprite) { change(sprite_, std::move(sprite), "sprite"); }
    Color color() const { return color_; }
    void set_color(Color color) { change(color_, color, "color"); }
    bool flip_x() const { return flip_x_; }
    void set_flip_x(bool flip) { change(flip_x_, flip, "flip"); }
    bool flip_y() const { return flip_y_; }
    void set_flip_y(bool flip) { change(flip_y_, flip, "flip"); }

    // The catalogue picture, or null when the name is empty or unknown.
    const SpriteAsset* asset() const;
    // The picture's corners in world xy, in picture order (bottom-left, bottom-right, top-right,
    // top-left) after flips, scale and rotation.
    std::array<Vec2, 4> world_corners() const;
    Bounds2 world_bounds() const override;
    void draw(Painter& painter, const ScreenMap& map) override;

private:
    void draw_shape(Painter& painter, const SpriteAsset& sprite, const ScreenMap& map);

    SpriteRef sprite_;
    Color color_ = Color::white();
    bool flip_x_ = false;
    bool flip_y_ = false;
    // The shape's triangles in its unit square, kept until the picture changes.
    const SpriteAsset* tessellated_ = nullptr;
    std::uint64_t tessellated_generation_ = 0;
    std::vector<Vertex> local_vertices_;
    std::vector<int> indices_;
    std::vector<Vertex> screen_vertices_;
};

}  // namespace engine
