/*
 * Draws a UI rect as a flat quad, a textured sprite or a tessellated vector shape, tinted by
 * drawn_color. picture_in does the catalogue lookup and aspect fitting for both prepare and draw,
 * so the texture is readied for the same corners it is drawn with. Shapes are tessellated once
 * into local vertices and mapped to the screen on each draw.
 */
#include "engine/ui/ui_image.h"

#include <array>

#include "engine/graphics/graphics_host.h"
#include "engine/graphics/shape_mesh.h"
#include "engine/graphics/sprite_asset.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/scene/scene_host.h"

namespace engine {

namespace {

// The largest rect of the picture's aspect centred inside `rect`.
Bounds2 fit_aspect(const Bounds2& rect, Vec2 picture) {
    Vec2 size = rect.size();
    if (picture.x <= 0 || picture.y <= 0 || size.x <= 0 || size.y <= 0) return rect;
    float aspect = picture.x / picture.y;
    // The wider side gives way: a 50x50 picture in a 200x100 rect has aspect 1, below the rect's
    // 2, so it becomes 100x100 with 50 pixels free left and right.
    Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
    Vec2 min = rect.center() - fitted * 0.5f;
    return {min, min + fitted};
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

const SpriteAsset* UiImage::picture_in(const Bounds2& rect, Bounds2& covered) const {
    if (sprite_.empty()) return nullptr;
    const SpriteAsset* asset = graphics_host(*this).sprites().find(sprite_.name);
    // Written only when the picture is found, so callers must check the asset before using the
    // rect.
    if (asset) covered = preserve_aspect_ ? fit_aspect(rect, asset->size) : rect;
    return asset;
}

void UiImage::prepare(Painter& painter, const Bounds2& rect) const {
    Bounds2 r;
    const SpriteAsset* asset = picture_in(rect, r);
    if (!asset || asset->source == SpriteSource::Shape || drawn_color().a <= 0) return;
    painter.prepare_sprite(*asset, {r.min, Vec2{r.max.x, r.min.y}, r.max, Vec2{r.min.x, r.max.y}});
}

void UiImage::draw(Painter& painter, const Bounds2& rect) {
    Color c = drawn_color();
    if (c.a <= 0) return;
    if (sprite_.empty()) {
        // Corners run from bottom left counterclockwise. Screen y points up while v is 1 at the
        // bottom edge.
        const std::array<Vertex, 4> vertices{{{rect.min, {0, 1}, c},
                                              {{rect.max.x, rect.min.y}, {1, 1}, c},
                                              {rect.max, {1, 0}, c},
                                              {{rect.min.x, rect.max.y}, {0, 0}, c}}};
        static constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        painter.draw_triangles(nullptr, vertices, indices);
        return;
    }
    const SpriteCatalog& catalog = graphics_host(*this).sprites();
    Bounds2 r;
    const SpriteAsset* asset = picture_in(rect, r);
    if (!asset) return;
    if (asset->source != SpriteSource::Shape) {
        painter.draw_sprite(*asset, {r.min, Vec2{r.max.x, r.min.y}, r.max, Vec2{r.min.x, r.max.y}}, c);
        return;
    }
    // The generation is compared too, because an unchanged pointer alone does not show that the
    // catalogue behind it is unchanged.
    if (tessellated_ != asset || tessellated_generation_ != catalog.generation()) {
        tessellate_shape(asset->shape, local_vertices_, indices_);
        tessellated_ = asset;
        tessellated_generation_ = catalog.generation();
    }
    // Position 0.5 in a rect starting at x 100 and 40 wide lands at 120. Rect and colour changes
    // therefore need no new tessellation.
    Vec2 size = r.size();
    screen_vertices_.resize(local_vertices_.size());
    for (std::size_t i = 0; i < local_vertices_.size(); ++i) {
        const Vertex& v = local_vertices_[i];
        screen_vertices_[i] = {
            {r.min.x + v.position.x * size.x, r.min.y + v.position.y * size.y}, v.uv, times(v.color, c)};
    }
    painter.draw_triangles(nullptr, screen_vertices_, indices_);
}

}  // namespace engine
