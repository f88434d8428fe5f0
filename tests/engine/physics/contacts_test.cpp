/*
 * Checks when and to whom the physics world reports contacts, and what hooks may do to the scene
 * while they run. Probes on the colliding objects record every hook along with the state of the
 * world, and can run extra code inside a collision hook. The tests step the world until a ball
 * meets a floor, then compare what each side saw. A second fixture puts balls and floors on
 * different layers and checks that only layers which allow each other collide or trigger.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collision.h"

#include "physics_fixture.h"

namespace {

using engine::Body2D;
using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Vec2;
using physics_test::PhysicsTest;

// Records the contact hooks it receives, and what the world looked like at the time.
class ContactProbe : public engine::Component {
public:
    struct Seen {
        std::string kind;
        std::string other;
        // Left at zero for triggers, whose hook is given only the other collider.
        Vec2 relative_velocity;
        // Whether the world was locked while the hook ran; noted then, because the lock is gone
        // once the step returns.
        bool locked;
    };
    std::vector<Seen> seen;
    // Extra work for one test. It runs after the contact is recorded, so the record stands even if
    // this destroys or switches off an object.
    std::function<void(const Collision&)> on_collision;

protected:
    void on_trigger_enter(Collider& other) override {
        seen.push_back({"trigger", other.object().name(), {}, engine().physics().locked()});
    }
    void on_collision_enter(const Collision& c) override {
        // Each side gets its own view of the contact: collider belongs to the object that hears
        // the hook, other to the one it met.
        EXPECT_EQ(&c.collider->object(), &object());
        seen.push_back(
            {"collision", c.other->object().name(), c.relative_velocity, engine().physics().locked()});
        if (on_collision) on_collision(c);
    }
};

class ContactTest : public PhysicsTest {
protected:
    // A ball dropping onto a wide static floor from just above it.
    void SetUp() override {
        // One unit high around y -0.5, so its top lies at y 0. It has no body of its own, which
        // makes it static.
        floor_ = &make("floor", {0, -0.5f}).add_component<BoxCollider>();
        floor_->set_size({10, 1});
        floor_probe_ = &floor_->object().add_component<ContactProbe>();
        ball_ = &body_at("ball", {0, 0.6f}, 1);
        ball_->object().add_component<engine::CircleCollider>();
        ball_probe_ = &ball_->object().add_component<ContactProbe>();
    }
    // Stops at the first step in which the ball's probe hears something. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void step_until_contact(int limit = 50) {
        for (int i = 0; i < limit && ball_probe_->seen.empty(); ++i) step();
        ASSERT_FALSE(ball_probe_->seen.empty()) << "the ball never landed";
    }

    // For tests where the first hook may silence the other side: waiting for the ball alone could
    // then run to the limit. It reports no failure itself.
    void step_until_contact_on_either(int limit = 50) {
        for (int i = 0; i < limit && ball_probe_->seen.empty() && floor_probe_->seen.empty(); ++i) step();
    }

    BoxCollider* floor_ = nullptr;
    ContactProbe* floor_probe_ = nullptr;
    Body2D* ball_ = nullptr;
    ContactProbe* ball_probe_ = nullptr;
};

TEST_F(ContactTest, CollisionsArriveAfterTheStepOnBothObjectsOnce) {
    step_until_contact();
    ASSERT_EQ(ball_probe_->seen.size(), 1u);
    ASSERT_EQ(floor_probe_->seen.size(), 1u);
    const auto& ball_saw = ball_probe_->seen[0];
    const auto& floor_saw = floor_probe_->seen[0];
    EXPECT_EQ(ball_saw.kind, "collision");
    EXPECT_EQ(ball_saw.other, "floor");
    EXPECT_EQ(floor_saw.other, "ball");
    EXPECT_TRUE(ball_saw.locked) << "hooks run inside the world's step";
    EXPECT_GT(ball_saw.relative_velocity.y, 0) << "the floor comes up at the falling ball";
    // The same contact seen from the other side, so the velocity has its sign turned round.
    EXPECT_EQ(floor_saw.relative_velocity, -ball_saw.relative_velocity);
    EXPECT_FALSE(world().locked());
    step(30);
    EXPECT_EQ(ball_probe_->seen.size(), 1u) << "resting on the floor is one contact";
}

TEST_F(ContactTest, TriggersReportOverlapsAndPushNothing) {
    // Set before the first step, so the two never meet as solid shapes.
    floor_->set_is_trigger(true);
    step(40);
    ASSERT_EQ(ball_probe_->seen.size(), 1u);
    EXPECT_EQ(ball_probe_->seen[0].kind, "trigger");
    EXPECT_EQ(ball_probe_->seen[0].other, "floor");
    ASSERT_EQ(floor_probe_->seen.size(), 1u);
    EXPECT_EQ(floor_probe_->seen[0].other, "ball");
    // The floor reaches from y 0 down to -1, so a ball centre below -1 has passed right through
    // it.
    EXPECT_LT(ball_->position().y, -1.0f) << "fell through";
}

TEST_F(ContactTest, DestroyingTheOtherObjectInsideTheHookIsSafe) {
    // A second probe after the first sees nothing once the floor is gone.
    auto& late = ball_->object().add_component<ContactProbe>();
    // Destroys the floor in the middle of the contact's delivery. The collider, its probe and the
    // fixture's floor_ pointers are gone from here on, so the test looks the floor up by name
    // instead.
    ball_probe_->on_collision = [this](const Collision& c) { engine_.destroy_now(c.other->object()); };
    step_until_contact();
    EXPECT_EQ(ball_probe_->seen.size(), 1u);
    EXPECT_TRUE(late.seen.empty());
    EXPECT_EQ(engine_.find("floor"), nullptr);
    step(30);
    EXPECT_LT(ball_->position().y, -1.0f) << "nothing holds the ball any more";
}

TEST_F(ContactTest, BodiesMadeInsideAHookWaitForTheStepToEnd) {
    Body2D* made = nullptr;
    // Starts as true, so the false expected below can only come from the hook.
    bool in_world_inside = true;
    ball_probe_->on_collision = [&](const Collision&) {
        auto& o = engine_.active_scene().create_object("spawned");
        o.transform().set_position({3, 3, 0});
        made = &o.add_component<Body2D>();
        o.add_component<BoxCollider>();
        in_world_inside = made->in_world();
    };
    step_until_contact();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(in_world_inside) << "creation is queued while the world is locked";
    EXPECT_TRUE(made->in_world());
    std::vector<Collider*> hits;
    // Asks the world itself, so the check covers the new box as well as the body's own flag.
    world().overlap_point({3, 3}, hits);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(ContactTest, AnObjectDeactivatedByTheFirstHookGetsNoHookOfItsOwn) {
    // Whichever side hears first switches the other off.
    auto switch_off_other = [](const Collision& c) { c.other->object().set_active(false); };
    ball_probe_->on_collision = switch_off_other;
    floor_probe_->on_collision = switch_off_other;
    step_until_contact_on_either();
    EXPECT_EQ(ball_probe_->seen.size() + floor_probe_->seen.size(), 1u);
    // The side that recorded nothing is the one that was switched off. The cast gives both arms
    // one type, since pointers to a circle and a box collider have none in common.
    Collider* off = ball_probe_->seen.empty()
                        ? static_cast<Collider*>(ball_->object().get_component<engine::CircleCollider>())
                        : floor_;
    // Deactivating the object also takes its collider out of the world, although this began inside
    // a step.
    EXPECT_FALSE(off->in_world());
}

// Colliders of layers kept apart pass through each other and trigger nothing; hit tests still see them.
class LayerCollisionsTest : public PhysicsTest {
protected:
    LayerCollisionsTest() {
        // A layer's number is its place in this list: Default is 0 and Road is 1. The mask 1u << 1
        // is 2, with only bit 1 set, so Road meets itself and not Default.
        engine_.declare_project({}, {"Default", "Road"});
        // The road meets only the road.
        world().set_layer_meets(1, 1u << 1);
    }
    Body2D& ball_at(Vec2 at, int layer) {
        Body2D& ball = body_at("ball", {at.x, at.y, 0}, 1);
        ball.object().set_layer(layer);
        ball.object().add_component<engine::CircleCollider>();
        return ball;
    }
    // The floor carries a probe because a ball also falls through a trigger; only an empty record
    // shows that the layers were kept apart.
    BoxCollider& floor_on(int layer, bool trigger = false) {
        engine::SceneObject& o = make("floor", {0, -0.5f});
        o.set_layer(layer);
        auto& box = o.add_component<BoxCollider>();
        box.set_size({10, 1});
        box.set_is_trigger(trigger);
        o.add_component<ContactProbe>();
        return box;
    }
};

TEST_F(LayerCollisionsTest, LayersMeetBothWaysOnlyWhenEachAllowsTheOther) {
    EXPECT_TRUE(world().layers_meet(0, 0));
    EXPECT_TRUE(world().layers_meet(1, 1));
    // Only the mask of layer 1 was changed, yet the pair is refused in both directions: one side's
    // refusal is enough.
    EXPECT_FALSE(world().layers_meet(0, 1));
    EXPECT_FALSE(world().layers_meet(1, 0));
}

TEST_F(LayerCollisionsTest, ABallFallsThroughAFloorOfALayerItDoesNotMeet) {
    for (bool trigger : {false, true}) {
        // Each round starts from an empty scene, so the second floor is not mixed with the first.
        // The layer masks must outlast the reset, since they are set only in the constructor.
        engine_.reset_scene("T");
        BoxCollider& floor = floor_on(1, trigger);
        Body2D& ball = ball_at({0, 0.6f}, 0);
        step(40);
        EXPECT_LT(ball.position().y, -1.0f) << "trigger " << trigger;
        EXPECT_TRUE(floor.object().get_component<ContactProbe>()->seen.empty()) << "trigger " << trigger;
        std::vector<Collider*> hits;
        // The middle of the floor, which the ball has left by now, so the one hit is the floor
        // itself.
        world().overlap_point({0, -0.5f}, hits);
        EXPECT_EQ(hits.size(), 1u) << "hit tests see every layer";
    }
}

TEST_F(LayerCollisionsTest, ABallLandsOnAFloorOfItsOwnLayer) {
    floor_on(1);
    Body2D& ball = ball_at({0, 0.6f}, 1);
    step(40);
    // The same 40 steps that take a ball below -1 on the wrong layer leave this one resting above
    // the floor's top at y 0.
    EXPECT_GT(ball.position().y, 0.3f);
}

}  // namespace
