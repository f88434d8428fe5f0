// Colliders that game code or animators move: they follow their object in queries and contacts without
// being made again, and sleeping bodies cost nothing yet still wake.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"

#include "physics_fixture.h"

namespace {

using engine::Body2D;
using engine::BoxCollider;
using engine::Collider;
using engine::Vec2;
using physics_test::PhysicsTest;

// Counts the trigger entries of its object.
class EnterCounter : public engine::Component {
public:
    // Keeps one name per entry, so a repeated entry shows up as a repeated name.
    std::vector<std::string> entered;

protected:
    void on_trigger_enter(Collider& other) override { entered.push_back(other.object().name()); }
};

class MovingShapeTest : public PhysicsTest {
protected:
    // Compares addresses, since several shapes may cover the same point and only the given one
    // counts.
    bool hit(Vec2 p, const Collider& c) {
        std::vector<Collider*> out;
        world().overlap_point(p, out);
        for (Collider* x : out)
            if (x == &c) return true;
        return false;
    }
};

TEST_F(MovingShapeTest, StaticShapeFollowsMovesTurnsAndScalesOfItsObject) {
    BoxCollider& bar = make("bar", {0, 0}).add_component<BoxCollider>();
    bar.set_size({4, 1});
    step();
    struct Case {
        const char* change;
        engine::Vec3 position;
        float turn;
        engine::Vec3 scale;
        Vec2 inside;
        Vec2 outside;
    };
    // The bar is 4 by 1. Moved to x = 3 it covers 1 to 5. Turned by 90 degrees it covers y from -2
    // to 2 but x only from 2.5 to 3.5. Doubling its local height then widens it along world x to 2
    // to 4, with y unchanged. Shrunk to half its width at x = -2 it covers -3 to -1.
    for (const Case& c : {Case{"moved", {3, 0, 0}, 0, {1, 1, 1}, {4.9f, 0}, {0, 0}},
                          Case{"turned", {3, 0, 0}, 90, {1, 1, 1}, {3, 1.9f}, {4.9f, 0}},
                          Case{"scaled", {3, 0, 0}, 90, {1, 2, 1}, {3.9f, 0}, {3, 2.1f}},
                          Case{"shrunk", {-2, 1, 0}, 0, {0.5f, 1, 1}, {-1.1f, 1}, {-0.9f, 1}}}) {
        // Position, turn and scale are all written before a single step, which has to pick up the
        // three together.
        bar.transform().set_position(c.position);
        bar.transform().set_euler_degrees({0, 0, c.turn});
        bar.transform().set_local_scale(c.scale);
        step();
        EXPECT_TRUE(hit(c.inside, bar)) << c.change;
        EXPECT_FALSE(hit(c.outside, bar)) << c.change;
    }
}

TEST_F(MovingShapeTest, ChildShapeMovedOnItsBodyFollowsWithoutLeavingTheBody) {
    Body2D& cart = body_at("cart", {0, 0});
    cart.object().add_component<BoxCollider>();
    auto& arm = cart.object().create_child("arm");
    auto& paddle = arm.add_component<engine::CircleCollider>();
    arm.transform().set_local_position({2, 0, 0});
    step();
    // The arm has no body of its own, so its shape belongs to the cart above it.
    ASSERT_EQ(paddle.attached_body(), &cart);
    EXPECT_TRUE(hit({2, 0}, paddle));
    // An animator swings the arm round the cart.
    arm.transform().set_local_position({0, 2, 0});
    step();
    // Moving the child must shift the shape on the cart, not detach it.
    EXPECT_EQ(paddle.attached_body(), &cart);
    EXPECT_TRUE(hit({0, 2}, paddle));
    EXPECT_FALSE(hit({2, 0}, paddle));
    // The cart moves: the paddle rides along.
    cart.set_velocity({50, 0});
    // 50 units per second for 0.02 s is one unit, which takes the paddle from (0, 2) to (1, 2).
    step();
    EXPECT_TRUE(hit({1, 2}, paddle));
}

TEST_F(MovingShapeTest, TriggerSweptOverABodyEntersOnceWhileItKeepsMoving) {
    Body2D& ball = body_at("ball", {0, 0});
    ball.object().add_component<engine::CircleCollider>();
    auto& counter = ball.object().add_component<EnterCounter>();
    BoxCollider& zone = make("zone", {-5, 0}).add_component<BoxCollider>();
    zone.set_is_trigger(true);
    zone.set_size({3, 3});
    // At x = -5 the zone ends at -3.5, clear of the ball, so the count starts from nothing.
    step();
    ASSERT_TRUE(counter.entered.empty());
    // Animated across the ball a little every step, turning as it goes.
    for (int i = 0; i < 20; ++i) {
        // Runs from -1.0 to 0.9. The zone reaches at least 1.5 from its centre, so it covers the
        // ball's centre at every step; a shape made again on the way would enter a second time.
        zone.transform().set_position({-1.0f + 0.1f * static_cast<float>(i), 0, 0});
        zone.transform().set_euler_degrees({0, 0, 2.0f * static_cast<float>(i)});
        step();
    }
    EXPECT_EQ(counter.entered, (std::vector<std::string>{"zone"})) << "one overlap, one entry";
    // This is the zone's last centre, a point its first position did not reach.
    EXPECT_TRUE(hit({0.9f, 0}, zone));
}

TEST_F(MovingShapeTest, ResizingAShapeToNothingAndBackKeepsItInQueries) {
    BoxCollider& pad = make("pad", {0, 0}).add_component<BoxCollider>();
    step();
    // A scale of 0 leaves the shape no area, yet the collider has to recover once the scale grows
    // again.
    pad.transform().set_local_scale({0, 0, 1});
    step();
    EXPECT_FALSE(hit({0, 0}, pad));
    pad.transform().set_local_scale({2, 2, 1});
    step();
    // At scale 2 the pad reaches 1 from its centre; at its original size it would end at 0.5.
    EXPECT_TRUE(hit({0.9f, 0.9f}, pad));
}

class SleepTest : public PhysicsTest {
protected:
    // A crate resting on a floor long enough to fall asleep.
    void SetUp() override {
        make("floor", {0, -0.5f}).add_component<BoxCollider>().set_size({40, 1});
        crate_ = &body_at("crate", {0, 0.5f}, 1);
        crate_->object().add_component<BoxCollider>();
        step(150);
        // A fatal failure in SetUp() keeps the test body from running, so each test can count on a
        // sleeping crate.
        ASSERT_FALSE(crate_->awake());
    }
    Body2D* crate_ = nullptr;
};

TEST_F(SleepTest, ASleepingBodyStaysPutAndItsTransformUntouched) {
    // The stamp tells whether the transform was written at all; comparing positions would miss a
    // write of the same value.
    const std::uint64_t stamp = crate_->transform().world_stamp();
    step(20);
    EXPECT_FALSE(crate_->awake());
    EXPECT_EQ(crate_->transform().world_stamp(), stamp) << "nothing written back while asleep";
}

TEST_F(SleepTest, MovingTheTransformOfASleepingBodyMovesAndWakesIt) {
    crate_->transform().set_position({3, 2, 0});
    step();
    EXPECT_TRUE(crate_->awake());
    EXPECT_NEAR(crate_->position().x, 3, 1e-4f);
    // The crate has 1.5 units to fall; 40 steps are enough for it to land.
    step(40);
    EXPECT_NEAR(crate_->transform().position().y, 0.5f, 0.05f) << "fell back onto the floor";
}

TEST_F(SleepTest, ABodyThatHitsASleepingOneWakesItAndPushesIt) {
    Body2D& ball = body_at("ball", {-4, 0.5f}, 1);
    ball.object().add_component<engine::CircleCollider>();
    ball.set_velocity({12, 0});
    bool woke = false;
    for (int i = 0; i < 40; ++i) {
        step();
        // Remembers a single awake step, so the crate may fall asleep again before the loop ends.
        woke = woke || crate_->awake();
    }
    EXPECT_TRUE(woke);
    EXPECT_GT(crate_->transform().position().x, 0.2f) << "its transform follows the push";
}

TEST_F(SleepTest, AForceOrAVelocityWakesIt) {
    crate_->set_velocity({0, 5});
    step();
    EXPECT_TRUE(crate_->awake());
    // One step at about 4.8 units per second, after gravity, lifts the crate by nearly 0.1, from
    // 0.5 to about 0.6.
    EXPECT_GT(crate_->transform().position().y, 0.55f);
}

}  // namespace
