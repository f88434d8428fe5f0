/*
 * Checks a paint layer that keeps its paint as pixels: discs and strokes are stamped into it,
 * single points are read back, and the whole is drawn as one image. The fixture puts a layer of 4
 * x 2 units at 50 pixels per unit on an object, and each test paints through layer_. The pixels
 * come into being with the first stamp or the first frame, whichever is earlier, so size and
 * resolution have to be set before that.
 */
#include "engine/graphics/paint_layer.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"

#include "tests/engine/graphics/drawing_fixture.h"

namespace {

class PaintLayerTest : public graphics_test::DrawingTest {
protected:
    PaintLayerTest() {
        // Centred on (2, 1) with a size of 4 x 2, the layer has its lower left corner at the
        // world's origin, which keeps the coordinates in the tests easy to follow.
        engine::SceneObject& o = sim_.make_object("Wall", {2, 1, 0});
        layer_ = &o.add_component<engine::PaintLayer>();
        layer_->size = {4, 2};
        layer_->pixels_per_unit = 50;
    }

    engine::PaintLayer* layer_ = nullptr;
};

TEST_F(PaintLayerTest, ADiscPaintsItsInsideAndLeavesTheRestClear) {
    layer_->stamp_disc({2, 1}, 0.3f, {1, 0, 0, 1});
    EXPECT_EQ(layer_->color_at({2, 1}), (engine::Color{1, 0, 0, 1}));
    // This point lies about 0.22 from the centre, inside the radius of 0.3; the next one lies 0.5
    // away.
    EXPECT_EQ(layer_->color_at({2.2f, 1.1f}), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(layer_->color_at({2.5f, 1}).a, 0.0f);
    EXPECT_EQ(layer_->color_at({10, 10}), engine::Color::clear()) << "outside the wall";
    EXPECT_EQ(layer_->stamps(), 1);
    // 4 units * 50 pixels = 200, and 2 * 50 = 100. No frame has run in this test, so the painting
    // itself made the pixels.
    EXPECT_EQ(layer_->pixel_width(), 200);
    EXPECT_EQ(layer_->pixel_height(), 100);
}

TEST_F(PaintLayerTest, NewPaintLaysOverOldAndAStrokeCoversItsWholeLength) {
    layer_->stamp_disc({1, 1}, 0.3f, {1, 0, 0, 1});
    layer_->stamp_stroke({0.5f, 1}, {3.5f, 1}, 0.2f, {0, 0, 1, 1});
    // Takes in both ends of the stroke, and x 1.0, where it crosses the older red disc.
    for (float x : {0.5f, 1.0f, 2.0f, 3.5f})
        EXPECT_EQ(layer_->color_at({x, 1}), (engine::Color{0, 0, 1, 1})) << x;
    EXPECT_EQ(layer_->color_at({1, 1.2f}), (engine::Color{1, 0, 0, 1})) << "the old disc outside the stroke";
}

TEST_F(PaintLayerTest, DrawsAsOnePictureWhateverThePaintAndOnlyUploadsAfterAChange) {
    sim_.advance_frames(1);
    EXPECT_TRUE(draw().empty()) << "nothing painted, nothing drawn";
    // The positions repeat after 30 discs, with x from 0.5 to 3.4 and y from 0.5 to 1.4. However
    // many are stamped, they must still come out as one call.
    for (int i = 0; i < 1000; ++i)
        layer_->stamp_disc(
            {0.5f + static_cast<float>(i % 30) * 0.1f, 0.5f + static_cast<float>(i % 10) * 0.1f}, 0.1f,
            {0, 1, 0, 1});
    auto calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    // Copied by value, because the next draw() resets the painter that holds the recorded calls.
    const engine::PaintCall first = *calls.front();
    EXPECT_EQ(first.kind, engine::PaintCall::Kind::Image);
    // The wall spans x 0..4 and y 0..2: 72 px per unit around (640, 360).
    EXPECT_FLOAT_EQ(first.corners[0].x, 640);
    EXPECT_FLOAT_EQ(first.corners[2].y, 360 + 2 * 72);
    EXPECT_EQ(draw().front()->generation, first.generation) << "unchanged: no new upload";
    layer_->stamp_disc({1, 1}, 0.1f, {0, 0, 0, 1});
    EXPECT_EQ(draw().front()->generation, first.generation + 1);
}

TEST_F(PaintLayerTest, ADiagonalStrokeCoversItsLineAndNothingElseOfItsBox) {
    layer_->stamp_stroke({0.2f, 0.2f}, {3.8f, 1.8f}, 0.2f, {0, 0, 1, 1});
    // End minus start of the stroke, (3.8 - 0.2, 1.8 - 0.2), so t from 0 to 1 walks its centre
    // line.
    const engine::Vec2 along{3.6f, 1.6f};
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        EXPECT_EQ(layer_->color_at(engine::Vec2{0.2f, 0.2f} + along * t), (engine::Color{0, 0, 1, 1})) << t;
    // The other corners of the stroke's box, and points a little off its line.
    EXPECT_EQ(layer_->color_at({3.7f, 0.3f}).a, 0.0f);
    EXPECT_EQ(layer_->color_at({0.3f, 1.7f}).a, 0.0f);
    // At x 2 the line passes through y 1, so this point and the next sit 0.3 above and below it,
    // about 0.27 away measured square to the line.
    EXPECT_EQ(layer_->color_at({2.0f, 1.3f}).a, 0.0f);
    EXPECT_EQ(layer_->color_at({2.0f, 0.7f}).a, 0.0f);
}

TEST_F(PaintLayerTest, ItsPixelsAreReadyBeforeTheFirstStroke) {
    EXPECT_EQ(layer_->pixel_width(), 0) << "nothing yet: the size is set after the layer is added";
    sim_.advance_frames(1);
    EXPECT_EQ(layer_->pixel_width(), 200) << "made in its first frame, at the size it was given";
    EXPECT_EQ(layer_->pixel_height(), 100);
    EXPECT_EQ(layer_->color_at({2, 1}), engine::Color::clear());
}

TEST_F(PaintLayerTest, ClearingErasesEveryPixel) {
    layer_->stamp_disc({2, 1}, 0.5f, {1, 1, 0, 1});
    layer_->clear();
    EXPECT_EQ(layer_->color_at({2, 1}).a, 0.0f);
}

}  // namespace
