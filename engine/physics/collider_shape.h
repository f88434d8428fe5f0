#pragma once
// A collider's outline in world units: one circle, or convex pieces of at most eight corners each.

#include <span>
#include <vector>

#include "engine/base/block_pool.h"
#include "engine/math/vec.h"

namespace engine {

struct ColliderShape {
    static constexpr int max_piece_corners = 8;

    bool circle = false;
    Vec2 center;       // circle only
    float radius = 0;  // circle only
    // Pooled: colliders made during play (copies of templates) reuse their shapes' storage.
    std::vector<Vec2, detail::RecyclingAllocator<Vec2>> points;  // the pieces' corners back to back
    std::vector<int, detail::RecyclingAllocator<int>> piece_sizes;

    void clear() {
        circle = false;
        radius = 0;
        points.clear();
        piece_sizes.clear();
    }
    void set_circle(Vec2 c, float r) {
        clear();
        circle = true;
        center = c;
        radius = r;
    }
    // One convex piece (3 to max_piece_corners corners, either winding).
    void add_piece(std::span<const Vec2> corners) {
        points.insert(points.end(), corners.begin(), corners.end());
        piece_sizes.push_back(static_cast<int>(corners.size()));
    }
};

}  // namespace engine
