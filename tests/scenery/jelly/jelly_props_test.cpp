// Springy props on the virtual clock: the stationary jelly's drag, bounce and sound, and the tree's
// leaves, animal and rustle.

#include "engine/graphics/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/spring_joint.h"

#include "scenery/jelly/jelly_stationary_object_controller.h"
#include "scenery/jelly/tree_jelly_controller.h"
#include "scenery/props_fixture.h"

#include "kit/animal_in_tree_controller.h"

namespace props_test {
namespace {

using tapland::JellyStationaryObjectController;
using tapland::TreeJellyController;

// Two fixtures build a bush and a tree in code, press on them with simulated fingers and compare
// the outcome at chosen milliseconds. The touch calls run frames themselves, so a down, a move or
// a lift already takes 20 ms. The bush tests read the spring-held physics body. The tree tests
// read the particle system and the timeline, which counts from tapAt, set by the first Touch() or
// by StartTimeline(). Both fixtures add the controller after the children and then run one frame
// before a finger comes down.
constexpr float pixels_per_unit = 72;

// A bush at the origin (screen 640, 360) with its target one unit up on a spring.
class JellyBushTest : public PropsTest {
protected:
    JellyBushTest() {
        engine::SceneObject& bush = sim.make_object("Bush");
        // Two units are 144 px, so the box spans screen x 568 to 712. The drag test's points from
        // 75 px on lie outside it, yet the target has to follow up to 90 px.
        bush.add_component<engine::BoxCollider>().set_size({2, 2});
        engine::SceneObject& solver = sim.make_object("Solver", {}, &bush.transform());
        engine::SceneObject& target = sim.make_object("SolverTarget", {0, 1, 0}, &solver.transform());
        body = &target.add_component<engine::Body2D>();
        // Gravity would pull the resting point below y = 1, where the drag test expects the target
        // to return.
        body->set_gravity_scale(0);
        body->set_linear_drag(4);
        auto& spring = target.add_component<engine::SpringJoint>();
        spring.set_frequency(2);
        spring.set_damping_ratio(0.5f);
        jelly = &bush.add_component<JellyStationaryObjectController>();
        jelly->SoundOnSwipe = Clip("boing", 0.6);
        jelly->BounceOnClickForce = 200;
        sim.advance_frames(1);
    }
    // Points at the body on SolverTarget, which belongs to the scene, not to this fixture.
    engine::Body2D* body = nullptr;
    JellyStationaryObjectController* jelly = nullptr;
};

TEST_F(JellyBushTest, DragFollowsTheFingerOnlyWithinMaxDistance) {
    sim.touch_down(0, {640, 360});
    // Ten moves, one frame each. 90 px is 1.25 units, while the last point, 150 px, would be about
    // 2.08.
    for (int px = 15; px <= 150; px += 15) sim.touch_move(0, {640.0f + static_cast<float>(px), 360});
    sim.advance_frames(1);
    // 90 px was the last point closer than 100 px to the start; the spring holds the target back a little.
    EXPECT_NEAR(body->position().x, 90 / pixels_per_unit, 0.1f);
    EXPECT_LT(body->position().x, 100 / pixels_per_unit);
    // The target also takes the finger's height: it leaves its resting y of 1 for world y 0, which
    // is screen y 360.
    EXPECT_NEAR(body->position().y, 0, 0.1f);
    sim.touch_up(0, {790, 360});
    // Four seconds are about eight swings of the 2 Hz spring, enough for the damping to bring it
    // to rest.
    sim.advance_ms(4000);
    EXPECT_NEAR(body->position().x, 0, 0.05f) << "the spring takes it back to where it stood";
    EXPECT_NEAR(body->position().y, 1, 0.05f);
}

TEST_F(JellyBushTest, TapBouncesSidewaysAndATapDuringTheSoundPlaysNoSecond) {
    StartTimeline();
    sim.tap({640, 360});
    sim.advance_frames(1);
    EXPECT_GT(body->velocity().x, 1.0f);
    EXPECT_TRUE(jelly->SoundPlaying());
    // Half of the 0.6 s clip, so the second tap lands while the first sound still plays.
    sim.advance_ms(300);
    // The target is still swinging here, so the second bounce is measured as a gain over this
    // speed, not as a speed of its own.
    const float before = body->velocity().x;
    sim.tap({640, 360});
    sim.advance_frames(1);
    EXPECT_GT(body->velocity().x, before + 1.0f) << "the second tap bounces too";
    EXPECT_EQ(sim.trace_of("sound").size(), 1u);
    // More than 900 ms after the first tap, and more than 600 ms after the second, so the clip is
    // over by either count.
    sim.advance_ms(600);
    EXPECT_FALSE(jelly->SoundPlaying());
    sim.tap({640, 360});
    EXPECT_EQ(sim.trace_of("sound").size(), 2u) << "free again once the sound has ended";
}

// The rock has a collider and a clip but no Solver child, so the missing target is the one thing
// that keeps it silent.
TEST_F(PropsTest, StationaryJellyWithoutItsTargetWarnsOnceAndStaysInert) {
    engine::SceneObject& rock = sim.make_object("Rock");
    rock.add_component<engine::BoxCollider>();
    auto& jelly = rock.add_component<JellyStationaryObjectController>();
    jelly.SoundOnSwipe = Clip("boing", 0.5);
    sim.advance_frames(1);
    sim.tap({640, 360});
    sim.swipe({640, 360}, {800, 360}, 0.3);
    sim.advance_ms(500);
    EXPECT_EQ(jelly.SolverTarget(), nullptr);
    EXPECT_TRUE(sim.trace_of("sound").empty());
    long warnings = 0;
    // Adds 1 for an exact match. The total must stay 1 through the start, a tap, a swipe and half
    // a second of frames.
    for (const auto& entry : sim.log()) warnings += entry.message == "Missing solver target";
    EXPECT_EQ(warnings, 1);
}

// A tree at the origin with its falling leaves; optionally an owl in it.
class JellyTreeTest : public PropsTest {
protected:
    // The particle system sits two levels down, at Tree/Leafs/Particle System, and the owl
    // directly under the tree. Both exist before the controller is added.
    void Build(bool withOwl) {
        engine::SceneObject& tree = sim.make_object("Tree");
        tree.add_component<engine::BoxCollider>().set_size({3, 3});
        engine::SceneObject& leafs = sim.make_object("Leafs", {}, &tree.transform());
        leaves = &sim.make_object("Particle System", {}, &leafs.transform())
                      .add_component<engine::ParticleSystem>();
        // The leaves start stopped, so a later is_playing() shows what the touch did.
        leaves->play_on_awake = false;
        leaves->stop();
        if (withOwl) {
            engine::SceneObject& owl = sim.make_object("Owl", {0, 1, 0}, &tree.transform());
            owl.add_component<engine::Animator>().set_controller({"Animal"});
            owl.add_component<tapland::AnimalInTreeController>().SoundOntouch = Clip("hoot", 0.5);
        }
        controller = &tree.add_component<TreeJellyController>();
        controller->OnTouchSound = Clip("rustle", 0.4);
        controller->FallingLeavesSound = Clip("leaves", 1.0);
        sim.advance_frames(1);
    }
    // Finger down on the tree (the timeline starts there) and up one frame later.
    void Touch() {
        sim.touch_down(0, {640, 360});
        // Only the first touch sets the zero point, so later ones are timed from the same start.
        if (tapAt < 0) tapAt = sim.now_ms();
        sim.touch_up(0, {640, 360});
    }
    engine::ParticleSystem* leaves = nullptr;
    TreeJellyController* controller = nullptr;
};

TEST_F(JellyTreeTest, TouchShedsLeavesUntilTwoSecondsAfterTheLift) {
    Build(false);
    Touch();  // lifts 20 ms after the touch began
    EXPECT_TRUE(leaves->is_playing());
    // The lift starts the two seconds: still falling 1980 ms after it, stopped one frame later.
    sim.advance_ms(1980);
    EXPECT_TRUE(leaves->is_playing());
    sim.advance_ms(20);
    EXPECT_FALSE(leaves->is_playing());
    EXPECT_EQ(Timeline(), (Lines{"0 sound rustle 1.0"}));
}

TEST_F(JellyTreeTest, TheAnimalInTheTreeCallsInsteadOfTheTreesSound) {
    Build(true);
    Touch();
    // Runs past the owl's return to Empty at 3000 ms. The timeline is compared whole, so a rustle
    // from the tree would fail the test.
    sim.advance_ms(4000);
    EXPECT_EQ(Timeline(), (Lines{"0 Tree/Owl Main", "0 sound hoot 1.0", "3000 Tree/Owl Empty"}));
}

TEST_F(JellyTreeTest, ASecondTouchWithinTwoSecondsKeepsTheLeavesFalling) {
    Build(false);
    Touch();
    sim.advance_ms(1000);
    Touch();  // a quick touch between two of the first countdown's checks; lifts at 1060 ms
    // The first lift, at 20 ms, would have stopped the leaves at 2020 ms. The second, at 1060 ms,
    // moves that to 3060 ms, and this check stands at 3040 ms.
    sim.advance_ms(1980);
    EXPECT_TRUE(leaves->is_playing()) << "the first countdown gave way to the second touch";
    sim.advance_ms(20);
    EXPECT_FALSE(leaves->is_playing());
}

TEST_F(JellyTreeTest, ATouchWithSomethingElseUnderTheFingerDoesNothingButTheCountdown) {
    Build(false);
    // The fruit also stands at the origin, so the finger is over both boxes at once.
    sim.make_object("Fruit").add_component<engine::BoxCollider>();
    Touch();
    EXPECT_FALSE(leaves->is_playing());
    EXPECT_FALSE(controller->LeafFallingStarted());
    sim.advance_ms(2500);
    EXPECT_TRUE(Timeline().empty());
}

TEST_F(JellyTreeTest, ASwipeRustlesOnceAtATime) {
    Build(false);
    // No Touch() runs in this test, so the timeline's start has to be set by hand.
    StartTimeline();
    sim.swipe({640, 360}, {760, 360}, 0.2);
    EXPECT_TRUE(controller->PlayingSoundLeavesFalling());
    // The second swipe falls within the 1 s leaves clip, so it must add no sound line.
    sim.swipe({640, 360}, {760, 360}, 0.2);
    sim.advance_ms(1200);
    EXPECT_FALSE(controller->PlayingSoundLeavesFalling());
    int rustles = 0;
    for (const std::string& line : Timeline()) rustles += line.find("sound leaves") != std::string::npos;
    EXPECT_EQ(rustles, 1);
}

}  // namespace
}  // namespace props_test
