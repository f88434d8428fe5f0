#pragma once
// A painter that draws nothing and records every call, so tests can check order and geometry.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/painter.h"

namespace engine {

struct PaintCall {
    enum class Kind { Clear, Sprite, Triangles, Text, Image };
    Kind kind = Kind::Clear;
    std::string sprite;             // picture name; empty for untextured triangles and text
    std::array<Vec2, 4> corners{};  // sprites
    Color color;                    // clear background, sprite tint, text colour
    std::vector<Vertex> vertices;   // triangles
    std::vector<int> indices;
    std::string text;
    Vec2 anchor;
    std::uint64_t image = 0;  // run-time pictures: id and generation; corners as for sprites
    std::uint64_t generation = 0;
};

class RecordingPainter : public Painter {
public:
    void clear(Color background) override;
    void draw_sprite(const SpriteAsset& sprite, const std::array<Vec2, 4>& corners, Color tint) override;
    void draw_triangles(const SpriteAsset* texture, std::span<const Vertex> vertices,
                        std::span<const int> indices) override;
    void draw_image(const PixelImage& image, const std::array<Vec2, 4>& corners) override;
    void draw_text(std::string_view utf8, Vec2 anchor, const TextStyle& style) override;
    // Every character is size_px * 0.5 wide and size_px high.
    Vec2 measure_text(std::string_view utf8, float size_px) override;

    const std::vector<PaintCall>& calls() const { return calls_; }
    // Calls after the last clear, without the clear.
    std::vector<const PaintCall*> drawn() const;
    void reset() { calls_.clear(); }

private:
    std::vector<PaintCall> calls_;
};

}  // namespace engine
