/*
 * Builds triangle lists for vector shapes: the outline's vertices go in first, then the indices
 * that join them. Polygons go through ear_clip(), which cuts off one corner at a time, while
 * circles and rounded rectangles share centre_fan(), which works because they are convex.
 */
#include "engine/graphics/shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

Vertex vertex_at(Vec2 p, Color color) { return {p, {p.x, 1 - p.y}, color}; }

// Twice the signed area of triangle o, a, b: positive for a left turn, negative for a right turn,
// zero when the points are in line. (0,0), (1,0), (0,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside, so touching ears are refused.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Expects vertices to hold the points in the same order, since the indices it writes are point
// numbers. A clean outline of n points gives n - 2 triangles: five points lose two ears in the
// loop and the last three form the third.
void ear_clip(const std::vector<Vec2>& points, const std::vector<Vertex>& vertices,
              std::vector<int>& indices) {
    int n = static_cast<int>(points.size());
    float area = 0;
    for (int i = 0; i < n; ++i) area += cross({}, points[i], points[(i + 1) % n]);
    std::vector<int> ring(n);
    // A negative area means clockwise, so the ring is reversed; the tests below read a positive
    // cross product as a convex corner.
    for (int i = 0; i < n; ++i) ring[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise order
    auto pos = [&](int index) { return vertices[index].position; };
    int guard = 0;
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        int m = static_cast<int>(ring.size());
        for (int i = 0; i < m && !clipped; ++i) {
            int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            if (cross(pos(a), pos(b), pos(c)) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (int k : ring)
                if (k != a && k != b && k != c && inside_triangle(pos(k), pos(a), pos(b), pos(c))) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            indices.insert(indices.end(), {a, b, c});
            ring.erase(ring.begin() + i);
            clipped = true;
        }
        // A self-touching or degenerate outline has no clean ear: fan out the rest.
        if (!clipped) break;
    }
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        indices.insert(indices.end(), {ring[0], ring[i], ring[i + 1]});
}

void centre_fan(std::vector<Vertex>& vertices, std::vector<int>& indices, Color color) {
    // Taken before the centre is added, so it is both the rim's count and the centre's index. With
    // 12 rim points the last triangle is 12, 11, 0, which closes the ring.
    int ring = static_cast<int>(vertices.size());
    vertices.push_back(vertex_at({0.5f, 0.5f}, color));
    for (int i = 0; i < ring; ++i) indices.insert(indices.end(), {ring, i, (i + 1) % ring});
}

}  // namespace

void tessellate_shape(const ShapeData& shape, std::vector<Vertex>& vertices, std::vector<int>& indices,
                      int segments) {
    vertices.clear();
    indices.clear();
    const Color fill = shape.fill;
    switch (shape.kind) {
        case ShapeKind::Polygon:
            if (shape.points.size() < 3) return;
            for (Vec2 p : shape.points) vertices.push_back(vertex_at(p, fill));
            ear_clip(shape.points, vertices, indices);
            return;
        case ShapeKind::Circle:
        case ShapeKind::Ellipse: {
            // The unit square's inscribed circle; the sprite's size stretches it into an ellipse.
            segments = std::max(segments, 3);
            for (int i = 0; i < segments; ++i) {
                float a =
                    2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
                vertices.push_back(vertex_at({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, fill));
            }
            centre_fan(vertices, indices, fill);
            return;
        }
        case ShapeKind::RoundedRect: {
            float r = std::clamp(shape.corner_radius, 0.0f, 0.5f);
            // In the order the angles need: corner 0 sweeps -90 to 0 degrees at the bottom right,
            // and each next one follows a quarter turn on. A corner has 9 rim points, 36 in total;
            // a radius of 0 puts its 9 on one spot and the fan still fills the square.
            const Vec2 centres[4] = {{1 - r, r}, {1 - r, 1 - r}, {r, 1 - r}, {r, r}};
            for (int corner = 0; corner < 4; ++corner) {
                for (int i = 0; i <= corner_segments; ++i) {
                    float a = std::numbers::pi_v<float> * 0.5f *
                              (static_cast<float>(corner) - 1 + static_cast<float>(i) / corner_segments);
                    vertices.push_back(
                        vertex_at(centres[corner] + Vec2{r * std::cos(a), r * std::sin(a)}, fill));
                }
            }
            centre_fan(vertices, indices, fill);
            return;
        }
        case ShapeKind::Gradient:
            vertices.push_back(vertex_at({0, 0}, shape.fill));
            vertices.push_back(vertex_at({1, 0}, shape.fill));
            vertices.push_back(vertex_at({1, 1}, shape.fill_to));
            vertices.push_back(vertex_at({0, 1}, shape.fill_to));
            indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});
            return;
    }
}

}  // namespace engine
