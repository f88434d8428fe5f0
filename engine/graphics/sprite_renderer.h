#pragma once
// Draws one catalogue picture at the object's world pose, tinted, optionally flipped.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/block_pool.h"
#include "engine/content/asset_ref.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/shape_mesh.h"
#include "engine/graphics/stage_renderer.h"
#include "engine/graphics/world_frame.h"

namespace engine {

struct SpriteAsset;

// A rotation of 180 degrees about the vertical axis mirrors the picture, as flip_x does; both cancel.
class SpriteRenderer : public StageRenderer {
public:
    const SpriteRef& sprite() const { return sprite_; }
    void set_sprite(SpriteRef sprite) {
        change(sprite_, std::move(sprite), "sprite");
        asset_current_ = false;
        bounds_stamp_ = 0;
    }
    Color color() const { return color_; }
    void set_color(Color color) { change(color_, color, "color"); }
    bool flip_x() const { return flip_x_; }
    // A flip reorders the corners.
    void set_flip_x(bool flip) {
        change(flip_x_, flip, "flip");
        bounds_stamp_ = 0;
    }
    bool flip_y() const { return flip_y_; }
    void set_flip_y(bool flip) {
        change(flip_y_, flip, "flip");
        bounds_stamp_ = 0;
    }

    // The catalogue picture, or null when the name is empty or unknown.
    const SpriteAsset* asset() const;
    // The picture's corners in world xy, in picture order (bottom-left, bottom-right, top-right,
    // top-left) after flips, scale and rotation.
    std::array<Vec2, 4> world_corners() const;
    Bounds2 world_bounds() const override;
    void draw(Painter& painter, const ScreenMap& map) override;

private:
    void draw_shape(Painter& painter, const SpriteAsset& sprite, const ScreenMap& map);
    // The object's world frame, composed again only when its transform's world stamp moved.
    const WorldFrame& frame() const;
    // world_corners() as kept with the bounds.
    const std::array<Vec2, 4>& placed_corners() const;

    // What the screen triangles of a shape were made for.
    struct ShapeKey {
        std::uint64_t stamp = 0;
        std::uint64_t generation = 0;
        Vec2 scale;
        Vec2 offset;
        Color color;
        bool flip_x = false;
        bool flip_y = false;
        bool operator==(const ShapeKey&) const = default;
    };

    SpriteRef sprite_;
    Color color_ = Color::white();
    bool flip_x_ = false;
    bool flip_y_ = false;
    // The shape's triangles in its unit square, kept until the picture changes.
    const SpriteAsset* tessellated_ = nullptr;
    std::uint64_t tessellated_generation_ = 0;
    const ShapeMesh* mesh_ = nullptr;  // the catalogue's, shared
    // Recycled blocks: copies made and dropped under touch reuse each other's storage.
    std::vector<Vertex, detail::RecyclingAllocator<Vertex>> screen_vertices_;
    ShapeKey drawn_shape_;
    // What the visibility pass and drawing ask every frame, kept until the name, the catalogue, a flip
    // or the pose changes (stamp 0: not computed).
    mutable const SpriteAsset* asset_ = nullptr;
    mutable std::uint64_t asset_generation_ = 0;
    mutable bool asset_current_ = false;
    mutable WorldFrame frame_;
    mutable std::uint64_t frame_stamp_ = 0;
    mutable std::array<Vec2, 4> corners_{};
    mutable Bounds2 bounds_;
    mutable std::uint64_t bounds_stamp_ = 0;
    mutable const SpriteAsset* bounds_asset_ = nullptr;
    mutable std::uint64_t bounds_generation_ = 0;
};

}  // namespace engine
