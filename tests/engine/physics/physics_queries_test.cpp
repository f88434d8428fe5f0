/*
 * Checks which colliders the 2D physics world reports for points, screen positions and rays while
 * colliders are created, switched off, moved or handed from one body to another. Tests build
 * objects with the fixture's make() and body_at(), query through at() or world() and compare
 * collider addresses and their order. New colliders and enabled or active switches are queried
 * with no step in between, while transform edits are followed by step() before a query.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"

#include "physics_fixture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Vec2;
using physics_test::PhysicsTest;

class QueryTest : public PhysicsTest {
protected:
    std::vector<Collider*> at(Vec2 p) {
        std::vector<Collider*> out;
        world().overlap_point(p, out);
        return out;
    }
    // The object is placed before the collider is added, so the shape starts where the test wants
    // it and can be queried without a step.
    BoxCollider& box(std::string name, engine::Vec3 where, Vec2 size = {1, 1}) {
        auto& b = make(std::move(name), where).add_component<BoxCollider>();
        b.set_size(size);
        return b;
    }
};

TEST_F(QueryTest, HitsAreOrderedByCreationSerialNotByObjectOrder) {
    auto& a = make("A");
    auto& b = make("B");
    auto& c = make("C");
    Collider& first = b.add_component<BoxCollider>();
    Collider& second = c.add_component<engine::CircleCollider>();
    Collider& third = a.add_component<BoxCollider>();
    EXPECT_LT(first.creation_serial(), second.creation_serial());
    // The colliders were added in the order B, C, A while the objects were made A, B, C, so a
    // result in object order would fail here.
    EXPECT_EQ(at({0.1f, 0.1f}), (std::vector<Collider*>{&first, &second, &third}));
}

TEST_F(QueryTest, TriggersCountAndDisabledOrInactiveCollidersDoNot) {
    BoxCollider& solid = box("solid", {0, 0});
    BoxCollider& trigger = box("trigger", {0, 0});
    trigger.set_is_trigger(true);
    BoxCollider& off = box("off", {0, 0});
    off.set_enabled(false);
    BoxCollider& away = box("away", {0, 0});
    away.object().set_active(false);
    EXPECT_EQ(at({0, 0}), (std::vector<Collider*>{&solid, &trigger}));

    off.set_enabled(true);
    away.object().set_active(true);
    solid.set_enabled(false);
    // No step runs between the switches and this query, so enabling and activating must reach the
    // world at once, in both directions.
    EXPECT_EQ(at({0, 0}), (std::vector<Collider*>{&trigger, &off, &away}));
}

TEST_F(QueryTest, ShapesFollowScaleRotationAndOffset) {
    BoxCollider& bar = box("bar", {1, 1}, {2, 0.5f});
    bar.transform().set_euler_degrees({0, 0, 90});
    auto& ball = make("ball", {-3, 0}).add_component<engine::CircleCollider>();
    ball.set_offset({1, 0});
    ball.transform().set_local_scale({2, 0.5f, 1});
    step();  // static shapes pick up transform changes at the step
    struct Case {
        Vec2 point;
        std::size_t hits;
    };
    // The bar is 2 by 0.5 around (1, 1); turned by 90 degrees it spans x 0.75 to 1.25 and y 0 to
    // 2, so (1, 1.9) hits and (1.9, 1) misses. The ball's offset of 1 is doubled by the x scale,
    // which puts its centre at -3 + 2 = -1. The hit 0.9 above that centre is expected despite the
    // y scale of 0.5.
    for (Case c :
         {Case{{1, 1.9f}, 1}, Case{{1.9f, 1}, 0}, Case{{-1, 0}, 1}, Case{{-1, 0.9f}, 1}, Case{{-3, 0}, 0}})
        EXPECT_EQ(at(c.point).size(), c.hits) << "at " << c.point.x << "," << c.point.y;
}

TEST_F(QueryTest, StaticColliderFollowsItsTransformAtTheNextStep) {
    BoxCollider& b = box("sign", {0, 0});
    b.transform().set_position({4, 0, 0});
    step();
    EXPECT_TRUE(at({0, 0}).empty());
    EXPECT_EQ(at({4, 0}).size(), 1u);
    b.transform().set_local_scale({3, 1, 1});
    step();
    // A unit box at x = 4 ends at 4.5; scaled by 3 it reaches 5.5, so 5.4 hits only if the new
    // scale was picked up.
    EXPECT_EQ(at({5.4f, 0}).size(), 1u) << "scaled up";
}

TEST_F(QueryTest, ColliderOnAChildRidesItsParentsBody) {
    engine::Body2D& body = body_at("cart", {0, 5}, 1);
    auto& child = engine_.active_scene().create_object("wheel");
    child.transform().set_parent(&body.transform(), false);
    child.transform().set_local_position({1, 0, 0});
    // The wheel is added once its object already hangs under the cart, and it must find the
    // parent's body at once, before any step.
    Collider& wheel = child.add_component<engine::CircleCollider>();
    EXPECT_EQ(wheel.attached_body(), &body);
    step(30);
    // The query point is read back from the child's transform, so transform and physics shape have
    // to agree after the fall; the starting point (1, 5) must then be empty.
    Vec2 now = child.transform().position().xy();
    EXPECT_LT(now.y, 3.5f);
    EXPECT_EQ(at(now).size(), 1u);
    EXPECT_TRUE(at({1, 5}).empty());
}

TEST_F(QueryTest, ColliderMovesFromItsStaticBodyToABodyAddedLater) {
    BoxCollider& b = box("crate", {0, 3});
    EXPECT_EQ(b.attached_body(), nullptr);
    auto& body = b.object().add_component<engine::Body2D>();
    EXPECT_EQ(b.attached_body(), &body);
    step(10);
    EXPECT_LT(b.transform().position().y, 3.0f) << "it falls with the body";
    // A step follows the destruction before attached_body() is read, and the resting position is
    // taken only after that step, so the comparison below covers just the time without a body.
    engine_.destroy(body);
    step();
    EXPECT_EQ(b.attached_body(), nullptr);
    Vec2 left = b.transform().position().xy();
    step(10);
    EXPECT_EQ(b.transform().position().xy(), left) << "static again";
    EXPECT_EQ(at(left).size(), 1u);
}

TEST_F(QueryTest, ConcavePolygonLeavesItsNotchEmpty) {
    auto& l = make("L").add_component<engine::PolygonCollider>();
    l.set_points({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_EQ(at({2.5f, 0.5f}).size(), 1u);
    EXPECT_EQ(at({0.5f, 2.5f}).size(), 1u);
    // (2, 2) lies beyond the inner corner (1, 1), between the two arms that the earlier points
    // hit.
    EXPECT_TRUE(at({2, 2}).empty());
    EXPECT_EQ(at({0.5f, 0.5f}).size(), 1u) << "listed once though several pieces hold the point";
}

TEST_F(QueryTest, ScreenPointGoesThroughTheMainCamera) {
    BoxCollider& b = box("target", {2, 1});
    // The vector starts with a stale entry, so the empty result also proves that the query clears
    // its output, even without a camera.
    std::vector<Collider*> out{&b};
    world().hits_at_screen_point({640 + 2 * 72, 360 + 72, 0}, out);
    EXPECT_TRUE(out.empty()) << "no camera, no hits";

    make("Main Camera", {0, 0, -10}).add_component<engine::Camera>();
    // 720 pixels show 10 world units: 72 pixels per unit from the centre (640, 360).
    world().hits_at_screen_point({640 + 2 * 72, 360 + 72, 0}, out);
    // 144 pixels right of the centre and 72 up make (2, 1) in world units, the middle of the box.
    // The screen centre maps to (0, 0), outside the box.
    EXPECT_EQ(out, (std::vector<Collider*>{&b}));
    world().hits_at_screen_point({640, 360, 0}, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(QueryTest, RaycastListsEveryColliderNearestFirst) {
    BoxCollider& far = box("far", {8, 0});
    BoxCollider& near = box("near", {2, 0});
    BoxCollider& mid = box("mid", {5, 0});
    mid.set_is_trigger(true);
    std::vector<engine::RayHit> hits;
    world().raycast_all({0, 0}, {10, 0}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_EQ(hits[1].collider, &mid);
    EXPECT_EQ(hits[2].collider, &far);
    // The near box starts at x = 1.5, and 1.5 of a ray 10 long gives the fraction 0.15. The normal
    // points back towards the ray's start.
    EXPECT_NEAR(hits[0].fraction, 0.15f, 1e-5f);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-5f);

    // This ray starts in the middle of mid, which therefore comes first with fraction 0, and runs
    // left to near; far lies behind the start.
    world().raycast_all({5, 0}, {0, 0}, hits);
    ASSERT_EQ(hits.size(), 2u) << "starting inside counts; what lies behind does not";
    EXPECT_EQ(hits[0].collider, &mid);
    EXPECT_EQ(hits[0].fraction, 0);
    EXPECT_EQ(hits[1].collider, &near);

    world().raycast_all({8, 0}, {8, 0}, hits);
    ASSERT_EQ(hits.size(), 1u) << "a ray of no length is a point";
    EXPECT_EQ(hits[0].collider, &far);
}

TEST_F(QueryTest, BoundsComeFromTheTransform) {
    BoxCollider& b = box("cloud", {1, 2}, {4, 2});
    b.transform().set_local_scale({0.5f, 1, 1});
    // Bounds are read without a step: the width 4 scaled by 0.5 gives 2, and the height stays 2.
    engine::Bounds2 bounds = b.world_bounds();
    EXPECT_NEAR(bounds.size().x, 2, 1e-5f);
    EXPECT_NEAR(bounds.size().y, 2, 1e-5f);
    EXPECT_NEAR(bounds.center().x, 1, 1e-5f);
    auto& c = make("ball", {0, 0}).add_component<engine::CircleCollider>();
    c.set_radius(0.3f);
    EXPECT_NEAR(c.world_bounds().size().x, 0.6f, 1e-5f);
}

}  // namespace
