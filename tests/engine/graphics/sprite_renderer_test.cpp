/*
 * Checks how a sprite's pose, flips, tint and catalogue picture decide what is painted and which
 * world area it covers. Tests register a picture or shape, attach a renderer to an object and then
 * read either the paint calls from draw() or the bounds and corners directly. Pictures are drawn
 * as quads and shapes as triangles. Corners run bottom-left, bottom-right, top-right, top-left of
 * the picture, so a mirrored picture shows up as a reversed winding. The last test changes one
 * object step by step to show that stored bounds do not go stale.
 */
#include "engine/graphics/sprite_renderer.h"

#include <functional>
#include <vector>

#include "engine/scene/scene_object.h"

#include "tests/engine/graphics/drawing_fixture.h"

namespace {

using engine::PaintCall;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

// Positive for a quad in picture order that reads the right way round, negative when mirrored.
float orientation(const std::array<Vec2, 4>& c) {
    Vec2 right = c[1] - c[0], up = c[3] - c[0];
    // Cross product of the bottom and left edges. An upright 144 x 72 quad gives 10368; a mirrored
    // one has its right edge at -144 and gives -10368.
    return right.x * up.y - right.y * up.x;
}

using SpriteRendererTest = graphics_test::DrawingTest;

struct MirrorCase {
    const char* label;
    Vec3 euler;
    Vec3 parent_euler;
    bool flip_x;
    bool flip_y;
    bool mirrored;
};

class SpriteMirrorTest : public graphics_test::DrawingTest,
                         public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(SpriteMirrorTest, MirrorsForTurnsAboutTheVerticalAxisAndFlips) {
    const MirrorCase& c = GetParam();
    picture("cow", {2, 1}, {0.5f, 0});
    auto& parent = sim_.make_object("Herd", {1, 0, 0});
    // Parent and child are turned separately, because the mirroring must follow the combined world
    // rotation and not just the object's own.
    parent.transform().set_local_euler_degrees(c.parent_euler);
    auto& cow = sim_.make_object("Cow", {1, 0, 0}, &parent.transform());
    cow.transform().set_local_euler_degrees(c.euler);
    auto& r = cow.add_component<SpriteRenderer>();
    r.set_sprite({"cow"});
    r.set_flip_x(c.flip_x);
    r.set_flip_y(c.flip_y);

    std::vector<const PaintCall*> calls = draw();
    ASSERT_EQ(calls.size(), 1u) << c.label;
    ASSERT_EQ(calls[0]->kind, PaintCall::Kind::Sprite);
    // A turn within the screen plane keeps the sign, while a half turn about y or a single flip
    // reverses it. Two reversals cancel.
    EXPECT_EQ(orientation(calls[0]->corners) < 0, c.mirrored) << c.label;
    // Whatever the turn, the picture keeps its size on screen: 2 x 1 units.
    Vec2 right = calls[0]->corners[1] - calls[0]->corners[0];
    Vec2 up = calls[0]->corners[3] - calls[0]->corners[0];
    // At 72 pixels per unit, the 2 x 1 picture measures 144 by 72. Lengths are used rather than
    // coordinates so that the check holds for turned pictures too.
    EXPECT_NEAR(right.length(), 144, 1e-3f) << c.label;
    EXPECT_NEAR(up.length(), 72, 1e-3f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SpriteMirrorTest,
    ::testing::Values(MirrorCase{"plain", {}, {}, false, false, false},
                      MirrorCase{"turned about y", {0, 180, 0}, {}, false, false, true},
                      MirrorCase{"flipped in x", {}, {}, true, false, true},
                      MirrorCase{"turned and flipped cancel", {0, 180, 0}, {}, true, false, false},
                      MirrorCase{"turned with its parent", {}, {0, 180, 0}, false, false, true},
                      MirrorCase{
                          "parent turned, child turned back", {0, 180, 0}, {0, 180, 0}, false, false, false},
                      MirrorCase{"upside down is no mirror", {0, 0, 180}, {}, false, false, false},
                      MirrorCase{"flipped in y", {}, {}, false, true, true},
                      MirrorCase{"both flips are a half turn", {}, {}, true, true, false}));

// Looks at the world corners themselves: they stay in picture order, so corner 0 is still the
// picture's bottom-left even when it lies on the right.
TEST_F(SpriteRendererTest, SpriteTurnedAboutYSwapsItsLeftAndRightCorners) {
    picture("fish", {2, 1});
    auto& fish = sim_.make_object("Fish");
    auto& r = fish.add_component<SpriteRenderer>();
    r.set_sprite({"fish"});
    fish.transform().set_euler_degrees({0, 180, 0});
    std::array<Vec2, 4> c = r.world_corners();
    EXPECT_NEAR(c[0].x, 1, 1e-5f);  // the picture's left edge now on the right
    EXPECT_NEAR(c[1].x, -1, 1e-5f);
    EXPECT_NEAR(c[0].y, -0.5f, 1e-5f);
}

struct BoundsCase {
    const char* label;
    Vec3 position;
    Vec3 scale;
    float z_turn;
    Vec2 min, max;
};

class SpriteBoundsTest : public graphics_test::DrawingTest,
                         public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SpriteBoundsTest, CoverThePictureAtItsWorldPose) {
    const BoundsCase& c = GetParam();
    // The pivot is the middle of the bottom edge, so at rest the picture reaches 1 unit to either
    // side of the position and 1 unit up.
    picture("post", {2, 1}, {0.5f, 0});
    auto& post = sim_.make_object("Post", c.position);
    post.transform().set_local_scale(c.scale);
    post.transform().set_euler_degrees({0, 0, c.z_turn});
    auto& r = post.add_component<SpriteRenderer>();
    r.set_sprite({"post"});
    engine::Bounds2 b = r.world_bounds();
    EXPECT_NEAR(b.min.x, c.min.x, 1e-5f) << c.label;
    EXPECT_NEAR(b.min.y, c.min.y, 1e-5f) << c.label;
    EXPECT_NEAR(b.max.x, c.max.x, 1e-5f) << c.label;
    EXPECT_NEAR(b.max.y, c.max.y, 1e-5f) << c.label;
}

// For "scaled", the width is 2 x 2 and the height 1 x 3, giving x 3 - 2 to 3 + 2 and y 1 to 1 + 3.
// The quarter turn sends (x, y) to (-y, x), so the height now runs from x -1 to 0 and the width
// from y -1 to 1.
INSTANTIATE_TEST_SUITE_P(
    Poses, SpriteBoundsTest,
    ::testing::Values(BoundsCase{"at rest", {3, 1, 0}, {1, 1, 1}, 0, {2, 1}, {4, 2}},
                      BoundsCase{"scaled", {3, 1, 0}, {2, 3, 1}, 0, {1, 1}, {5, 4}},
                      BoundsCase{
                          "negative scale flips about the pivot", {0, 0, 0}, {1, -1, 1}, 0, {-1, -1}, {1, 0}},
                      BoundsCase{"quarter turn", {0, 0, 0}, {1, 1, 1}, 90, {-1, -1}, {0, 1}}));

TEST_F(SpriteRendererTest, UnknownSpriteDrawsNothingAndBoundsAreThePosition) {
    auto& r = sim_.make_object("Ghost", {2, 3, 0}).add_component<SpriteRenderer>();
    r.set_sprite({"nobody"});
    // With no picture to measure, the bounds shrink to the object's position.
    EXPECT_EQ(r.world_bounds().min, (Vec2{2, 3}));
    EXPECT_TRUE(draw().empty());
}

TEST_F(SpriteRendererTest, ShapesDrawAsTintedTriangles) {
    engine::ShapeData sky;
    sky.kind = engine::ShapeKind::Gradient;
    sky.fill = {0, 0, 1, 1};
    sky.fill_to = {1, 1, 1, 1};
    shape("sky", sky, {4, 2});
    auto& r = sim_.make_object("Sky").add_component<SpriteRenderer>();
    r.set_sprite({"sky"});
    // The tint multiplies each vertex colour: blue (0, 0, 1, 1) becomes (0, 0, 1, 0.5) and white
    // becomes the tint itself.
    r.set_color({1, 0.5f, 1, 0.5f});
    r.set_flip_y(true);

    std::vector<const PaintCall*> calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0]->kind, PaintCall::Kind::Triangles);
    EXPECT_TRUE(calls[0]->sprite.empty());
    ASSERT_EQ(calls[0]->vertices.size(), 4u);
    EXPECT_EQ(calls[0]->indices.size(), 6u);
    for (const engine::Vertex& v : calls[0]->vertices) {
        // Flipped in y, the bottom colour sits at the top of the screen quad.
        bool top = v.position.y > 360;
        // The shape is 2 units high around y 0, so its edges lie 72 pixels above and below 360.
        EXPECT_FLOAT_EQ(v.position.y, top ? 360 + 72 : 360 - 72);
        EXPECT_EQ(v.color, top ? (engine::Color{0, 0, 1, 0.5f}) : (engine::Color{1, 0.5f, 1, 0.5f}));
    }
}

TEST_F(SpriteRendererTest, ShapeFollowsAReplacedCataloguePicture) {
    engine::ShapeData disc;
    disc.kind = engine::ShapeKind::Circle;
    shape("pond", disc);
    auto& r = sim_.make_object("Pond").add_component<SpriteRenderer>();
    r.set_sprite({"pond"});
    // Drawing once first makes the renderer build the circle: 48 segments and a centre.
    ASSERT_EQ(draw().at(0)->vertices.size(), 49u);
    engine::ShapeData triangle;
    triangle.points = {{0, 0}, {1, 0}, {0.5f, 1}};
    // Same name, new shape. The renderer is not told, so it has to notice the change in the
    // catalogue and drop triangles it built earlier.
    shape("pond", triangle);
    EXPECT_EQ(draw().at(0)->vertices.size(), 3u);
}

}  // namespace

namespace {

// Bounds are kept between frames; each change that moves the picture must show in the next read.
TEST_F(SpriteRendererTest, KeptBoundsFollowEveryChangeThatMovesThePicture) {
    picture("post", {2, 1}, {0.5f, 0});
    picture("tall", {1, 4}, {0.5f, 0});
    auto& yard = sim_.make_object("Yard", {0, 0, 0});
    auto& post = sim_.make_object("Post", {3, 1, 0}, &yard.transform());
    auto& r = post.add_component<SpriteRenderer>();
    r.set_sprite({"post"});
    struct Step {
        const char* change;
        std::function<void()> apply;
        Vec2 min;
        Vec2 max;
    };
    // The steps build on one another, so their order matters: each expected box includes the
    // earlier changes. After the parent has moved to x 1 and doubled, the post's pivot is at 1 + 2
    // x 3 = 7 and y 2, and its picture is 4 x 2, hence x 5 to 9 and y 2 to 4. The tall picture
    // then measures 2 x 8, and the quarter turn lays its height along x, from 7 - 8 to 7.
    const std::vector<Step> steps{
        {"read twice, unchanged", [] {}, {2, 1}, {4, 2}},
        {"the parent moved",
         [&] {
             // Only the parent changes here, so the child's bounds must depend on its ancestors'
             // poses as well.
             yard.transform().set_position({1, 0, 0});
         },
         {3, 1},
         {5, 2}},
        {"the parent grew",
         [&] {
             yard.transform().set_local_scale({2, 2, 1});
         },
         {5, 2},
         {9, 4}},
        {"another picture", [&] { r.set_sprite({"tall"}); }, {6, 2}, {8, 10}},
        {"its own quarter turn",
         [&] {
             post.transform().set_local_euler_degrees({0, 0, 90});
         },
         {-1, 1},
         {7, 3}},
        {"set to where it is",
         [&] {
             // Writes the value it already has, which must leave the bounds as they were.
             post.transform().set_local_position({3, 1, 0});
         },
         {-1, 1},
         {7, 3}},
    };
    for (const Step& s : steps) {
        s.apply();
        // Reading in each step fills the stored bounds, so the next change is tested against a
        // value that could be stale.
        engine::Bounds2 b = r.world_bounds();
        EXPECT_NEAR(b.min.x, s.min.x, 1e-5f) << s.change;
        EXPECT_NEAR(b.min.y, s.min.y, 1e-5f) << s.change;
        EXPECT_NEAR(b.max.x, s.max.x, 1e-5f) << s.change;
        EXPECT_NEAR(b.max.y, s.max.y, 1e-5f) << s.change;
    }
}

}  // namespace
