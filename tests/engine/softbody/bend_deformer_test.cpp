/*
 * Checks a deformer that bends a sprite's mesh so that its tip follows a target object. The
 * fixture sets up a neck whose target rests exactly at its tip, so that the starting pose is
 * straight. Tests then move the target, advance frames and read the result through bend, stretch,
 * bent and the mesh points. The spring needs simulated time to settle, so tests of exact limits
 * set the frequency to zero and need only a few frames.
 */
#include "engine/softbody/bend_deformer.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "support/simulation.h"

namespace {

using engine::BendDeformer;
using engine::MeshRenderer;
using engine::Vec2;

constexpr float pi = 3.14159265f;

// A 1 x 4 neck standing on its bottom edge at (2, 0), its target at the tip.
class BendDeformerTest : public ::testing::Test {
protected:
    BendDeformerTest() : sim_({.fps = 50}) {
        engine::SpriteAsset s;
        s.name = "neck";
        s.source = engine::SpriteSource::Png;
        s.file = "/pictures/neck.png";
        s.size = {1, 4};
        // The pivot is the middle of the bottom edge, so mesh points run from -0.5 to 0.5 in x and
        // from 0 to 4 in y, whatever the object's position.
        s.pivot = {0.5f, 0};
        sim_.engine().sprites().add(std::move(s));
        engine::SceneObject& o = sim_.make_object("Neck", {2, 0, 0});
        mesh_ = &o.add_component<MeshRenderer>();
        mesh_->set_sprite({"neck"});
        target_ = &sim_.make_object("Target", {2, 4, 0});
        bend_ = &o.add_component<BendDeformer>();
        bend_->target = *target_;
    }
    void move_target(Vec2 world) { target_->transform().set_position({world.x, world.y, 0}); }
    float highest_y() const {
        // A start value far below any point of the mesh, so the first point replaces it.
        float top = -1e9f;
        for (Vec2 p : mesh_->points()) top = std::max(top, p.y);
        return top;
    }

    tapland::testing::Simulation sim_;
    MeshRenderer* mesh_ = nullptr;
    engine::SceneObject* target_ = nullptr;
    BendDeformer* bend_ = nullptr;
};

TEST_F(BendDeformerTest, StaysStraightWhileTheTargetRests) {
    sim_.advance_frames(10);
    ASSERT_TRUE(bend_->built());
    EXPECT_FLOAT_EQ(bend_->bend(), 0);
    for (Vec2 p : mesh_->points()) {
        EXPECT_LE(std::abs(p.x), 0.5f + 1e-5f);
        EXPECT_GE(p.y, -1e-5f);
        EXPECT_LE(p.y, 4 + 1e-5f);
    }
    EXPECT_NEAR(highest_y(), 4, 1e-5f);
}

TEST_F(BendDeformerTest, TheChainSettlesWithItsTipPointingAtTheTarget) {
    // Runs one frame with the target still at the tip, so that the move below is a change from the
    // resting pose.
    sim_.advance_frames(1);
    move_target({3, 3.8f});
    sim_.advance_ms(4000);
    const Vec2 tip = bend_->bent({0, 4});
    const float chord = std::atan2(tip.x, tip.y);
    // Target less base is (1, 3.8). The angle is taken from the vertical, hence x before y, and
    // comes to about 0.257.
    const float aim = std::atan2(1.0f, 3.8f);
    EXPECT_NEAR(chord, aim, 0.01f) << "the tip lies on the line from the base to the target";
    EXPECT_GT(bend_->bend(), 0);
    // The chord of an evenly bent arc leans by half the arc's total bend, so pointing the tip at
    // the target takes twice the aim, about 0.515.
    EXPECT_NEAR(bend_->bend(), 2 * aim, 0.01f);
    EXPECT_EQ(bend_->bent({0.3f, 0}), (Vec2{0.3f, 0})) << "the bottom edge stays put";
}

TEST_F(BendDeformerTest, ASuddenMoveOvershootsAndSettlesLikeASpring) {
    sim_.advance_frames(1);
    move_target({1, 3.8f});
    float most = 0;
    for (int i = 0; i < 100; ++i) {
        sim_.advance_frames(1);
        // Bending to the left is negative, so the smallest value is the furthest swing. The goal
        // is about -0.515, and the spring must pass -0.565.
        most = std::min(most, bend_->bend());
    }
    const float goal = -2 * std::atan2(1.0f, 3.8f);
    EXPECT_LT(most, goal - 0.05f) << "bends past the target first";
    sim_.advance_ms(4000);
    EXPECT_NEAR(bend_->bend(), goal, 0.01f);
}

TEST_F(BendDeformerTest, LimitsTable) {
    struct Case {
        const char* what;
        Vec2 target;
        float expected_bend;     // radians
        float expected_stretch;  // of the chain's length
    };
    // The neck is 4 long with its base at (2, 0). The second target is 1 away, a stretch of 0.25
    // that is held at 0.85; the third is 4.4 away, giving 1.1 with no limit reached.
    const Case cases[] = {
        {"far to the side: held at the largest bend", {8, 1}, 40 * pi / 180, 1.15f},
        {"pulled down: squashed no more than allowed", {2, 1}, 0, 0.85f},
        {"pulled up a little: stretched to its reach", {2, 4.4f}, 0, 1.1f},
    };
    for (const Case& c : cases) {
        bend_->frequency = 0;
        sim_.advance_frames(1);
        move_target(c.target);
        sim_.advance_frames(2);
        EXPECT_NEAR(bend_->bend(), c.expected_bend, 1e-4f) << c.what;
        EXPECT_NEAR(bend_->stretch(), c.expected_stretch, 1e-4f) << c.what;
        // Back to rest between cases, so that each one starts from the straight pose.
        move_target({2, 4});
        sim_.advance_frames(1);
    }
}

TEST_F(BendDeformerTest, TheFixedShareStaysStraightAndCarriedObjectsRideTheBend) {
    engine::SceneObject& bird = sim_.make_object("Bird", {2, 3.5f, 0});
    // Half of the length 4 is fixed, so the bend starts at y 2, the height the loop below checks
    // against.
    bend_->fixed_share = 0.5f;
    bend_->frequency = 0;
    bend_->carry.push_back(bird);
    sim_.advance_frames(1);
    move_target({3, 3.8f});
    sim_.advance_frames(2);
    for (Vec2 p : mesh_->points()) {
        if (p.y < 2 - 1e-4f) {
            EXPECT_LE(std::abs(p.x), 0.5f + 1e-5f) << "below the bend at y " << p.y;
        }
    }
    // bent takes a point of the resting shape relative to the base. The bird starts at (2, 3.5),
    // so its rest point is (0, 3.5), and adding the base's x of 2 gives the world position.
    const Vec2 seat = bend_->bent({0, 3.5f});
    EXPECT_NEAR(bird.transform().position().x, 2 + seat.x, 1e-4f);
    EXPECT_NEAR(bird.transform().position().y, seat.y, 1e-4f);
    // Makes sure the seat really moved; otherwise the two checks above would also pass with no
    // bend at all.
    EXPECT_GT(seat.x, 0.2f);
}

TEST_F(BendDeformerTest, WithoutATargetItWarnsOnceAndStaysStraight) {
    // Cleared before the first frame, so the deformer never sees a target.
    bend_->target = {};
    sim_.advance_frames(5);
    EXPECT_FLOAT_EQ(bend_->bend(), 0);
    int warnings = 0;
    // The comparison adds one for each matching entry. Five frames must give a single warning, not
    // one per frame.
    for (const auto& entry : sim_.log()) warnings += entry.message.find("no target") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
