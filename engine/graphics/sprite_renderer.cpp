#include "engine/graphics/sprite_renderer.h"

#include "engine/graphics/graphics_host.h"
#include "engine/graphics/screen_map.h"
#include "engine/graphics/shape_mesh.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/graphics/world_frame.h"
#include "engine/scene/scene_host.h"

namespace engine {
namespace {

// A point of the picture's unit square in the object's local space, after flips.
Vec2 local_point(const SpriteAsset& s, Vec2 unit, bool flip_x, bool flip_y) {
    float u = flip_x ? 1 - unit.x : unit.x;
    float v = flip_y ? 1 - unit.y : unit.y;
    return {(u - s.pivot.x) * s.size.x, (v - s.pivot.y) * s.size.y};
}

}  // namespace

const SpriteAsset* SpriteRenderer::asset() const {
    return sprite_.empty() ? nullptr : graphics_host(*this).sprites().find(sprite_.name);
}

std::array<Vec2, 4> SpriteRenderer::world_corners() const {
    const SpriteAsset* s = asset();
    WorldFrame frame = WorldFrame::of(transform());
    if (!s) return {frame.origin, frame.origin, frame.origin, frame.origin};
    static constexpr Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = frame.apply(local_point(*s, unit[i], flip_x_, flip_y_));
    return out;
}

Bounds2 SpriteRenderer::world_bounds() const {
    std::array<Vec2, 4> corners = world_corners();
    Bounds2 box{corners[0], corners[0]};
    for (Vec2 c : corners) include(box, c);
    return box;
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
    std::uint64_t generation = graphics_host(*this).sprites().generation();
    if (tessellated_ != &s || tessellated_generation_ != generation) {
        tessellate_shape(s.shape, local_vertices_, indices_);
        tessellated_ = &s;
        tessellated_generation_ = generation;
    }
    WorldFrame frame = WorldFrame::of(transform());
    screen_vertices_.clear();
    for (const Vertex& v : local_vertices_) {
        Vec2 world = frame.apply(local_point(s, v.position, flip_x_, flip_y_));
        screen_vertices_.push_back({map.to_screen(world), v.uv, multiply(v.color, color_)});
    }
    if (!indices_.empty()) painter.draw_triangles(nullptr, screen_vertices_, indices_);
}

}  // namespace engine
