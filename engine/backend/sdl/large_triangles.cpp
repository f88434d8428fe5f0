/*
 * Cuts triangles that are too big for the software rasterizer into smaller ones that cover the
 * same area. largest_safe_triangle_area gives the limit for a texture, drawn_as_rectangle and
 * has_large_triangle tell whether a draw needs cutting, and split_large_triangles does it. The
 * last two share each_triangle, so they agree on which triangles a list holds. No state is kept
 * between calls.
 */
#include "engine/backend/sdl/large_triangles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

struct Extent {
    float min_x, min_y, max_x, max_y;
};

Extent extent(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return {std::min({a.position.x, b.position.x, c.position.x}),
            std::min({a.position.y, b.position.y, c.position.y}),
            std::max({a.position.x, b.position.x, c.position.x}),
            std::max({a.position.y, b.position.y, c.position.y})};
}

// Half the cross product of two edges; the absolute value makes winding irrelevant. Corners (0,0),
// (10,0) and (0,6) give a cross of 60 and an area of 30.
float area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const double cross = (static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
                         (static_cast<double>(b.position.y) - a.position.y) * (c.position.x - a.position.x);
    return static_cast<float>(std::abs(cross) * 0.5);
}

// NaN areas count as small: there is nothing sensible to cut.
bool too_large(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float max_area) {
    return area(a, b, c) > max_area;
}

// Rounds halves up, so the order of the two ends does not matter: 0 and 255 give 128 either way.
// The sum is made in int because it can exceed 255.
Uint8 middle(Uint8 a, Uint8 b) { return static_cast<Uint8>((static_cast<int>(a) + b + 1) / 2); }

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return SDL_Vertex{{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
                      {middle(a.color.r, b.color.r), middle(a.color.g, b.color.g),
                       middle(a.color.b, b.color.b), middle(a.color.a, b.color.a)},
                      {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

// Left squared, since the lengths are only compared with each other.
float length_squared(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = a.position.x - b.position.x;
    const float dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

// Visits corner indices in threes, counting through the vertices themselves when there are no
// indices. One or two left over at the end are dropped, and a triangle with an index out of range
// is skipped, so a visitor can index the vertices without checking.
template <class Visit>
void each_triangle(std::size_t vertex_count, std::span<const int> indices, Visit visit) {
    const std::size_t count = indices.empty() ? vertex_count : indices.size();
    auto in_range = [&](int k) { return k >= 0 && static_cast<std::size_t>(k) < vertex_count; };
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        std::array<int, 3> t{static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2)};
        if (!indices.empty()) t = {indices[i], indices[i + 1], indices[i + 2]};
        if (in_range(t[0]) && in_range(t[1]) && in_range(t[2])) visit(t);
    }
}

}  // namespace

float largest_safe_triangle_area(int texture_width, int texture_height) {
    // The rasterizer works in half pixels, so its doubled area is eight times the area in pixels, and
    // it multiplies that by a texel coordinate; both must stay well inside 2^31.
    const float texels = static_cast<float>(std::max({1, texture_width, texture_height}));
    // A 1024-texel side gives 134217728 / 1024 = 131072 square pixels. The floor of 1 texel above
    // keeps an untextured draw from dividing by zero.
    return static_cast<float>(1 << 30) / 8.0f / texels;
}

// Corners run around the quad, with 0-1 and 2-3 level and 1-2 and 3-0 vertical. Coordinates are
// compared exactly, so the slightest tilt returns false. The products in the flip test must be
// positive, so a quad with no width or height, or with a single texel coordinate along a side,
// returns false too.
bool drawn_as_rectangle(std::span<const SDL_Vertex, 4> q) {
    const bool upright = q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
                         q[0].position.x == q[3].position.x && q[1].position.x == q[2].position.x;
    const bool texture_upright = q[0].tex_coord.y == q[1].tex_coord.y &&
                                 q[2].tex_coord.y == q[3].tex_coord.y &&
                                 q[0].tex_coord.x == q[3].tex_coord.x && q[1].tex_coord.x == q[2].tex_coord.x;
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    const bool one_colour =
        same(q[0].color, q[1].color) && same(q[0].color, q[2].color) && same(q[0].color, q[3].color);
    // A flipped texture goes to the triangle rasterizer.
    const bool unflipped = (q[1].position.x - q[0].position.x) * (q[1].tex_coord.x - q[0].tex_coord.x) > 0 &&
                           (q[3].position.y - q[0].position.y) * (q[3].tex_coord.y - q[0].tex_coord.y) > 0;
    return upright && texture_upright && one_colour && unflipped;
}

bool has_large_triangle(std::span<const SDL_Vertex> vertices, std::span<const int> indices, float max_area) {
    bool large = false;
    each_triangle(vertices.size(), indices, [&](const std::array<int, 3>& t) {
        // Once one is found, the remaining triangles are still visited but no longer measured.
        large = large || too_large(vertices[t[0]], vertices[t[1]], vertices[t[2]], max_area);
    });
    return large;
}

bool split_large_triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                           SDL_FRect bounds, float max_area, std::size_t max_pieces,
                           std::vector<SDL_Vertex>& out_vertices, std::vector<int>& out_indices) {
    // The input vertices keep their places at the front, so the original indices stay valid and
    // midpoints are added behind them.
    out_vertices.assign(vertices.begin(), vertices.end());
    out_indices.clear();
    bool fits = true;
    // Triangles still to look at, depth first so the list stays short.
    std::vector<std::array<int, 3>> pending;
    each_triangle(vertices.size(), indices, [&](const std::array<int, 3>& first) {
        pending.push_back(first);
        while (fits && !pending.empty()) {
            std::array<int, 3> t = pending.back();
            pending.pop_back();
            // These refer into out_vertices and dangle once a midpoint is appended, so they must
            // not be used after the push_back below.
            const SDL_Vertex& a = out_vertices[static_cast<std::size_t>(t[0])];
            const SDL_Vertex& b = out_vertices[static_cast<std::size_t>(t[1])];
            const SDL_Vertex& c = out_vertices[static_cast<std::size_t>(t[2])];
            const Extent e = extent(a, b, c);
            // Tested before the size, so parts far off the output are dropped whole instead of
            // using up pieces. A piece that just touches the bounds is kept.
            if (e.max_x < bounds.x || e.max_y < bounds.y || e.min_x > bounds.x + bounds.w ||
                e.min_y > bounds.y + bounds.h)
                continue;
            if (!too_large(a, b, c, max_area)) {
                // The limit counts pieces over the whole call, not per input triangle.
                if (out_indices.size() / 3 >= max_pieces) {
                    fits = false;
                    break;
                }
                out_indices.insert(out_indices.end(), t.begin(), t.end());
                continue;
            }
            // Cut the longest edge (corners k0-k1) at its middle; k2 is the corner across from it.
            const std::array<float, 3> edge{length_squared(a, b), length_squared(b, c), length_squared(c, a)};
            // Edge i runs from corner i to the next, wrapping round: if edge 2 is longest, k0 is
            // t[2], k1 is t[0] and k2 is t[1]. Each cut halves the area, so 1000000 square pixels
            // under a limit of 131072 take three rounds and end as 8 pieces of 125000.
            const int longest = static_cast<int>(std::max_element(edge.begin(), edge.end()) - edge.begin());
            const int k0 = t[static_cast<std::size_t>(longest)];
            const int k1 = t[static_cast<std::size_t>((longest + 1) % 3)];
            const int k2 = t[static_cast<std::size_t>((longest + 2) % 3)];
            // Bounds the vertices as well, input included, because cutting can add many before any
            // piece is small enough to be counted.
            if (out_vertices.size() >= max_pieces * 3) {
                fits = false;
                break;
            }
            const SDL_Vertex m = midpoint(out_vertices[static_cast<std::size_t>(k0)],
                                          out_vertices[static_cast<std::size_t>(k1)]);
            const int mid = static_cast<int>(out_vertices.size());
            out_vertices.push_back(m);
            // Both halves keep the winding of the whole.
            pending.push_back({k0, mid, k2});
            pending.push_back({mid, k1, k2});
        }
        // After a failure the list may still hold work. The walk goes on to the remaining
        // triangles, but with fits false the loop above does nothing for them.
        pending.clear();
    });
    return fits;
}

}  // namespace engine
