#include "engine/softbody/soft_body.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/spring_joint.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "support/simulation.h"

namespace {

using engine::Body2D;
using engine::MeshRenderer;
using engine::SoftBody;
using engine::Vec2;

float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

// A 3 x 2 picture with four rim points (down, right, up, left) at 1 x 0.6 from the centre.
class SoftBodyTest : public ::testing::Test {
protected:
    SoftBodyTest() : sim_({.fps = 50}) {
        engine::SpriteAsset s;
        s.name = "blob";
        s.source = engine::SpriteSource::Png;
        s.file = "/pictures/blob.png";
        s.size = {3, 2};
        sim_.engine().sprites().add(std::move(s));
        engine::SceneObject& o = sim_.make_object("Blob", {2, 1, 0});
        mesh_ = &o.add_component<MeshRenderer>();
        mesh_->set_sprite({"blob"});
        soft_ = &o.add_component<SoftBody>();
        soft_->point_count = 4;
        soft_->point_radius = {1, 0.6f};
        soft_->mesh_points = 16;
    }
    Body2D& point(int i) {
        Body2D* p = soft_->point(i);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    Vec2 rest_of(int i) { return soft_->central_point()->position() + soft_->rest_offset(i); }

    tapland::testing::Simulation sim_;
    MeshRenderer* mesh_ = nullptr;
    SoftBody* soft_ = nullptr;
};

TEST_F(SoftBodyTest, MakesTheNamedReferencePointsOnItsFirstFrame) {
    EXPECT_EQ(sim_.engine().find("Blob Central Ref Point"), nullptr);
    sim_.advance_frames(1);
    ASSERT_TRUE(soft_->built());
    engine::SceneObject* centre = sim_.engine().find("Blob Central Ref Point");
    ASSERT_NE(centre, nullptr);
    Body2D* centre_body = centre->get_component<Body2D>();
    ASSERT_NE(centre_body, nullptr);
    EXPECT_EQ(centre_body->type(), engine::BodyType::Kinematic);
    EXPECT_EQ(centre_body->position(), (Vec2{2, 1}));

    const Vec2 expected[] = {{2, 0.4f}, {3, 1}, {2, 1.6f}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* rim = sim_.engine().find("Blob Ref Point " + std::to_string(i));
        ASSERT_NE(rim, nullptr) << i;
        Body2D* body = rim->get_component<Body2D>();
        ASSERT_EQ(body, soft_->point(i));
        EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
        EXPECT_LT(distance(body->position(), expected[i]), 1e-4f) << i;
    }
    EXPECT_EQ(sim_.engine().find("Blob Ref Point 4"), nullptr);
    // The drawn ring runs round the picture's rectangle.
    ASSERT_EQ(mesh_->points().size(), 16u);
    EXPECT_LT(distance(mesh_->points()[0], {0, -1}), 1e-4f);
    EXPECT_LT(distance(mesh_->points()[4], {1.5f, 0}), 1e-4f);
}

TEST_F(SoftBodyTest, OppositePairsNumberThePointsAcrossTheCentre) {
    soft_->opposite_pairs = true;
    sim_.advance_frames(1);
    // Ring places down, right, up, left get the numbers 0, 2, 1, 3.
    const Vec2 expected[] = {{2, 0.4f}, {2, 1.6f}, {3, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        Body2D* body = sim_.engine().find("Blob Ref Point " + std::to_string(i))->get_component<Body2D>();
        EXPECT_EQ(body, soft_->point(i));
        EXPECT_LT(distance(body->position(), expected[i]), 1e-4f) << i;
        EXPECT_LT(distance(rest_of(i), expected[i]), 1e-4f) << i;
    }
    // The drawn ring still runs round the ring: its first point lies below the centre.
    EXPECT_LT(distance(mesh_->points()[0], {0, -1}), 1e-4f);
}

TEST_F(SoftBodyTest, SpringsBackToRestAfterAPush) {
    sim_.advance_frames(1);
    const Vec2 rest = rest_of(1);
    point(1).add_impulse({0, 3});
    sim_.advance_frames(5);
    EXPECT_GT(distance(point(1).position(), rest), 0.2f) << "the push moved the point";
    EXPECT_GT(distance(mesh_->points()[4], {1.5f, 0}), 0.2f) << "and the picture with it";
    sim_.advance_ms(4000);
    EXPECT_LT(distance(point(1).position(), rest), 0.01f);
    EXPECT_LT(point(1).velocity().length(), 0.02f);
    for (std::size_t k = 0; k < mesh_->points().size(); ++k) {
        const Vec2 p = mesh_->points()[k];
        // Back on the rectangle's edge.
        EXPECT_TRUE(std::abs(std::abs(p.x) - 1.5f) < 0.02f || std::abs(std::abs(p.y) - 1) < 0.02f) << k;
    }
}

TEST_F(SoftBodyTest, TheMeshFollowsMovedPointsAndTheObjectFollowsTheCentre) {
    sim_.advance_frames(1);
    // Pull the bottom point half-way up to the centre.
    point(0).transform().set_position({2, 0.7f, 0});
    sim_.advance_frames(1);
    // The ring point straight below the centre sits on the rectangle's bottom edge, 1 / 0.6 times
    // as far out as the rim point: it rises up to that much more than the point, shared with the
    // neighbours so the edge stays round; the top edge hardly moves.
    const float moved = point(0).position().y - 0.4f;
    EXPECT_GT(moved, 0.2f);
    const float rise = mesh_->points()[0].y + 1;
    EXPECT_GT(rise, 0.4f * moved / 0.6f);
    EXPECT_LT(rise, moved / 0.6f + 1e-3f);
    EXPECT_LT(distance(mesh_->points()[8], {0, 1}), 0.05f);

    Body2D* centre = soft_->central_point();
    centre->transform().set_position({4, 1, 0});
    sim_.advance_frames(2);
    EXPECT_EQ(soft_->transform().position().x, 4);
    EXPECT_EQ(soft_->transform().position().y, 1);
}

TEST_F(SoftBodyTest, AScaleAfterBuildingScalesThePictureNotTheSprings) {
    sim_.advance_frames(1);
    soft_->transform().set_local_scale({0.5f, 0.5f, 1});
    sim_.advance_frames(3);
    // The ring is in local units, so it keeps its shape; the bodies stay where they rest.
    EXPECT_LT(distance(mesh_->points()[4], {1.5f, 0}), 1e-3f);
    EXPECT_LT(distance(point(1).position(), {3, 1}), 1e-3f);
}

TEST_F(SoftBodyTest, DisablingSetsThePointsAsideAndDestroyingRemovesThem) {
    sim_.advance_frames(1);
    soft_->set_enabled(false);
    EXPECT_EQ(sim_.engine().find("Blob Ref Point 0"), nullptr) << "inactive objects are not found";
    soft_->set_enabled(true);
    EXPECT_NE(sim_.engine().find("Blob Ref Point 0"), nullptr);

    sim_.engine().destroy(soft_->object());
    sim_.advance_frames(2);
    EXPECT_EQ(sim_.engine().find("Blob"), nullptr);
    EXPECT_EQ(sim_.engine().find("Blob Central Ref Point"), nullptr);
    EXPECT_EQ(sim_.engine().find("Blob Ref Point 3"), nullptr);
}

TEST_F(SoftBodyTest, WithoutAMeshOnlyThePointsAreMade) {
    engine::SceneObject& bare = sim_.make_object("Bare", {-3, 0, 0});
    auto& soft = bare.add_component<SoftBody>();
    soft.point_count = 2;  // fewer than three would not hold a shape
    soft.ring_frequency = 0;
    sim_.advance_frames(1);
    EXPECT_NE(sim_.engine().find("Bare Ref Point 2"), nullptr);
    EXPECT_EQ(sim_.engine().find("Bare Ref Point 3"), nullptr);
    std::vector<engine::SpringJoint*> springs;
    sim_.engine().find("Bare Ref Point 0")->get_components(springs);
    EXPECT_EQ(springs.size(), 1u) << "no neighbour springs";
}

}  // namespace
