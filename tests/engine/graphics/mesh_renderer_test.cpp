/*
 * Checks how a centre and a ring of points become one triangle fan and a set of world bounds. The
 * fixture puts an object at x 1 with a 2 x 2 picture; the tests change its points and read back
 * what draw() returns. At 72 pixels per unit around (640, 360), the object's origin lands at (712,
 * 360).
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/scene/scene_object.h"

#include "tests/engine/graphics/drawing_fixture.h"

namespace {

using engine::MeshRenderer;
using engine::Vec2;

class MeshRendererTest : public graphics_test::DrawingTest {
protected:
    void SetUp() override {
        picture("cloud", {2, 2});
        mesh_ = &sim_.make_object("Cloud", {1, 0, 0}).add_component<MeshRenderer>();
        mesh_->set_sprite({"cloud"});
    }
    MeshRenderer* mesh_ = nullptr;
    const std::vector<Vec2> square_{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
};

TEST_F(MeshRendererTest, DrawsATexturedFanAroundTheCentre) {
    mesh_->set_points(square_);
    std::vector<const engine::PaintCall*> calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->sprite, "cloud");
    ASSERT_EQ(calls[0]->vertices.size(), 5u);
    // Vertex 0 is the centre and 1 to 4 the ring; the last triangle, 0 4 1, closes the fan.
    EXPECT_EQ(calls[0]->indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
    EXPECT_EQ(calls[0]->vertices[0].position, (Vec2{640 + 72, 360}));
    // The ring spans the picture: its bottom-left point samples the picture's bottom-left corner.
    EXPECT_EQ(calls[0]->vertices[1].uv, (Vec2{0, 1}));
    EXPECT_EQ(calls[0]->vertices[3].uv, (Vec2{1, 0}));
}

TEST_F(MeshRendererTest, DeformedPointsKeepTheirRestTextureCoordinates) {
    mesh_->set_rest_shape({0, 0}, square_);
    std::vector<Vec2> squashed{{-1.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {-1.5f, 0.5f}};
    // Moving the points must not move the texture: point 1 goes to (-1.5, -0.5) but still samples
    // (0, 1), its place in the rest ring.
    mesh_->set_points(squashed);
    mesh_->set_center({0, -0.25f});
    const auto& v = draw().at(0)->vertices;
    EXPECT_EQ(v[0].uv, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(v[1].uv, (Vec2{0, 1}));
    EXPECT_EQ(v[1].position, (Vec2{640 + 72 - 108, 360 - 36}));

    // The object's x of 1 is added to the ring's -1.5 and 1.5, giving -0.5 and 2.5.
    engine::Bounds2 b = mesh_->world_bounds();
    EXPECT_EQ(b.min, (Vec2{-0.5f, -0.5f}));
    EXPECT_EQ(b.max, (Vec2{2.5f, 0.5f}));
}

TEST_F(MeshRendererTest, TooFewPointsOrDisabledDrawNothing) {
    EXPECT_TRUE(draw().empty());
    mesh_->set_points(square_);
    mesh_->set_enabled(false);
    EXPECT_TRUE(draw().empty());
}

}  // namespace
