/*
 * Draws a closed ring of local points as a triangle fan around a centre. Texture coordinates come
 * from the rest shape if there is one, so the picture deforms with the points; otherwise they
 * follow the current positions. Bounds and vertices both go through the object's WorldFrame, which
 * keeps culling in step with what is drawn.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/graphics/graphics_host.h"
#include "engine/graphics/screen_map.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/graphics/world_frame.h"
#include "engine/scene/scene_host.h"

namespace engine {

// The coordinates are computed with the sprite set at this moment, so set the sprite first.
void MeshRenderer::set_rest_shape(Vec2 center, std::span<const Vec2> ring) {
    center_ = center;
    ring_.assign(ring.begin(), ring.end());
    rest_uv_.clear();
    rest_uv_.push_back(uv_of(center));
    for (Vec2 p : ring) rest_uv_.push_back(uv_of(p));
}

// rest_uv_ holds the centre plus one entry per ring point, hence the + 1.
void MeshRenderer::set_points(std::span<const Vec2> ring) {
    if (!rest_uv_.empty() && rest_uv_.size() != ring.size() + 1) rest_uv_.clear();
    ring_.assign(ring.begin(), ring.end());
}

// Without a sprite the picture is a unit square with a central pivot: local (0.5, 0.5) gives (1,
// 0), the top right corner, because v runs downwards.
Vec2 MeshRenderer::uv_of(Vec2 local) const {
    const SpriteAsset* s = sprite_.empty() ? nullptr : graphics_host(*this).sprites().find(sprite_.name);
    Vec2 size = s ? s->size : Vec2{1, 1};
    Vec2 pivot = s ? s->pivot : Vec2{0.5f, 0.5f};
    return {local.x / size.x + pivot.x, 1 - (local.y / size.y + pivot.y)};
}

Bounds2 MeshRenderer::world_bounds() const {
    WorldFrame frame = WorldFrame::of(transform());
    Vec2 c = frame.apply(center_);
    Bounds2 box{c, c};
    for (Vec2 p : ring_) include(box, frame.apply(p));
    return box;
}

void MeshRenderer::draw(Painter& painter, const ScreenMap& map) {
    if (ring_.size() < 2) return;
    const SpriteAsset* s = sprite_.empty() ? nullptr : graphics_host(*this).sprites().find(sprite_.name);
    // A Shape sprite has no texture here; its fill colour goes into the tint instead.
    const SpriteAsset* texture = s && s->source != SpriteSource::Shape ? s : nullptr;
    Color tint = s && !texture ? multiply(color_, s->shape.fill) : color_;
    WorldFrame frame = WorldFrame::of(transform());
    bool rest = rest_uv_.size() == ring_.size() + 1;
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({map.to_screen(frame.apply(center_)), rest ? rest_uv_[0] : uv_of(center_), tint});
    int n = static_cast<int>(ring_.size());
    for (int i = 0; i < n; ++i) {
        Vec2 uv = rest ? rest_uv_[i + 1] : uv_of(ring_[i]);
        vertices_.push_back({map.to_screen(frame.apply(ring_[i])), uv, tint});
        // Vertex 0 is the centre, so ring point i is vertex 1 + i. The modulo closes the fan: with
        // 3 points the last triangle is 0, 3, 1.
        indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    painter.draw_triangles(texture, vertices_, indices_);
}

}  // namespace engine
