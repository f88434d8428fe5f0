/*
 * Places a catalogue picture in the world and hands it to a Painter, doing the work again only
 * when an input changed. asset() resolves the name, frame() follows the transform, and
 * placed_corners() combines both into corners and bounds. draw() sends image pictures on as four
 * screen corners, and shapes through draw_shape(), which keeps its own screen triangles. The
 * caches are keyed by the transform's world stamp and the catalogue's generation, so a new input
 * to the geometry must join a key or reset one.
 */
#include "engine/graphics/sprite_renderer.h"

#include "engine/graphics/graphics_host.h"
#include "engine/graphics/screen_map.h"
#include "engine/graphics/shape_mesh.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/graphics/world_frame.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// A point of the picture's unit square in the object's local space, after flips.
Vec2 local_point(const SpriteAsset& s, Vec2 unit, bool flip_x, bool flip_y) {
    // Flipping before the pivot is subtracted mirrors the picture within its own rectangle. With
    // pivot x 0.25 and width 4 the left edge is at -1 and the right at 3; flipped, they swap
    // places.
    float u = flip_x ? 1 - unit.x : unit.x;
    float v = flip_y ? 1 - unit.y : unit.y;
    return {(u - s.pivot.x) * s.size.x, (v - s.pivot.y) * s.size.y};
}

}  // namespace

const SpriteAsset* SpriteRenderer::asset() const {
    if (sprite_.empty()) return nullptr;
    const SpriteCatalog& sprites = graphics_host(*this).sprites();
    // A failed lookup is cached too, so an unknown name is searched again only after the catalogue
    // or the name changes.
    if (!asset_current_ || asset_generation_ != sprites.generation()) {
        asset_ = sprites.find(sprite_.name);
        asset_generation_ = sprites.generation();
        asset_current_ = true;
    }
    return asset_;
}

const WorldFrame& SpriteRenderer::frame() const {
    const std::uint64_t stamp = transform().world_stamp();
    if (stamp != frame_stamp_) {
        frame_ = WorldFrame::of(transform());
        frame_stamp_ = stamp;
    }
    return frame_;
}

const std::array<Vec2, 4>& SpriteRenderer::placed_corners() const {
    // Asked by the visibility pass and by drawing every frame; only what moved or changed picture computes.
    const SpriteAsset* s = asset();
    const std::uint64_t stamp = transform().world_stamp();
    // Relies on asset() having run just before, as that call brings asset_generation_ up to date.
    if (stamp == bounds_stamp_ && s == bounds_asset_ && asset_generation_ == bounds_generation_)
        return corners_;
    const WorldFrame& f = frame();
    static constexpr Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        corners_[i] = s ? f.apply(local_point(*s, unit[i], flip_x_, flip_y_)) : f.origin;
    // Starts from a real corner; a default box would stretch every result to the world origin.
    // Without a picture all corners equal the object's origin and the box is a single point.
    Bounds2 box{corners_[0], corners_[0]};
    for (Vec2 c : corners_) include(box, c);
    bounds_ = box;
    bounds_stamp_ = stamp;
    bounds_asset_ = s;
    bounds_generation_ = asset_generation_;
    return corners_;
}

std::array<Vec2, 4> SpriteRenderer::world_corners() const { return placed_corners(); }

Bounds2 SpriteRenderer::world_bounds() const {
    // Called for its side effect of refreshing bounds_.
    placed_corners();
    return bounds_;
}

void SpriteRenderer::draw(Painter& painter, const ScreenMap& map) {
    const SpriteAsset* s = asset();
    if (!s) return;
    if (s->source == SpriteSource::Shape) {
        draw_shape(painter, *s, map);
        return;
    }
    std::array<Vec2, 4> corners = world_corners();
    for (Vec2& c : corners) c = map.to_screen(c);
    painter.draw_sprite(*s, corners, color_);
}

void SpriteRenderer::draw_shape(Painter& painter, const SpriteAsset& s, const ScreenMap& map) {
    const SpriteCatalog& sprites = graphics_host(*this).sprites();
    std::uint64_t generation = sprites.generation();
    // The generation is compared as well as the address, because a replaced picture keeps its
    // address while its old mesh is gone.
    if (tessellated_ != &s || tessellated_generation_ != generation || !mesh_) {
        mesh_ = &sprites.shape_mesh(s);
        tessellated_ = &s;
        tessellated_generation_ = generation;
        // ShapeKey does not name the picture, so switching between two shapes in an unchanged
        // catalogue needs this reset to force new triangles.
        drawn_shape_ = {};
    }
    // A shape that neither moved nor changed keeps last frame's screen triangles (backgrounds are large).
    const ShapeKey key{
        transform().world_stamp(), generation, map.scale, map.offset, color_, flip_x_, flip_y_};
    if (!(key == drawn_shape_)) {
        const WorldFrame& f = frame();
        screen_vertices_.clear();
        screen_vertices_.reserve(mesh_->vertices.size());
        for (const Vertex& v : mesh_->vertices) {
            Vec2 world = f.apply(local_point(s, v.position, flip_x_, flip_y_));
            screen_vertices_.push_back({map.to_screen(world), v.uv, multiply(v.color, color_)});
        }
        drawn_shape_ = key;
    }
    if (!mesh_->indices.empty()) painter.draw_triangles(nullptr, screen_vertices_, mesh_->indices);
}

}  // namespace engine
