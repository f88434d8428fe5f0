#pragma once
// What a backend draws with. Everything is in screen pixels with y up; the engine maps world
// coordinates through the camera before it calls a painter.

#include <array>
#include <span>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

struct SpriteAsset;

// One corner of a triangle: screen position, texture coordinate (0..1, v down the picture), colour.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float size_px = 32;
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
};

class Painter {
public:
    virtual ~Painter() = default;

    // Starts a frame filled with `background`.
    virtual void clear(Color background) = 0;
    // A catalogue picture stretched over a screen quad. Corners in picture order: bottom-left,
    // bottom-right, top-right, top-left (flips and mirroring are already applied to them). The
    // backend rasterizes vector pictures at the quad's size, so they stay crisp.
    virtual void draw_sprite(const SpriteAsset& sprite, const std::array<Vec2, 4>& corners, Color tint) = 0;
    // Readies, ahead of its frame, what drawing the picture over these corners will need (a texture
    // rasterized at that size), so a scene's first frame does not wait on it. Nothing by default.
    virtual void prepare_sprite(const SpriteAsset& /*sprite*/, const std::array<Vec2, 4>& /*corners*/) {}
    // Coloured triangles, textured with `texture`'s picture when it is not null (meshes, trails,
    // particles, vector shapes).
    virtual void draw_triangles(const SpriteAsset* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) = 0;
    // One line of UTF-8 text; `anchor` is the baseline point that `style.align` refers to.
    virtual void draw_text(std::string_view utf8, Vec2 anchor, const TextStyle& style) = 0;
    // Width and height in pixels that draw_text would cover.
    virtual Vec2 measure_text(std::string_view utf8, float size_px) = 0;
};

}  // namespace engine
