#pragma once
// A picture of the sprite catalogue, or a flat colour when it has none, stretched over its rect.

#include <cstdint>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/graphics/painter.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

struct SpriteAsset;

class UiImage : public Component {
public:
    const SpriteRef& sprite() const { return sprite_; }
    void set_sprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // Fits the picture inside the rect at its own aspect instead of stretching it.
    bool preserve_aspect() const { return preserve_aspect_; }
    void set_preserve_aspect(bool p) { preserve_aspect_ = p; }

    // A factor on the colour's red, green and blue that buttons use for their pressed look; 1 is none.
    float shade() const { return shade_; }
    void set_shade(float shade) { shade_ = shade; }
    // The colour it draws with: colour times shade, alpha kept.
    Color drawn_color() const { return {color_.r * shade_, color_.g * shade_, color_.b * shade_, color_.a}; }

    // Draws over `rect` (screen pixels). A sprite the catalogue lacks draws nothing.
    void draw(Painter& painter, const Bounds2& rect);
    // Readies a picture's texture for drawing over `rect` (Painter::prepare_sprite).
    void prepare(Painter& painter, const Bounds2& rect) const;

private:
    // The catalogue picture and the rect it covers inside `rect`; null for none or an unknown one.
    const SpriteAsset* picture_in(const Bounds2& rect, Bounds2& covered) const;

    SpriteRef sprite_;
    Color color_ = Color::white();
    bool preserve_aspect_ = false;
    float shade_ = 1;
    // A vector shape's triangles in its unit square, kept until the picture changes.
    const SpriteAsset* tessellated_ = nullptr;
    std::uint64_t tessellated_generation_ = 0;
    std::vector<Vertex> local_vertices_;
    std::vector<int> indices_;
    std::vector<Vertex> screen_vertices_;
};

}  // namespace engine
