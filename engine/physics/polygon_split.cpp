/*
 * Cuts an outline into convex pieces. The outline is first cleaned of repeated and straight-line
 * corners, then dropped if fewer than three corners or almost no area remain. A clockwise ring is
 * reversed, because the convexity test and the ear test both read a positive turn as convex. A
 * convex ring becomes one piece or a fan around its first corner; any other ring loses one
 * triangle at a time.
 */
#include "engine/physics/polygon_split.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Compared with squared distances, so corners up to 1e-5 units apart count as one.
constexpr float same_point2 = 1e-10f;
constexpr float flat = 1e-9f;

// Twice the signed area of triangle o, a, b, positive for a counter-clockwise turn: (0,0), (1,0),
// (0,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float dist2(Vec2 a, Vec2 b) { return (a - b).dot(a - b); }

// Shoelace sum, positive for counter-clockwise order: the unit square from (0,0) gives 0 + 1 + 1 +
// 0 = 2.
float twice_area(const std::vector<Vec2>& p) {
    float sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i];
        Vec2 b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Drops repeated corners and corners on a straight line through their neighbours.
std::vector<Vec2> cleaned(std::span<const Vec2> outline) {
    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || dist2(v, p.back()) > same_point2) p.push_back(v);
    while (p.size() > 1 && dist2(p.front(), p.back()) <= same_point2) p.pop_back();
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()];
            Vec2 b = p[(i + 1) % p.size()];
            if (std::fabs(cross(a, p[i], b)) <= flat) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Removing a corner changes the turn at both neighbours, so the scan starts over.
                break;
            }
        }
    }
    return p;
}

bool convex_ccw(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

bool inside_triangle(Vec2 v, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, v) >= 0 && cross(b, c, v) >= 0 && cross(c, a, v) >= 0;
}

void add_fan(const std::vector<Vec2>& p, ColliderShape& out) {
    constexpr std::size_t max = ColliderShape::max_piece_corners;
    if (p.size() <= max) {
        out.add_piece(p);
        return;
    }
    Vec2 piece[max];
    // Neighbouring pieces share a corner as well as p[0], which leaves no gap between them. If max
    // were 8, ten corners would give 0,1..7 and then 0,7,8,9.
    for (std::size_t first = 1; first + 1 < p.size(); first += max - 2) {
        std::size_t last = std::min(first + max - 2, p.size() - 1);
        std::size_t n = 0;
        piece[n++] = p[0];
        for (std::size_t i = first; i <= last; ++i) piece[n++] = p[i];
        out.add_piece(std::span<const Vec2>(piece, n));
    }
}

void add_ears(const std::vector<Vec2>& p, ColliderShape& out) {
    // Holds indices into p, so cutting an ear removes an index and leaves the corners themselves
    // in place.
    std::vector<std::size_t> ring(p.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    while (ring.size() >= 3) {
        bool cut = false;
        std::size_t m = ring.size();
        for (std::size_t k = 0; k < m && !cut; ++k) {
            Vec2 a = p[ring[(k + m - 1) % m]];
            Vec2 b = p[ring[k]];
            Vec2 c = p[ring[(k + 1) % m]];
            float turn = cross(a, b, c);
            if (std::fabs(turn) <= flat) {
                // A corner left flat by earlier cuts covers nothing.
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
                cut = true;
                break;
            }
            // A clockwise turn is a reflex corner, whose triangle lies outside the outline.
            if (turn < 0) continue;
            bool blocked = false;
            for (std::size_t j = 0; j < m && !blocked; ++j) {
                Vec2 v = p[ring[j]];
                if (j == k || j == (k + 1) % m || j == (k + m - 1) % m) continue;
                // Points on an edge count as inside, so a corner coinciding with one of the
                // triangle's own would block the cut.
                if (dist2(v, a) <= same_point2 || dist2(v, b) <= same_point2 || dist2(v, c) <= same_point2)
                    continue;
                blocked = inside_triangle(v, a, b, c);
            }
            if (blocked) continue;
            Vec2 triangle[3] = {a, b, c};
            out.add_piece(triangle);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            cut = true;
        }
        // No ear at all: the outline crosses itself; keep the pieces found so far.
        if (!cut) return;
    }
}

}  // namespace

void split_into_convex(std::span<const Vec2> outline, ColliderShape& out) {
    std::vector<Vec2> p = cleaned(outline);
    if (p.size() < 3) return;
    float area = twice_area(p);
    if (std::fabs(area) <= flat) return;
    if (area < 0) std::reverse(p.begin(), p.end());
    if (convex_ccw(p))
        add_fan(p, out);
    else
        add_ears(p, out);
}

}  // namespace engine
