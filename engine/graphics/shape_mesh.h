#pragma once
// Vector shapes as triangles in their unit square (0..1, y up), coloured by the shape's fill.

#include <vector>

#include "engine/graphics/painter.h"
#include "engine/graphics/sprite_asset.h"

namespace engine {

// Ring segments of circles and ellipses.
inline constexpr int circle_segments = 48;
// Segments of each rounded-rectangle corner.
inline constexpr int corner_segments = 8;

// Replaces `vertices` and `indices` with the shape's triangles: polygons by ear clipping (any simple
// outline, either winding), circles and ellipses as a centre fan of `segments`, rounded rectangles as
// a centre fan, gradients as one quad coloured `fill` at the bottom and `fill_to` at the top. UVs
// follow the position with v running down. A polygon of fewer than 3 points gives nothing.
void tessellate_shape(const ShapeData& shape, std::vector<Vertex>& vertices, std::vector<int>& indices,
                      int segments = circle_segments);

// A shape's triangles in its unit square, made once and shared by everything that draws it.
struct ShapeMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace engine
