#pragma once
// A picture of the sprite catalogue (content/sprites.json): a Twemoji or SVG file, a PNG file, or a
// vector shape of our own, with its size in world units and its pivot.

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

enum class SpriteSource { Svg, Png, Shape };

enum class ShapeKind { Polygon, Circle, Ellipse, RoundedRect, Gradient };

// A vector shape in the sprite's own unit square (0..1 on both axes, y up), drawn by the engine.
struct ShapeData {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;    // polygon outline
    float corner_radius = 0.1f;  // rounded rectangle, in unit-square units
    Color fill{1, 1, 1, 1};
    Color fill_to{1, 1, 1, 1};  // gradient: bottom colour `fill`, top colour `fill_to`
};

struct SpriteAsset {
    std::string name;
    SpriteSource source = SpriteSource::Shape;
    std::string file;  // absolute path of the SVG or PNG file; empty for shapes
    ShapeData shape;
    Vec2 size{1, 1};         // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};  // 0..1 across the picture, (0,0) bottom-left
};

}  // namespace engine
