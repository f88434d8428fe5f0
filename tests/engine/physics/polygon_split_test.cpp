/*
 * Splits outlines into convex pieces and compares the number of pieces, their corner counts and
 * their summed area with known values. The area helpers walk the shape's single point array, using
 * piece_sizes to tell where each piece begins.
 */
#include "engine/physics/polygon_split.h"

#include <cmath>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::ColliderShape;
using engine::Vec2;

// Shoelace sum over one piece, with the modulo joining the last corner to the first. The sign
// depends on the winding, so the absolute value is taken; a unit square sums to 2 and gives 1.
float piece_area(const ColliderShape& s, std::size_t first, int n) {
    float twice = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 a = s.points[first + static_cast<std::size_t>(i)];
        Vec2 b = s.points[first + static_cast<std::size_t>((i + 1) % n)];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// Pieces lie back to back in points, so at advances by each piece's size; sizes 3 and 4 start at 0
// and 3.
float total_area(const ColliderShape& s) {
    float sum = 0;
    std::size_t at = 0;
    for (int n : s.piece_sizes) {
        sum += piece_area(s, at, n);
        at += static_cast<std::size_t>(n);
    }
    return sum;
}

std::vector<Vec2> circle_outline(int corners) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(corners);
        out.push_back({std::cos(a), std::sin(a)});
    }
    return out;
}

struct SplitCase {
    const char* name;
    std::vector<Vec2> outline;
    std::size_t pieces;
    float area;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CoversTheOutlineWithConvexPiecesOfAtMostEightCorners) {
    const SplitCase& c = GetParam();
    ColliderShape shape;
    engine::split_into_convex(c.outline, shape);
    EXPECT_EQ(shape.piece_sizes.size(), c.pieces) << c.name;
    EXPECT_NEAR(total_area(shape), c.area, 1e-3f) << c.name;
    for (int n : shape.piece_sizes) {
        EXPECT_GE(n, 3) << c.name;
        EXPECT_LE(n, ColliderShape::max_piece_corners) << c.name;
    }
}

// Turns the winding round while keeping the same shape, so the result must not depend on
// direction.
std::vector<Vec2> reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

const std::vector<Vec2> l_shape{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
// A regular n-gon of radius 1 has the area n / 2 * sin(2 * pi / n), about 3.061 for 16 corners.
const float sixteen_gon_area = 8 * std::sin(2 * 3.14159265f / 16);

// Sixteen corners make 14 triangles and a piece of eight corners holds 6 of them, hence 3 pieces.
// The L has area 3 + 2 = 5. Outlines without area give no pieces at all.
INSTANTIATE_TEST_SUITE_P(
    Outlines, SplitTest,
    testing::Values(
        SplitCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        SplitCase{"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        SplitCase{
            "repeats and a straight corner", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}, 1, 2},
        SplitCase{"sixteen corners", circle_outline(16), 3, sixteen_gon_area}, SplitCase{"L", l_shape, 4, 5},
        SplitCase{"clockwise L", reversed(l_shape), 4, 5}, SplitCase{"flat", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
        SplitCase{"two corners", {{0, 0}, {1, 1}}, 0, 0}));

}  // namespace
