/*
 * Follows a trail from recording to drawing: a moving object leaves stamped points, points that
 * grow too old drop out, and the rest become one paint call. The tests work through step_to(),
 * which moves the object first and then advances the stage, so the first point is stamped 100 ms,
 * not 0. With a trail time of 0.5 s, ages can be counted in whole steps.
 */
#include "engine/graphics/trail_renderer.h"

#include "engine/scene/scene_object.h"

#include "tests/engine/graphics/drawing_fixture.h"

namespace {

using engine::millis;
using engine::TrailRenderer;

class TrailRendererTest : public graphics_test::DrawingTest {
protected:
    void SetUp() override {
        trail_ = &sim_.make_object("Comet").add_component<TrailRenderer>();
        trail_->time = 0.5f;
        trail_->min_vertex_distance = 0.5f;
    }
    // Moves the object to x and advances the stage by 100 ms.
    void step_to(float x) {
        trail_->transform().set_position({x, 0, 0});
        stage().advance(millis(100));
    }
    // Runs from the oldest point to the newest, so the comparisons check order as well as
    // contents.
    std::vector<float> xs() const {
        std::vector<float> out;
        for (const engine::TrailPoint& p : trail_->trail_points()) out.push_back(p.position.x);
        return out;
    }

    TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailRendererTest, RecordsAPointOnceTheObjectHasMovedFarEnough) {
    // Distance counts from the last recorded point, not from the last step: 0.9 is only 0.3 past
    // 0.6 and is skipped, 1.2 is 0.6 past it and is kept.
    for (float x : {0.0f, 0.2f, 0.6f, 0.9f, 1.2f}) step_to(x);
    EXPECT_EQ(xs(), (std::vector<float>{0, 0.6f, 1.2f}));
}

TEST_F(TrailRendererTest, PointsExpireExactlyAfterTheirTime) {
    for (int i = 0; i < 5; ++i) step_to(static_cast<float>(i));
    ASSERT_EQ(trail_->trail_points().size(), 5u);
    EXPECT_EQ(trail_->trail_points().front().stamp, millis(100));
    step_to(5);  // the point stamped at 100 ms is now 500 ms old
    // An age equal to the trail's time already counts as expired.
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(trail_->trail_points().front().stamp, millis(200));
}

TEST_F(TrailRendererTest, NotEmittingLetsTheTrailRunOut) {
    for (int i = 0; i < 3; ++i) step_to(static_cast<float>(i));
    trail_->emitting = false;
    step_to(10);
    EXPECT_EQ(xs(), (std::vector<float>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) step_to(10);
    EXPECT_EQ(xs(), (std::vector<float>{2})) << "stamped at 300 ms, 400 ms old at 700 ms";
    step_to(10);
    EXPECT_TRUE(trail_->trail_points().empty());
    EXPECT_TRUE(draw().empty());
}

TEST_F(TrailRendererTest, ClearDropsEveryPointAndReenablingStartsAfresh) {
    for (int i = 0; i < 3; ++i) step_to(static_cast<float>(i));
    trail_->clear();
    EXPECT_TRUE(trail_->trail_points().empty());
    step_to(3);
    step_to(4);
    trail_->set_enabled(false);
    trail_->set_enabled(true);
    EXPECT_TRUE(trail_->trail_points().empty());
}

TEST_F(TrailRendererTest, DrawsAStripThatNarrowsAndFadesWithAge) {
    trail_->start_width = 1;
    trail_->end_width = 0;
    trail_->start_color = {1, 0, 0, 1};
    trail_->end_color = {1, 0, 0, 0};
    for (int i = 0; i < 3; ++i) step_to(static_cast<float>(i));  // ages 200, 100 and 0 ms
    std::vector<const engine::PaintCall*> calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    const auto& v = calls[0]->vertices;
    // Three points with two vertices each, and two gaps of two triangles each.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(calls[0]->indices.size(), 12u);
    // The newest point is start_width (72 px) across and opaque; the oldest 0.6 of that, faded.
    EXPECT_NEAR(v[4].position.y - v[5].position.y, 72, 1e-3f);
    EXPECT_FLOAT_EQ(v[4].color.a, 1);
    // 200 ms of 500 ms is 0.4 of the way from start to end, which leaves 1 - 0.4 = 0.6 of both
    // width and alpha.
    EXPECT_NEAR(v[0].position.y - v[1].position.y, 72 * 0.6f, 1e-3f);
    EXPECT_NEAR(v[0].color.a, 0.6f, 1e-5f);
}

}  // namespace
