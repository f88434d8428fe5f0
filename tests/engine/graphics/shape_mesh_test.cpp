/*
 * Checks the triangles made from shape descriptions. The main test runs over a table of shapes and
 * compares vertex and triangle counts, winding, total area and texture coordinates; two further
 * tests look at vertex colours. Shapes fill the unit square, and round ones are approximated by
 * chords, so their expected areas are those of the polygon, not of the true curve.
 */
#include "engine/graphics/shape_mesh.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

using engine::ShapeData;
using engine::ShapeKind;
using engine::Vec2;

// Half the cross product of two edges: positive when a, b, c run counter-clockwise with y up. For
// (0, 0), (1, 0), (0, 1) it is 0.5; swapping two points gives -0.5.
float signed_area(Vec2 a, Vec2 b, Vec2 c) {
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

struct ShapeCase {
    const char* label;
    ShapeData shape;
    std::size_t vertices;
    std::size_t triangles;
    float area;  // of the unit-square shape
};

// Leaves kind at its default, so the cases rely on that default being tessellated from points.
ShapeData polygon(std::vector<Vec2> points) {
    ShapeData s;
    s.points = std::move(points);
    return s;
}
ShapeData of_kind(ShapeKind kind, float corner = 0.1f) {
    ShapeData s;
    s.kind = kind;
    s.corner_radius = corner;
    return s;
}

// Forty-eight triangles around the centre, each 0.5 x 0.25 x sin(2 pi / 48) for a radius of 0.5.
// The sum is about 0.783, just under the full disc's 0.785.
const float circle48 = 0.5f * 48 * 0.25f * std::sin(2 * std::numbers::pi_v<float> / 48);
// The square less four corners, each cut along 8 chords of radius r.
float rounded_area(float r) { return 1 - 4 * (r * r - 4 * r * r * std::sin(std::numbers::pi_v<float> / 16)); }

class ShapeMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle counter-clockwise and together covering exactly the shape: catches overlaps and holes.
TEST_P(ShapeMeshTest, CoversTheShapeWithCounterClockwiseTriangles) {
    const ShapeCase& c = GetParam();
    // The output vectors start with stale content; the size checks below fail unless
    // tessellate_shape discards it.
    std::vector<engine::Vertex> vertices{{}};
    std::vector<int> indices{7};
    engine::tessellate_shape(c.shape, vertices, indices);
    ASSERT_EQ(vertices.size(), c.vertices) << c.label;
    ASSERT_EQ(indices.size(), c.triangles * 3) << c.label;
    float total = 0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        // Must stop the test on a bad index, because the next statement uses these indices to read
        // vertices.
        for (int k = 0; k < 3; ++k) ASSERT_LT(static_cast<std::size_t>(indices[t + k]), vertices.size());
        float a = signed_area(vertices[indices[t]].position, vertices[indices[t + 1]].position,
                              vertices[indices[t + 2]].position);
        EXPECT_GT(a, 0) << c.label << " triangle " << t / 3;
        total += a;
    }
    // With every triangle positive, an overlap pushes the sum above the expected area and a gap
    // leaves it below.
    EXPECT_NEAR(total, c.area, 1e-4f) << c.label;
    for (const engine::Vertex& v : vertices) {
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x) << c.label;
        // Texture coordinates run downwards while positions run upwards, so y 0 samples v 1.
        EXPECT_FLOAT_EQ(v.uv.y, 1 - v.position.y) << c.label;
    }
}

// Polygons of n points give n - 2 triangles, and fewer than three points give none. The rounded
// rectangle has 9 points on each of 4 corners plus a centre, hence 37 vertices and 36 triangles.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapeMeshTest,
    ::testing::Values(
        ShapeCase{"triangle", polygon({{0, 0}, {1, 0}, {0.5f, 1}}), 3, 1, 0.5f},
        ShapeCase{"clockwise square", polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 4, 2, 1},
        // An L: a fan from the first point would cover the notch.
        ShapeCase{"concave L", polygon({{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}}), 6, 4,
                  0.75f},
        ShapeCase{"notch at the start", polygon({{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 0.5f}}),
                  6, 4, 0.75f},
        ShapeCase{"two points", polygon({{0, 0}, {1, 1}}), 0, 0, 0},
        ShapeCase{"circle", of_kind(ShapeKind::Circle), 49, 48, circle48},
        ShapeCase{"ellipse", of_kind(ShapeKind::Ellipse), 49, 48, circle48},
        ShapeCase{"rounded rectangle", of_kind(ShapeKind::RoundedRect, 0.25f), 37, 36, rounded_area(0.25f)},
        ShapeCase{"gradient", of_kind(ShapeKind::Gradient), 4, 2, 1}));

TEST(ShapeMesh, GradientRunsFromFillAtTheBottomToFillToAtTheTop) {
    ShapeData sky = of_kind(ShapeKind::Gradient);
    sky.fill = {0.5f, 0.8f, 0.9f, 1};
    sky.fill_to = {0.9f, 0.95f, 1, 0.5f};
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    engine::tessellate_shape(sky, vertices, indices);
    ASSERT_EQ(vertices.size(), 4u);
    for (const engine::Vertex& v : vertices) EXPECT_EQ(v.color, v.position.y == 0 ? sky.fill : sky.fill_to);
}

TEST(ShapeMesh, ShapesTakeTheirFill) {
    ShapeData sun = of_kind(ShapeKind::Circle);
    sun.fill = {1, 0.8f, 0, 1};
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    // The last argument sets the number of ring segments: 12 here, plus the centre, makes 13
    // vertices.
    engine::tessellate_shape(sun, vertices, indices, 12);
    ASSERT_EQ(vertices.size(), 13u);
    for (const engine::Vertex& v : vertices) EXPECT_EQ(v.color, sun.fill);
}

}  // namespace
